#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A beard.
class BeardAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string beardGuid;  // asset GUID: the beard sprite; "none": no beard; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  bool ShowsEmptySign() const override;
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
