#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Core::Entities {

// A radio or music box: each tap switches the scene's background music (the audio source on the
// hub's object) to the next clip of its list: the template's clips, an off position, then the
// scene's own music. A scene without such a source leaves its taps unhandled.
class IOBGMPlayer : public IOSimple {
 public:
  // Content fields (keys as named):
  int clipIndex = 0;  // the position in the list
  std::vector<engine::Ref<engine::AudioClip>> audioClips;  // the template's clips; extended at set-up
  engine::Ref<engine::SceneObject> music;  // shown while music plays (floating notes); none

  // Run-time state:
  engine::Ref<engine::AudioSource> audioSource;  // the hub object's source of the background music
  engine::Ref<engine::Animator> animator;  // its own: "anim1" while music plays, "anim0" off

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, then the off position and the scene's music join the list.
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void ChangeAudioClip();
  // The object record plus "name" and "state" (clipIndex as decimal text).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A saved "state" inside the list becomes clipIndex without playing anything; any other value is
  // logged and left.
  void FromJSON(const nlohmann::json& node) override;

 private:
  void ShowPlaying(bool playing);
};

}  // namespace Core::Entities
