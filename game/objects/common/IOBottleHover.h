#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Quat.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class Animator;
class ParticleSystem;
}  // namespace engine

namespace Core::Entities {

// A bottle (entity id 4126) that reacts to what it is held over: a character (or a four-legged
// one) drinks from it with a sound, food gets a sprinkle as the bottle tips over it.
class IOBottleHover : public IOSimple {
 public:
  // Content fields (keys as named):
  std::string drinkSound;                            // sound key played over a character; "": silent
  engine::Ref<engine::Animator> animator;            // "anim1" tipped over food, "anim0" after; may be absent
  engine::Ref<engine::ParticleSystem> particleSystem;  // the sprinkle over food; may be absent
  float fromRotate = 0;                              // degrees about z at rest; 0
  float toRotate = 0;                                // degrees about z tipped over food; 0
  bool isDrinkable = true;                           // a character drinks from it; true

  // Run-time state:
  engine::Quat fromRotation = engine::Quat::Identity();
  engine::Quat toRotation = engine::Quat::Identity();

  void VisitFields(engine::FieldVisitor& v) override;
  // The prop's set-up, id 4126, characters, pets, food and tablets among its partners, the sound
  // key and the two rotations.
  void Init() override;
  // Over a character (when drinkable) or a four-legged one the drink sound plays unless another
  // sound is playing; over food it tips and sprinkles. True for both; anything else as a prop.
  bool OnHoverEnter(IEntity* entity) override;
  // It turns back to rest; leaving food it also stops the sprinkle.
  void OnHoverExit(IEntity* entity) override;
  // The object record with the bottle at rest, even when saved in the middle of a tip.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
};

}  // namespace Core::Entities
