/*
 * Tints a pet's whole body as one colour. Init stores the owner and then resets the skin, while
 * loading reads the record first and paints the saved colour straight onto the body list.
 * SetBodySkinColor goes through SkinTint instead, which relies on the overrides here for its
 * reference renderer, its list of renderers and the saving of the colour.
 */
#include "game/characters/FourLegged_BodyPartsHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/Cat_Character.h"

namespace Core::Entities::Character_2::Wearable {

void FourLegged_BodyPartsHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, leftBackLegUpper);
  ENGINE_FIELD(v, leftBackLegLower);
  ENGINE_FIELD(v, leftForeLegLower);
  ENGINE_FIELD(v, leftBackLegSitLower);
  ENGINE_FIELD(v, rightForeLegLower);
  ENGINE_FIELD(v, rightBackLegLower);
  ENGINE_FIELD(v, bodyIdeal);
  ENGINE_FIELD(v, bodySit);
  ENGINE_FIELD(v, bodyStand);
  ENGINE_FIELD(v, head);
  ENGINE_FIELD(v, rEar);
  ENGINE_FIELD(v, lEar);
  ENGINE_FIELD(v, nose);
  ENGINE_FIELD(v, rHorn);
  ENGINE_FIELD(v, lHorn);
}

void FourLegged_BodyPartsHandler::Init(_Brindlewood::Scripts::Cat_Character* owner) {
  FourLegged_SkinHandler::Init(owner);
  ResetSkin();
}

void FourLegged_BodyPartsHandler::AddAllElements() {
  // Unset renderers are appended too, as empty references, and a second call on a filled list
  // would add every entry again.
  for (auto* r : {&leftBackLegUpper, &leftForeLegLower, &leftBackLegLower, &leftBackLegSitLower, &rightBackLegLower,
                  &rightForeLegLower, &bodyIdeal, &bodySit, &bodyStand, &head, &rEar, &lEar, &nose, &lHorn, &rHorn})
    allSkin.push_back(*r);
}

void FourLegged_BodyPartsHandler::SetBodySkinColor(engine::Color color) {
  if (engine::World* world = engine::World::Current()) world->GetLog().Info("Skin colour via SetBodySkinColor");
  SkinTint::SetBodySkinColor(color);
}

engine::SpriteRenderer* FourLegged_BodyPartsHandler::Reference() const { return nose.Get(); }

void FourLegged_BodyPartsHandler::RecordTint(const std::string& colorText) { Record(ColorKey, colorText); }

void FourLegged_BodyPartsHandler::FromJSON(const nlohmann::json& node) {
  FourLegged_SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  auto text = customizedData.find(ColorKey);
  if (text == customizedData.end()) return;
  engine::World* world = engine::World::Current();
  // The type is tested before get, which throws on a JSON value that is not a string, such as 5.
  if (world && text->is_string()) world->GetLog().Info("body color :::: #" + text->get<std::string>());
  // PaintSkin needs the body list, so it is made ready before the colour is used.
  EnsureSkinList();
  if (std::optional<engine::Color> color = ParseColorText(*text)) {
    PaintSkin(*color);
  } else if (world) {
    LogBadColor(ColorKey, *text);
  }
}

}  // namespace Core::Entities::Character_2::Wearable
