/*
 * Narrows the objects found under a point while the hub is in creator mode: only a
 * CharacterPalette reaches the visitor then, and the search itself stays with the base class.
 */
#include "game/palette/creators/CharacterCreatorInputSystem.h"

#include "game/palette/CharacterPalette.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"

namespace Character::Creator {

// A hub of another type leaves the pointer null, which turns the filter off.
CharacterCreatorInputSystem::CharacterCreatorInputSystem(Core::Systems::InteractiveSystem& hub)
    : IInputSystem(hub), creatorInteractiveSystem(dynamic_cast<CharacterCreatorInteractiveSystem*>(&hub)) {}

void CharacterCreatorInputSystem::OverlappingListeners(engine::Vec2 worldPoint, const ListenerVisitor& visit) {
  CharacterCreatorInteractiveSystem* hub = creatorInteractiveSystem;
  IInputSystem::OverlappingListeners(worldPoint, [hub, &visit](Core::Entities::IObject* object) {
    if (hub && hub->IsCreatorMode() && !dynamic_cast<Core::Systems::Palette::CharacterPalette*>(object)) return false;
    return visit(object);
  });
}

}  // namespace Character::Creator
