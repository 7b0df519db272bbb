#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// Shoes: the shoe item a foot slot wears and the two sprites its button shows.
class FootWearAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string footWearGuid;  // asset GUID: the FootWear template; empty or "none": no shoes; default empty
  std::string rightFootGuid;  // asset GUID: right shoe sprite; default empty
  std::string leftFootGuid;  // asset GUID: left shoe sprite; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  bool ShowsEmptySign() const override;
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
