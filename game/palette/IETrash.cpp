/*
 * Removes objects dropped on the bin while the hub is in create mode, and lights a highlight
 * sprite during the hover. Hover and drop both ask the hub for the mode and refuse without a hub.
 * An accepted drop runs through RecycleOrDestroy, which works from the contained characters
 * outward, and then clears the highlight.
 */
#include "game/palette/IETrash.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PaletteObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IETrash, "IETrash");

void IETrash::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, onHoverColor);
  ENGINE_FIELD(v, renderer);
}

void IETrash::Init() {
  id = Core::ID::TRASH;
  normalColor = engine::Color::Clear();
  // A renderer set in the content wins; the bin's own is only the fallback.
  if (!renderer) renderer = GetComponent<engine::SpriteRenderer>();
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetColor(normalColor);
}

bool IETrash::OnHoverInteractee(IObject*) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || !hub->IsCreateMode()) return false;
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetColor(onHoverColor);
  return true;
}

void IETrash::OnHoverInteracteeExit(IObject*) {
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetColor(engine::Color::Clear());
}

bool IETrash::OnHandleInteractee(IObject* interactee) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!interactee || !hub || !hub->IsCreateMode()) return false;
  RecycleOrDestroy(interactee);
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetColor(engine::Color::Clear());
  return true;
}

// Contained characters are dealt with before their holder, since destroying the holder first would
// take its children along. For a bag with a CHARACTER inside, the character goes to the palette
// and then the bag is destroyed.
void IETrash::RecycleOrDestroy(IObject* object) {
  using Core::Systems::Palette::PaletteObject;
  if (!object) return;
  for (PaletteObject* inside : object->Owner().GetComponentsInChildren<PaletteObject>(true))
    if (inside != object) RecycleOrDestroy(inside);
  auto* character = dynamic_cast<PaletteObject*>(object);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Systems::Palette::CharacterPalette* palette = hub ? hub->gameplay.palette() : nullptr;
  const bool recycled = character && (object->id == Core::ID::CHARACTER || object->id == Core::ID::FOUR_LEGGED);
  // With no palette or no content to return to, a character is destroyed like any other object.
  if (recycled && palette && palette->content) {
    // The position is set before the content receives the character: with the palette at y 3 it
    // arrives at y -7.
    character->SetPosition(palette->transform().Position() - engine::Vec3{0, 10, 0});
    palette->content->OnCharacterDropped(character);
    return;
  }
  object->DestroySceneObject();
}

}  // namespace Core::Entities
