/*
 * Adjusts an animated seat for riding: taking a rider drops walls from the release filter, and
 * losing one restores them and repeats the release.
 */
#include "game/objects/town/IOFlyingBroom.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IOFlyingBroom, "IOFlyingBroom");

bool IOFlyingBroom::OnHandleInteractee(IObject* interactee) {
  if (!IOAnimatedChair::OnHandleInteractee(interactee)) return false;
  onReleaseFilter.RemoveInteractors({Core::ID::WALL});
  return true;
}

bool IOFlyingBroom::CarriesCharacter() const {
  // The search covers the moving part's children, so a rider counts however deep it sits.
  const engine::SceneObject* part = parent_Transform.Get();
  return part && part->GetComponentInChildren<Character_2::CharacterBehaviour>() != nullptr;
}

void IOFlyingBroom::OnReleased() {
  IOAnimatedChair::OnReleased();
  if (!CarriesCharacter()) return;
  const engine::Vec3 at = transform().Position();
  // Only the depth changes, and it comes after the base release so that this value stands.
  transform().SetPosition({at.x, at.y, RiderDepth});
}

void IOFlyingBroom::OnChildRemoved(IEntity* removed) {
  IOAnimatedChair::OnChildRemoved(removed);
  onReleaseFilter.AddInteractors({Core::ID::WALL});
  OnReleased();
}

}  // namespace Core::Entities
