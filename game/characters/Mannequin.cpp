/*
 * Shows a piece of clothing on a preview figure and keeps the figure at that clothing's position.
 * SetBodyWear sets the item, and OnFrame copies its position.
 */
#include "game/characters/Mannequin.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/BodyWear.h"

namespace Core::Entities::Character_2::Wearable {

ENGINE_REGISTER_TYPE(Mannequin, "Mannequin");

void Mannequin::VisitFields(engine::FieldVisitor& v) { VisitOutfitFields(v, {"RightHand", "LeftHand"}); }

void Mannequin::SetBodyWear(BodyWear* item) {
  current = item;
  // With null the last outfit stays on the figure, which then stops following.
  if (item) ShowOutfit(*item, false);
}

void Mannequin::OnFrame() {
  if (const BodyWear* item = current.Get()) transform().SetPosition(item->transform().Position());
}

}  // namespace Core::Entities::Character_2::Wearable
