#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class AudioClip;
class AudioSource;
class SceneObject;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

// A radio (never dragged) that plays its first tune from the start; each tap goes to the next tune
// and after the last one to off, then starts over. The notes show while it plays.
class IORadio_DidivurAvuvo : public Core::Entities::IOSimple {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::AudioClip>> data;  // the tunes
  engine::Ref<engine::SceneObject> particleSystem;   // the notes; none

  // Run-time state:
  engine::Ref<engine::AudioSource> audioSource;  // the source on the hub's object
  int currentState = 0;                          // the tune playing; totalStates: off
  int totalStates = 0;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  void UpdateState();
  bool OnTap(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerDrag(engine::Vec2, int) override { return nullptr; }
};

}  // namespace Fablewick::DidivurAvuvo
