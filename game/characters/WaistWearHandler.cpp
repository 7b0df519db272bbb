/*
 * Fills the waist slot with a floating tube and leaves the placing to the tube itself, instead of
 * the anchor steps of the base slot.
 */
#include "game/characters/WaistWearHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

void WaistWearHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, waistTransform); }

bool WaistWearHandler::Apply(Core::Entities::IObject* item) {
  Core::Systems::Palette::PaletteObject* owner = character.Get();
  auto* tube = dynamic_cast<Wearable::IOFloatingTube*>(item);
  if (!owner || !tube) return false;
  // Applying the tube already held drops nothing, since LetGoOfCurrent skips the item it is given.
  LetGoOfCurrent(tube);
  if (auto* kid = dynamic_cast<CharacterBehaviour*>(owner)) {
    engine::SceneObject* waist = waistTransform.Get();
    tube->PlaceOnCharacter(kid, waist ? &waist->transform() : nullptr);
  }
  current = tube;
  return true;
}

void WaistWearHandler::OnRemoveExternally(Core::Entities::IObject* item) {
  WearableHandler::OnRemoveExternally(item);
  // Runs for a tube the slot did not hold as well, because the base call empties the slot only for
  // the held one.
  if (auto* tube = dynamic_cast<Wearable::IOFloatingTube*>(item)) tube->OnRemovedFromCharacter();
}

}  // namespace Core::Entities::Character_2
