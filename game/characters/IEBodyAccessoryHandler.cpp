/*
 * Takes accessories dropped on the holder, parents them to the accessory point and lists them in
 * handledAccessories. The list decides which departing children are turned upright and what
 * ClearAll destroys.
 */
#include "game/characters/IEBodyAccessoryHandler.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/town/IOAccessory.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(IEBodyAccessoryHandler, "IEBodyAccessoryHandler");

void IEBodyAccessoryHandler::VisitFields(engine::FieldVisitor& v) {
  CharacterPart::VisitFields(v);
  ENGINE_FIELD(v, accessoryParent);
}

bool IEBodyAccessoryHandler::OnHandleInteractee(IObject* interactee) {
  auto* accessory = dynamic_cast<IOAccessory*>(interactee);
  if (!accessory) return false;
  engine::SceneObject* point = accessoryParent.Get() ? accessoryParent.Get() : &Owner();
  // Parenting comes first, because the position and rotation set next are relative to the
  // accessory point.
  accessory->SetParent(this, &point->transform());
  accessory->SetLocalPosition({0, 0, 0});
  accessory->SetLocalRotationLerped(engine::Quat::Identity());
  handledAccessories.emplace_back(accessory);
  return true;
}

// The base class hears of every child; one that is not in the list needs nothing more.
void IEBodyAccessoryHandler::OnChildRemoved(IEntity* child) {
  CharacterPart::OnChildRemoved(child);
  auto held = std::find_if(handledAccessories.begin(), handledAccessories.end(),
                           [child](const engine::Ref<IObject>& a) { return a.Get() == child; });
  if (held == handledAccessories.end()) return;
  // The pointer is copied out before the erase, which invalidates the iterator.
  IObject* accessory = held->Get();
  handledAccessories.erase(held);
  accessory->SetLocalRotationLerped(engine::Quat::Identity());
}

void IEBodyAccessoryHandler::ClearAll() {
  // An entry whose reference yields null is skipped.
  for (const auto& held : handledAccessories)
    if (IObject* accessory = held.Get()) GetWorld().Destroy(&accessory->Owner());
}

}  // namespace Core::Entities::Character_2
