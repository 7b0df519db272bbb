#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A hat, cap or crown (a HeadWear template).
class HeadWearAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string headWearGuid;  // asset GUID: the item's template; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  bool ShowsEmptySign() const override;
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
