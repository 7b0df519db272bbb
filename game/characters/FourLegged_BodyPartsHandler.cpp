#include "game/characters/FourLegged_BodyPartsHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/BodyColorHandler.h"
#include "game/characters/Cat_Character.h"

namespace Core::Entities::Character_2::Wearable {

namespace {
constexpr const char* kColorKey = "bodyColorHandler";
}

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
  allSkin.clear();
  AddAllElements();
  if (const engine::SpriteRenderer* reference = nose.Get()) trueSkinColor = reference->GetColor();
}

void FourLegged_BodyPartsHandler::AddAllElements() {
  for (auto* r : {&leftBackLegUpper, &leftForeLegLower, &leftBackLegLower, &leftBackLegSitLower, &rightBackLegLower,
                  &rightForeLegLower, &bodyIdeal, &bodySit, &bodyStand, &head, &rEar, &lEar, &nose, &lHorn, &rHorn})
    allSkin.push_back(*r);
}

void FourLegged_BodyPartsHandler::EnsureSkinList() {
  if (allSkin.empty()) AddAllElements();
}

void FourLegged_BodyPartsHandler::SetBodySkinColor(engine::Color color) {
  if (engine::World* world = engine::World::Current()) world->GetLog().Info("Skin colour via SetBodySkinColor");
  bodySkinColor = color;
  Apply(color);
}

void FourLegged_BodyPartsHandler::Apply(engine::Color color) {
  EnsureSkinList();
  for (auto& r : allSkin)
    if (r) r->SetColor(color);
  Record(kColorKey, engine::ColorToHex(color));
}

void FourLegged_BodyPartsHandler::ApplyFadely(engine::Color color, _Brindlewood::Scripts::Cat_Character* owner) {
  if (!owner) {
    Apply(color);
    return;
  }
  EnsureSkinList();
  for (auto& r : allSkin) {
    if (!r) continue;
    const engine::SpriteRenderer* reference = nose.Get();
    owner->StartRoutine(BodyColorHandler::Fade(r, reference ? reference->GetColor() : r->GetColor(), color));
  }
  Record(kColorKey, engine::ColorToHex(color));
}

void FourLegged_BodyPartsHandler::SetDefaultBodyColor(_Brindlewood::Scripts::Cat_Character* owner) {
  ApplyFadely(trueSkinColor, owner);
}

void FourLegged_BodyPartsHandler::FromJSON(const nlohmann::json& node) {
  FourLegged_SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  auto text = customizedData.find(kColorKey);
  if (text == customizedData.end()) return;
  engine::World* world = engine::World::Current();
  if (world && text->is_string()) world->GetLog().Info("body color :::: #" + text->get<std::string>());
  EnsureSkinList();
  if (std::optional<engine::Color> color = ParseColorText(*text)) {
    for (auto& r : allSkin)
      if (r) r->SetColor(*color);
  } else if (world) {
    LogBadColor(kColorKey, *text);
  }
}

}  // namespace Core::Entities::Character_2::Wearable
