#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A pair of shoes by sprite (the creators dress feet with FootWearAsset).
class ShoesAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string rightShoeGuid;  // asset GUID: right shoe sprite; "none": no shoes; default empty
  std::string leftShoeGuid;  // asset GUID: left shoe sprite; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  bool ShowsEmptySign() const override;
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
