/*
 * Keeps a ring of clips and moves one place along it per tap, driving the hub's audio source, its
 * own animator and the notes object together. Init completes the ring and finds the source, so it
 * has to run before OnTap, and before FromJSON, which checks a saved place against the ring's
 * length. A null entry in the ring means silence.
 */
#include "game/objects/common/IOBGMPlayer.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void IOBGMPlayer::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, clipIndex);
  ENGINE_FIELD(v, audioClips);
  ENGINE_FIELD(v, music);
}

// With two template clips the ring becomes clip 0, clip 1, null, scene clip. The scene's clip is
// copied into the ring here because ChangeAudioClip later overwrites source->clip, and without the
// copy the scene's music could not come back. Without a source the ring ends at the null entry and
// OnTap refuses every tap.
void IOBGMPlayer::Init() {
  IOSimple::Init();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  audioSource = hub ? hub->Owner().GetComponent<engine::AudioSource>() : nullptr;
  animator = Owner().GetComponent<engine::Animator>();
  audioClips.emplace_back(nullptr);
  if (!audioSource) return;
  ShowPlaying(true);
  audioClips.emplace_back(audioSource->clip.Get());
}

void IOBGMPlayer::ShowPlaying(bool playing) {
  if (engine::Animator* anim = animator.Get()) anim->Play(playing ? "anim1" : "anim0");
  if (engine::SceneObject* notes = music.Get()) notes->SetActive(playing);
}

bool IOBGMPlayer::OnTap(engine::Vec2, int) {
  if (!audioSource) return false;
  ChangeAudioClip();
  return true;
}

// The index wraps at the end of the ring: with four entries, 2 goes to 3 and 3 goes to (3 + 1) % 4
// = 0.
void IOBGMPlayer::ChangeAudioClip() {
  engine::AudioSource* source = audioSource.Get();
  if (!source || audioClips.empty()) return;
  clipIndex = (clipIndex + 1) % static_cast<int>(audioClips.size());
  engine::AudioClip* clip = audioClips[static_cast<size_t>(clipIndex)].Get();
  if (!clip) {
    ShowPlaying(false);
    source->Stop();
    GetWorld().GetLog().Infof("{} is off", Owner().Name());
    return;
  }
  source->clip = clip;
  source->Play();
  ShowPlaying(true);
  GetWorld().GetLog().Infof("{} plays {}", Owner().Name(), clip->Name());
}

nlohmann::ordered_json IOBGMPlayer::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IOSimple::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  node["state"] = std::to_string(clipIndex);
  return node;
}

void IOBGMPlayer::FromJSON(const nlohmann::json& node) {
  if (node.is_object() && node.contains("state")) {
    // The smallest int stands for a state that could not be read, so it cannot be taken for a
    // place in the ring.
    constexpr int unread = std::numeric_limits<int>::min();
    const int saved = engine::GetInt(node, "state", unread);
    if (saved == unread || saved < 0 || saved >= static_cast<int>(audioClips.size()))
      GetWorld().GetLog().Warningf("{}: saved state {} is no place of its {} clips; it stays at {}", Owner().Name(),
                                   node["state"].dump(), audioClips.size(), clipIndex);
    else clipIndex = saved;
  }
  IOSimple::FromJSON(node);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOBGMPlayer, "IOBGMPlayer");
