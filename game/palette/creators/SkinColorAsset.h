#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A skin colour.
class SkinColorAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  engine::Color color = engine::Color::White();  // the skin colour; opaque white

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
