/*
 * Supplies the body-specific half of skin tinting: which renderers count as skin, which one is the
 * reference, and where the colour text is saved. The painting itself comes from SkinTint.
 */
#include "game/characters/BodyColorHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

void BodyColorHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, LeftArm);
  ENGINE_FIELD(v, RightArm);
  ENGINE_FIELD(v, LeftLeg);
  ENGINE_FIELD(v, RightLeg);
  ENGINE_FIELD(v, Torso);
  ENGINE_FIELD(v, head);
  ENGINE_FIELD(v, nose);
  ENGINE_FIELD(v, RHorn);
  ENGINE_FIELD(v, LHorn);
  ENGINE_FIELD(v, Beard);
}

void BodyColorHandler::Init(CharacterBehaviour* owner) {
  SkinHandler::Init(owner);
  ResetSkin();
}

void BodyColorHandler::AddAllElements() {
  // This only appends, so a second call on a list that was not emptied would enter each renderer
  // twice.
  allSkin.insert(allSkin.end(), {LeftArm, RightArm, LeftLeg, RightLeg, Torso, head, nose, RHorn, LHorn, Beard});
}

engine::SpriteRenderer* BodyColorHandler::Reference() const { return nose.Get(); }

void BodyColorHandler::RecordTint(const std::string& colorText) { Record(ColorKey, colorText); }

void BodyColorHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // The list is made ready before the early returns, so it exists even when no colour was saved,
  // and PaintSkin has renderers to paint.
  EnsureSkinList();
  if (!customizedData.is_object()) return;
  auto text = customizedData.find(ColorKey);
  if (text == customizedData.end()) return;
  if (std::optional<engine::Color> color = ParseColorText(*text))
    PaintSkin(*color);
  else if (engine::World* world = engine::World::Current())
    world->GetLog().Warningf("Look colour \"{}\" = {} is no colour text; the skin keeps its colour", ColorKey,
                             text->dump());
}

}  // namespace Core::Entities::Character_2
