#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A hair style, back and front layer.
class HairAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string backHairGuid;  // asset GUID: back layer sprite; default empty
  std::string foreHairGuid;  // asset GUID: front layer sprite; "none": no hair; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  bool ShowsEmptySign() const override;
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
