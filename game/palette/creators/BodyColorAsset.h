#pragma once

#include "game/palette/creators/WearableAsset.h"

namespace Character::Creator {

// An option without parts of its own: it makes no button, so the catalogues never list it in a
// category page (their lists are typed).
class BodyColorAsset : public WearableAsset {
 public:
  engine::SceneObject* InstantiateSceneObject(const engine::SceneObject* buttonTemplate, ButtonList& buttons,
                                              engine::SceneObject* parent) override;
  nlohmann::ordered_json ToJSON() const override;
  void FromJSON(const nlohmann::json& node) override;

 protected:
  void FillButton(engine::SceneObject& button) const override;
};

}  // namespace Character::Creator
