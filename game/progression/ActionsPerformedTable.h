#pragma once

#include <optional>
#include <string>

// One performed-action row of the progress database: what the player did, how often, when and on
// what. A missing time becomes the current local time when the row is written.
struct ActionsPerformedTable {
  std::string actionName;
  int repetition = 1;
  std::optional<std::string> time;
  std::optional<std::string> target;
};
