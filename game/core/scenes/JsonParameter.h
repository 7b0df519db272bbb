#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "game/core/scenes/SceneConfig.h"

// A key and a text value that can be put into a JSON object.
struct JsonParameter {
  // Content fields (keys as named):
  std::string Key;  // the JSON key set
  std::string Value;  // its text value

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, Key);
    ENGINE_FIELD(v, Value);
  }

  // The node (a new empty object when none) after node[Key] = Value for each present parameter in
  // order; a later equal key overwrites an earlier one.
  static SceneConfig GenerateJSON(const std::vector<std::optional<JsonParameter>>& parameters, SceneConfig node);
};
