/*
 * Steps a music player through its tracks, one per tap. OnTap switches the touch collider off and
 * starts generate, which waits, switches the collider on again, moves index on and calls
 * ShowTrack. Init calls ShowTrack as well, so the saved index is what shows first.
 */
#include "game/objects/town/MusicSystem.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

ENGINE_REGISTER_TYPE(MusicSystem, "MusicSystem");

void MusicSystem::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, delay);
  ENGINE_FIELD(v, index);
  ENGINE_FIELD(v, sp);
  ENGINE_FIELD(v, body);
  ENGINE_FIELD(v, music);
  ENGINE_FIELD(v, particals);
  ENGINE_FIELD(v, audios);
}

void MusicSystem::Init() {
  IOSimpleTap::Init();
  ShowTrack();
}

void MusicSystem::ShowTrack() {
  // Pictures and sounds are checked separately because the two lists may differ in length. With 3
  // pictures and 2 sounds, index 2 changes the picture and leaves the source's clip alone.
  const bool hasPicture = index >= 0 && index < static_cast<int32_t>(sp.size());
  const bool hasSound = index >= 0 && index < static_cast<int32_t>(audios.size());
  if ((!hasPicture || !hasSound) && !warned_) {
    warned_ = true;
    GetWorld().GetLog().Warningf("{}: track {} has {} pictures and {} sounds; what is missing is not shown",
                                 Owner().Name(), index, sp.size(), audios.size());
  }
  if (engine::SceneObject* shown = body.Get(); shown && hasPicture)
    if (auto* renderer = shown->GetComponent<engine::SpriteRenderer>()) renderer->SetSprite(sp[index].Get());
  engine::AudioSource* source = music.Get() ? music.Get()->GetComponent<engine::AudioSource>() : nullptr;
  if (source && hasSound) {
    source->clip = audios[index].Get();
    source->Play();
  }
}

bool MusicSystem::OnTap(engine::Vec2 point, int pointerId) {
  IOSimpleTap::OnTap(point, pointerId);
  // The collider goes off before the routine starts, so that further taps cannot start a second
  // routine that would also move index.
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(false);
  GetWorld().GetLog().Info("Music system: next track");
  StartRoutine(generate());
  return true;
}

engine::Routine MusicSystem::generate() {
  co_await engine::WaitSeconds(delay);
  // No wait follows, so the whole track change is done before the next tap is handled.
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(true);
  // The number of pictures sets the wrap: with 4 pictures, index 3 becomes 4 and then 0.
  ++index;
  // With no pictures every tap lands on the first track again.
  if (index >= static_cast<int32_t>(sp.size())) index = 0;
  ShowTrack();
  engine::AudioSource* source = music.Get() ? music.Get()->GetComponent<engine::AudioSource>() : nullptr;
  const bool silent = index == kSilentTrack;
  // Set on every step, not just on the silent track, because the track after it has to be heard
  // again.
  if (source) source->mute = silent;
  if (engine::Animator* own = Owner().GetComponent<engine::Animator>()) own->Play(silent ? "idle" : "anim0");
  if (engine::SceneObject* notes = particals.Get()) notes->SetActive(!silent);
}
