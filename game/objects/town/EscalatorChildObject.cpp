/*
 * Holds a rider during an animation and passes it on when the animation reports its end. The end
 * message leads to one of two exits, the palette or the slide, chosen by a content flag. With no
 * rider it does nothing.
 */
#include "game/objects/town/EscalatorChildObject.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/objects/town/IESlideOnTrack.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"

namespace DayCare {

ENGINE_REGISTER_TYPE(EscalatorChildObject, "EscalatorChildObject");

void EscalatorChildObject::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, onAnimationEndPlacedCharacterOnpalette);
  ENGINE_FIELD(v, localPos);
}

void EscalatorChildObject::OnStart() {
  // The rider is placed only here, so ch has to be set before OnStart runs.
  if (auto* rider = ch.Get()) rider->SetLocalPosition(localPos);
  isystem = Owner().GetComponentInParent<Core::Systems::InteractiveSystem>();
}

bool EscalatorChildObject::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "OnAnimationEnd") return false;
  OnAnimationEnd();
  return true;
}

void EscalatorChildObject::OnAnimationEnd() {
  auto* rider = ch.Get();
  if (!rider) return;
  if (onAnimationEndPlacedCharacterOnpalette) {
    if (auto* palette = Core::Systems::Palette::CharacterPalette::Current())
      if (auto* content = palette->content.Get()) content->OnCharacterDropped(rider);
    // Returns even when no palette or content was found; the slide is not used as a second choice.
    return;
  }
  if (IESlideOnTrack* owner = slide.Get()) owner->PlacedRamdomly(rider);
}

}  // namespace DayCare
