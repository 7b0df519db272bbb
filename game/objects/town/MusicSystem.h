#pragma once

#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class AudioClip;
class SceneObject;
class Sprite;
}  // namespace engine

// A music system (id SIMPLE 8) that steps through its tracks on taps: its body shows the track's
// picture and its source plays the track's sound; track 3 is the silent one.
class MusicSystem : public Core::IOSimpleTap {
 public:
  static constexpr int32_t kSilentTrack = 3;

  // Content fields (keys as named):
  float delay = 2;                                  // seconds after a tap before the next is taken
  int32_t index = 0;                                // the current track
  std::vector<engine::Ref<engine::Sprite>> sp;      // one picture per track; none: no track to show
  engine::Ref<engine::SceneObject> body;            // shows the track's picture; none
  engine::Ref<engine::SceneObject> music;           // carries the audio source; none: silent
  engine::Ref<engine::SceneObject> particals;       // the music notes; none
  std::vector<engine::Ref<engine::AudioClip>> audios;  // one sound per track

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap-state set-up; the current track shows and plays.
  void Init() override;
  // The tap-state tap, then no taps until the next track has started; handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // After the delay: taps again, the next track (wrapping) shown and played.
  engine::Routine generate();

 private:
  // Shows and plays track index; without a picture or a sound for it, the content is logged once
  // and that part is left as it is.
  void ShowTrack();
  bool warned_ = false;
};
