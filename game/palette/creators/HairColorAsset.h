#pragma once

#include <string>

#include "engine/math/Color.h"
#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// A hair or beard colour.
class HairColorAsset : public WearableAsset {
 public:
  // Content fields (keys as named):
  engine::Color hairColor = engine::Color::White();  // the hair colour; opaque white

  void VisitFields(engine::FieldVisitor& v) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
