/*
 * Writes the present parameters into the object that node points to, so each holder of that shared
 * configuration sees the new keys.
 */
#include "game/core/scenes/JsonParameter.h"

#include <nlohmann/json.hpp>

SceneConfig JsonParameter::GenerateJSON(const std::vector<std::optional<JsonParameter>>& parameters,
                                        SceneConfig node) {
  if (!node) node = NewSceneConfig();
  if (!node->is_object()) *node = nlohmann::ordered_json::object();
  for (const auto& parameter : parameters)
    if (parameter) (*node)[parameter->Key] = parameter->Value;
  return node;
}
