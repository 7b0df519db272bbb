/*
 * Stubs out the button and JSON steps of an option: ToJSON gives a JSON null instead of an object,
 * and FromJSON ignores its input.
 */
#include "game/palette/creators/BodyColorAsset.h"

#include <nlohmann/json.hpp>

namespace Character::Creator {

engine::SceneObject* BodyColorAsset::InstantiateSceneObject(const engine::SceneObject*, ButtonList&, engine::SceneObject*) {
  return nullptr;
}

nlohmann::ordered_json BodyColorAsset::ToJSON() const { return nullptr; }

void BodyColorAsset::FromJSON(const nlohmann::json&) {}

void BodyColorAsset::FillButton(engine::SceneObject&) const {}

}  // namespace Character::Creator
