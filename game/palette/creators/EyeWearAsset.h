#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// Glasses, goggles or an eye mask (an EyeWear template).
class EyeWearAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string eyeWearGuid;  // asset GUID: the item's template; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  bool ShowsEmptySign() const override;
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
