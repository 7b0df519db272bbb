#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A pattern for the body, both hands and both legs of a two-legged creature.
class BodyTextureAsset_2Legged : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string body_TextureGuid;  // asset GUID: body pattern texture; default empty
  std::string LH_TextureGuid;  // asset GUID: left-hand pattern; default empty
  std::string RH_TextureGuid;  // asset GUID: right-hand pattern; default empty
  std::string LL_TextureGuid;  // asset GUID: left-leg pattern; default empty
  std::string RL_TextureGuid;  // asset GUID: right-leg pattern; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
