#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Quat.h"

namespace engine {
class Log;
}

namespace Core::Systems {

// Reading the scene file: {"items": [object records], "cameraPosition", "SkinnedWall",
// "SkinnedFloor"}. The file comes from the player's storage, so every part of it is checked.
struct SceneFile {
  static constexpr std::string_view kDefaultText = R"({"items":[]})";
  static nlohmann::json Default();

  // The file's data with "items" always an array of objects; what could not be read is left out
  // and described in problem (empty when none). A file damaged part-way keeps the whole records
  // before the damage; one that is no JSON object reads as the default.
  static nlohmann::json Parse(std::string_view text, std::string& problem);

  // A record's position value: its JSON text with every double quote removed, read as an en-US
  // number straight into a float; 0 (logged) when it does not read or lies beyond the float range.
  static float ReadPosition(const nlohmann::json& record, const char* key, engine::Log& log);
  // "rot" as [x, y, z, w]; upright (logged) when it is no four finite numbers of the float range or
  // has no length, normalised (logged) when it is no unit quaternion.
  static engine::Quat ReadRotation(const nlohmann::json& record, engine::Log& log);

  // Writing: no save holds NaN or infinity. A position value is the shortest en-US text that reads
  // back to the same float, "0" (logged) for a value that is not finite; a number is the JSON number
  // with the shortest text, 0 (logged) when not finite; a rotation is four such numbers, upright
  // (logged) when a part is not finite.
  static std::string WritePosition(float value, const char* key, engine::Log& log);
  static nlohmann::ordered_json WriteNumber(float value, const char* key, engine::Log& log);
  static nlohmann::ordered_json WriteRotation(engine::Quat rotation, engine::Log& log);
};

}  // namespace Core::Systems
