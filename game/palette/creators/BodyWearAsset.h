#pragma once

#include <string>

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A whole outfit or dress: torso, sleeves, upper legs, drape and cape.
class BodyWearAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  std::string shirtGuid;  // asset GUID: torso sprite; default empty
  std::string foldedGuid;  // asset GUID: the folded look, kept by the worn clothes; default empty
  std::string rightUpperHandGuid;  // asset GUID: right sleeve; default empty
  std::string leftUpperHandGuid;  // asset GUID: left sleeve; default empty
  std::string rightUpperLegGuid;  // asset GUID: right upper leg; default empty
  std::string leftUpperLegGuid;  // asset GUID: left upper leg; default empty
  std::string drapeMeshGuid;  // asset GUID: drape mesh; default empty
  std::string capeMeshGuid;  // asset GUID: cape mesh; default empty

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;
  std::vector<const std::string*> Guids() const override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
