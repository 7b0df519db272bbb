#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/bases/locations/IOBigJar.h"

namespace engine {
class AudioSource;
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Fablewick::DidivurAvuvo {

class Derived_IEMugHolder;

// The ice-cream machine (id 2053): a tap fills the glass in its holder once (a full glass is
// refused) or changes the picture of the ice cream standing there. Its animation hands out a key
// once per visit.
class IOIceCreamMachine : public IOBigJar {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> juice;           // the juice, whose animator plays "anim1"; none
  engine::Ref<engine::SceneObject> key;             // the key template, hidden at set-up; none: no key
  engine::Ref<engine::SpriteRenderer> animKey;      // the key drawn in the machine, cleared once the key is out
  engine::Ref<Derived_IEMugHolder> newSlot;         // the holder; none: the one on the child "Slot"
  std::string animSound;                            // sound keys; "" or unknown take "tap water on sound"
  std::string eventTriggerSound;
  float waitForSec = 0.5f;                          // seconds from a tap to the full glass
  engine::Ref<engine::AudioSource> audSrc;          // the machine's loop; none
  engine::Ref<engine::SceneObject> spawnPosition;   // where the key comes out; none: the machine

  // Run-time state:
  engine::Ref<engine::Animator> juiceAnimator;
  bool isKeyCreated = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // Animation events.
  void PlayAnimationSound(const std::string& sound);
  void PlayEventTriggerSound();
  void LoopSound();
  void EnableKey();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

 protected:
  Core::Entities::IEMugHolder* Holder() const override;
};

}  // namespace Fablewick::DidivurAvuvo
