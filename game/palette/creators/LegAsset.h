#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// Both legs.
class LegAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string LeftLegGuid;  // asset GUID: left leg sprite; default empty
  std::string RightLegGuid;  // asset GUID: right leg sprite; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
