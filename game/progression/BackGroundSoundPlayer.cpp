/*
 * Keeps one music source alive across scenes and switches its clip on request. Instance() builds
 * the player on first use, OnCreate claims the service slot and prepares the source, and setClip
 * then drives that source. The slot is the shared state: Source() and Instance() both read it, and
 * OnDestroy empties it.
 */
#include "game/progression/BackGroundSoundPlayer.h"

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/Content.h"
#include "engine/core/SceneObject.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

void BackGroundSoundPlayer::OnCreate() {
  if (engine::ServiceSlot<BackGroundSoundPlayer>::Get()) {
    // A duplicate leaves before touching the slot, the frame rate or the source.
    GetWorld().Destroy(this);
    return;
  }
  engine::ServiceSlot<BackGroundSoundPlayer>::Set(this);
  GetWorld().SetTargetFrameRate(60);
  source_ = Owner().GetComponent<engine::AudioSource>();
  if (!source_) {
    source_ = Owner().AddComponent<engine::AudioSource>();
    source_->loop = true;
    source_->playOnEnable = false;
  }
  // The root is kept, not just the owner, so a nested player survives together with its parents.
  GetWorld().DontDestroyOnLoad(Owner().Root());
}

void BackGroundSoundPlayer::OnDestroy() {
  // The check keeps a departing duplicate from clearing the slot of the player still in use.
  if (engine::ServiceSlot<BackGroundSoundPlayer>::Get() == this) engine::ServiceSlot<BackGroundSoundPlayer>::Clear();
}

BackGroundSoundPlayer* BackGroundSoundPlayer::Instance() {
  if (BackGroundSoundPlayer* player = engine::ServiceSlot<BackGroundSoundPlayer>::Get()) return player;
  engine::World* world = engine::World::Current();
  if (!world) return nullptr;
  auto* templ = world->GetContent().FindAsset<engine::SceneObject>(RESOURCE);
  if (!templ) world->GetLog().Warningf("\"{}\" is not in the content; the music plays from a bare player", RESOURCE);
  engine::SceneObject* object = templ ? world->Instantiate(*templ) : world->CreateObject("BackgroundSoundPlayer");
  if (!object) return nullptr;
  object->SetActive(true);
  if (!object->GetComponent<BackGroundSoundPlayer>()) object->AddComponent<BackGroundSoundPlayer>();
  // Read back from the slot, because OnCreate is what registers the player.
  return engine::ServiceSlot<BackGroundSoundPlayer>::Get();
}

engine::AudioSource* BackGroundSoundPlayer::Source() {
  BackGroundSoundPlayer* player = engine::ServiceSlot<BackGroundSoundPlayer>::Get();
  return player ? player->source_.Get() : nullptr;
}

void BackGroundSoundPlayer::setClip(engine::AudioClip* clip, float volume) {
  engine::AudioSource* source = source_.Get();
  if (!source) return;
  // Comparing clips first lets a scene with the same music change the volume without restarting
  // the tune.
  if (source->clip.Get() != clip) {
    source->clip = clip;
    if (clip) source->Play();
    else source->Stop();
  }
  source->volume = volume;
}

ENGINE_REGISTER_TYPE(BackGroundSoundPlayer, "BackGroundSoundPlayer");
