#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/core/entities/IObject.h"

namespace engine {
class Animator;
class SceneObject;
}  // namespace engine
namespace Fablewick::DidivurAvuvo {
class IOAnimatedDoor;
}

namespace Core::Entities {

// The apartment oven (id OVEN 35): food dropped in toggles its door, gets flames and bakes to the
// cooked colour; a closed door rings when the food is ready. Its record keeps the food inside.
class Oven_Apartment : public IObject {
 public:
  static constexpr double kEmptyAfterSeconds = 2;

  // Content fields (keys as named):
  engine::Vec3 restPoint;                       // where the food lies, in its own coordinates
  engine::Ref<engine::Animator> anim;           // the flame template (kept hidden); none: no flames
  engine::Ref<engine::Animator> hotflames;      // the flames object; each food's copy replaces it
  std::string cookedsound;                      // the ready sound's key
  engine::Ref<Fablewick::DidivurAvuvo::IOAnimatedDoor> ovendoor;  // none: no door to work
  engine::Color cookedColor = engine::Color::White();
  // Run-time state:
  engine::Ref<engine::SceneObject> copy;        // the food's flames
  std::string sound;                            // the ready sound's key, or "" without a clip
  engine::Ref<IObject> cookedFood;              // the food inside
  engine::RoutineHandle cor;                    // the door routine

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 35, food only; the flame template hides.
  void Init() override;
  // One food at a time (and none in the 2 s after one left): in, flames, the door's routine.
  bool OnHandleInteractee(IObject* interactee) override;
  // 2 s after anything leaves, the oven is empty again and the flames go.
  void OnChildRemoved(IEntity* child) override;
  engine::Routine ChangeDoorState();
  engine::Routine Delay();
  // The object record and "children": the food inside.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The saved food comes back inside behind a closed door and bakes again.
  void FromJSON(const nlohmann::json& node) override;

 private:
  void Put(IObject& food);
  void StartTint();
  engine::RoutineHandle tint_;
  // While its record is read, what is rebuilt lands where it was saved, not in here: it is put
  // back in by the record.
  bool restoring_ = false;
};

}  // namespace Core::Entities
