/*
 * Bakes one food at a time. A dropped food goes through Put, which seats it and lights its flames,
 * and then through ChangeDoorState, which works the door and starts the tint. Delay empties the
 * oven after a child has left. A food from a saved record takes a shorter path: Put, a closed
 * door, the tint. cookedFood marks the oven as occupied on both paths.
 */
#include "game/objects/town/Oven_Apartment.h"

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/HeldRecords.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/core/entities/ID.h"
#include "game/objects/town/FoodTint.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(Oven_Apartment, "Oven_Apartment");

void Oven_Apartment::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restPoint);
  ENGINE_FIELD(v, anim);
  ENGINE_FIELD(v, hotflames);
  ENGINE_FIELD(v, cookedsound);
  ENGINE_FIELD(v, ovendoor);
  ENGINE_FIELD(v, cookedColor);
}

void Oven_Apartment::Init() {
  id = ID::OVEN;
  onReleaseFilter.AddInteractors({ID::EATABLE});
  // Hidden because it serves only as a template; Put activates each copy it makes.
  if (engine::Animator* flames = anim.Get()) flames->Owner().SetActive(false);
  // An empty key is how ChangeDoorState knows that there is nothing to ring.
  sound = SoundPlayer() ? SoundKey(cookedsound, "") : std::string();
}

void Oven_Apartment::Put(IObject& food) {
  food.SetParent(this, nullptr);
  food.SetLocalPosition(restPoint);
  cookedFood = &food;
  // Every food gets flames: the template is what is copied, not the last copy, which goes with
  // its food.
  if (engine::Animator* flames = anim.Get()) {
    // Read after the food has been moved to restPoint, so the flames start from its place in the
    // oven: a food at (2, 1, 0) gets them at (2, 1.3, -1).
    const engine::Vec3 at = food.Position() + engine::Vec3{0, 0.3f, -1};
    engine::SceneObject* made = GetWorld().Instantiate(flames->Owner(), nullptr, at, engine::Quat::Identity());
    if (made) {
      made->SetActive(true);
      // As a child of the food, the flames move with it when it is taken out.
      made->SetParent(&food.Owner());
      hotflames = made->GetComponent<engine::Animator>();
      copy = made;
    }
  }
}

void Oven_Apartment::StartTint() {
  // An earlier tint is stopped first, so that two never colour at the same time.
  StopRoutine(tint_);
  tint_ = StartRoutine(FoodTint::Run(cookedFood, cookedColor));
}

bool Oven_Apartment::OnHandleInteractee(IObject* interactee) {
  // cookedFood stays set until Delay clears it, which is what keeps the oven closed to new food
  // for a while after one has left.
  if (cookedFood || restoring_) return false;
  if (!interactee || interactee->id != ID::EATABLE) return IObject::OnHandleInteractee(interactee);
  Put(*interactee);
  StopRoutine(cor);
  cor = StartRoutine(ChangeDoorState());
  return true;
}

engine::Routine Oven_Apartment::ChangeDoorState() {
  co_await engine::WaitSeconds(0.01);
  Fablewick::DidivurAvuvo::IOAnimatedDoor* door = ovendoor.Get();
  if (door) {
    door->SetCurrentState(door->CurrentState() + 1);
    door->UpdateState();
    door->TapSound();
  }
  // State 0 is the closed door. An open or missing door skips both the wait and the ring, and the
  // tint starts at once.
  if (door && door->CurrentState() == 0) {
    co_await engine::WaitSeconds(1);
    if (!sound.empty()) PlayOneShot(sound, 1);
  }
  StartTint();
}

void Oven_Apartment::OnChildRemoved(IEntity* child) {
  IObject::OnChildRemoved(child);
  StartRoutine(Delay());
}

engine::Routine Oven_Apartment::Delay() {
  co_await engine::WaitSeconds(kEmptyAfterSeconds);
  cookedFood = nullptr;
  if (engine::SceneObject* flames = copy.Get()) GetWorld().Destroy(flames);
  copy = nullptr;
}

nlohmann::ordered_json Oven_Apartment::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IObject::ToJSON(std::move(node));
  if (record.is_object() && record.contains("guid")) record["children"] = HeldRecords::Write(*this, {cookedFood});
  return record;
}

void Oven_Apartment::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  restoring_ = true;
  HeldRecords::Read(*this, node, [this](IObject& food) {
    // The first saved food wins; a further one is logged and not put in.
    if (cookedFood) {
      GetWorld().GetLog().Warningf("{}: a second saved food stays in the room", Owner().Name());
      return;
    }
    Put(food);
    if (Fablewick::DidivurAvuvo::IOAnimatedDoor* door = ovendoor.Get()) {
      // The state is set outright rather than stepped, and without the tap sound or the ring,
      // since nobody has touched the door.
      door->SetCurrentState(0);
      door->UpdateState();
    }
    StartTint();
  });
  restoring_ = false;
}

}  // namespace Core::Entities
