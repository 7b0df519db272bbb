/*
 * Carries five pattern GUIDs for a two-legged body between content fields, JSON and a button
 * preview. ToJSON and FromJSON must agree on the key names, while FillButton depends on the
 * position of the images in the button.
 */
#include "game/palette/creators/BodyTextureAsset_2Legged.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/ui/Image.h"

namespace Character::Creator {

void BodyTextureAsset_2Legged::VisitFields(engine::FieldVisitor& v) {
  WearableAsset::VisitFields(v);
  ENGINE_FIELD(v, body_TextureGuid);
  ENGINE_FIELD(v, LH_TextureGuid);
  ENGINE_FIELD(v, RH_TextureGuid);
  ENGINE_FIELD(v, LL_TextureGuid);
  ENGINE_FIELD(v, RL_TextureGuid);
}

// An ordered_json keeps insertion order, so the right hand is written before the left, unlike in
// VisitFields and Guids.
nlohmann::ordered_json BodyTextureAsset_2Legged::ToJSON() const {
  nlohmann::ordered_json node = nlohmann::ordered_json::object();
  node["body_TextureGuid"] = body_TextureGuid;
  node["RH_TextureGuid"] = RH_TextureGuid;
  node["LH_TextureGuid"] = LH_TextureGuid;
  node["LL_TextureGuid"] = LL_TextureGuid;
  node["RL_TextureGuid"] = RL_TextureGuid;
  return node;
}

void BodyTextureAsset_2Legged::FromJSON(const nlohmann::json& node) {
  body_TextureGuid = GuidAt(node, "body_TextureGuid");
  RH_TextureGuid = GuidAt(node, "RH_TextureGuid");
  LH_TextureGuid = GuidAt(node, "LH_TextureGuid");
  LL_TextureGuid = GuidAt(node, "LL_TextureGuid");
  RL_TextureGuid = GuidAt(node, "RL_TextureGuid");
}

// The pointers lead to this asset's own members and must not be used after it is gone.
std::vector<const std::string*> BodyTextureAsset_2Legged::Guids() const { return {&body_TextureGuid, &LH_TextureGuid, &RH_TextureGuid, &LL_TextureGuid, &RL_TextureGuid}; }

// Images are picked by index, left hand at 2 and right hand at 3, so reordering the button's
// images would put patterns on the wrong limbs.
void BodyTextureAsset_2Legged::FillButton(engine::SceneObject& button) const {
  SetSprite(ImageAt(button, 1), LoadSprites(body_TextureGuid));
  SetSprite(ImageAt(button, 2), LoadSprites(LH_TextureGuid));
  SetSprite(ImageAt(button, 3), LoadSprites(RH_TextureGuid));
  SetSprite(ImageAt(button, 4), LoadSprites(LL_TextureGuid));
  SetSprite(ImageAt(button, 5), LoadSprites(RL_TextureGuid));
}

}  // namespace Character::Creator
