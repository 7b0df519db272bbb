/*
 * Previews a plaster on the hand or mouth it is dragged over, and hides its own sprite once it is
 * worn. The hover callbacks record the place and its character, and IUpdate turns the isHovering
 * flag into a started or stopped routine. Hovering shows the sprites of the slot found for this
 * plaster, and HoverStop hides them again. Both ask PlasterSlotFor with the plaster itself, so the
 * recorded place and character must still match the preview when it is taken down.
 */
#include "game/characters/IOPlasterBandage.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterHand.h"
#include "game/characters/PlasterHandler.h"
#include "game/core/entities/ID.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(IOPlasterBandage, "IOPlasterBandage");

namespace {

// Reads the colour back first so that the tint stays and just the alpha changes.
void SetAlpha(engine::SpriteRenderer* renderer, float alpha) {
  if (!renderer) return;
  engine::Color color = renderer->GetColor();
  color.a = alpha;
  renderer->SetColor(color);
}

}  // namespace

void IOPlasterBandage::Init() {
  InitWorn(ID::PLASTER, {}, {ID::CHARACTER, ID::CHARACTER_MOUTH, ID::FOUR_LEGGED}, OrderReset::UnlessOnCharacter,
           StaysOn::Character, false);
}

bool IOPlasterBandage::OnHoverEnter(Core::Entities::IEntity* entity) {
  const int kind = entity ? entity->id : 0;
  if (kind != ID::CHARACTER_HAND && kind != ID::CHARACTER_MOUTH) {
    isHovering = false;
    return false;
  }
  // Clears the old place's preview before the flags and character below are overwritten;
  // afterwards the old slot could no longer be found through them.
  HoverStop();
  isHovering = true;
  isMouth = kind == ID::CHARACTER_MOUTH;
  auto* hand = dynamic_cast<CharacterHand*>(entity);
  // After these lines exactly one of isMouth, isLeft and isRight is true. A hand that does not
  // report itself as left counts as right, also when the cast gives null.
  isLeft = !isMouth && hand && hand->IsLeftHand();
  isRight = !isMouth && !isLeft;
  character = entity->Owner().GetComponentInParent<CharacterBehaviour>();
  return true;
}

bool IOPlasterBandage::OnHover(Core::Entities::IEntity* entity) {
  isHovering = entity && (entity->id == ID::CHARACTER_HAND || entity->id == ID::CHARACTER_MOUTH);
  return isHovering;
}

void IOPlasterBandage::OnHoverExit(Core::Entities::IEntity*) { isHovering = false; }

Core::Entities::IObject* IOPlasterBandage::OnPointerUp(engine::Vec2 point, int pointerId) {
  isHovering = false;
  return WornItem::OnPointerUp(point, pointerId);
}

void IOPlasterBandage::IUpdate() {
  if (isHovering) {
    // The handle check keeps a new routine from being started on each frame of the same hover.
    if (character && !previewRoutine) previewRoutine = StartRoutine(Hovering());
  } else if (previewRoutine) {
    StopRoutine(previewRoutine);
    previewRoutine = {};
    HoverStop();
  }
  WornItem::IUpdate();
}

engine::Routine IOPlasterBandage::Hovering() {
  // The preview shows after this wait, so a hover that ends within the second stops the routine
  // before any sprite is touched.
  co_await engine::WaitSeconds(1);
  // Read after the wait, because HoverStop may have dropped the character in the meantime.
  CharacterBehaviour* owner = character.Get();
  PlasterHandler* slot = owner ? owner->wearablesData.PlasterSlotFor(*this) : nullptr;
  if (!slot) co_return;
  for (auto& extra : slot->plasterSprite) {
    if (!extra) continue;
    SetAlpha(extra->GetComponent<engine::SpriteRenderer>(), 0.8f);
    extra->SetActive(true);
  }
}

void IOPlasterBandage::HoverStop() {
  CharacterBehaviour* owner = character.Get();
  if (!owner) return;
  // On a character the sprites stand in for the hidden plaster, so they stay on and the character
  // is kept.
  if (const Core::Entities::IEntity* parent = Parent(); parent && parent->id == ID::CHARACTER) return;
  if (PlasterHandler* slot = owner->wearablesData.PlasterSlotFor(*this))
    for (auto& extra : slot->plasterSprite) {
      if (!extra) continue;
      SetAlpha(extra->GetComponent<engine::SpriteRenderer>(), 1);
      extra->SetActive(false);
    }
  // With no character IUpdate starts no preview until the next OnHoverEnter, and a repeated
  // HoverStop returns early.
  character.Reset();
}

void IOPlasterBandage::SetSortingOrder(int order) {
  WornItem::SetSortingOrder(order);
  // Comes after the base call, so the plaster ends up invisible whatever that did to the sprite's
  // colour. OnRemoved undoes it.
  SetAlpha(_renderer.Get(), 0);
}

void IOPlasterBandage::OnRemoved() { SetAlpha(_renderer.Get(), 1); }

}  // namespace Core::Entities::Character_2::Wearable
