#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/math/Color.h"
#include "engine/math/Quat.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// Numbers as en-US text whatever the process locale. Shortest text that reads back to the same
// double; exponent form ("1E-05", "1.5E+20") for magnitudes below 0.0001 and from 1E+15 on.
std::string FormatNumber(double v);
// The same for a float: the shortest text that reads back to the same float ("0.1", not "0.100000001").
std::string FormatFloat(float v);
// en-US number text ('.' decimal point, optional sign and exponent, blanks trimmed); nullopt for
// anything else, including "1,5", "" and non-finite values.
std::optional<double> ParseNumber(std::string_view text);
// The same text read straight into a float, so that FormatFloat's text gives back the very same
// float (reading through a double can land one step off); nullopt also beyond the float range.
std::optional<float> ParseFloat(std::string_view text);
// The JSON number to write for a float: whole values as integers ("1", not "1.0"), others with the
// shortest text that reads back to the same float ("0.1", not "0.10000000149011612"). A non-finite
// value has no JSON number and gives null.
nlohmann::ordered_json FloatToJson(float v);

// Reads the text as JSON as far as it goes. When it is damaged part-way (cut off, or broken from
// some byte on), what came before the damage is kept: every value that was read whole, and the
// containers still open at the damage down to keptLevels levels (1: the outermost only; 2: also
// those directly in it) with what they had completed; deeper open containers are dropped.
// damagedAt is the byte offset of the damage (nullopt when the text reads whole). The result is a
// discarded value when nothing could be read.
nlohmann::json ParseSalvaging(std::string_view text, int keptLevels, std::optional<size_t>& damagedAt);

nlohmann::json ToJson(Vec2 v);
nlohmann::json ToJson(Vec3 v);
nlohmann::json ToJson(Quat q);
// Accept an array of numbers ([x, y] for Vec2; [x, y] or [x, y, z] for Vec3; [x, y, z, w] for Quat)
// or an object with the same keys (z optional for Vec3). Any other shape: false, out unchanged.
bool FromJson(const nlohmann::json& j, Vec2& out);
bool FromJson(const nlohmann::json& j, Vec3& out);
bool FromJson(const nlohmann::json& j, Quat& out);
// A colour given as hex or name text (see ColorFromHex), [r, g, b(, a)] or {"r", "g", "b"(, "a")}.
bool FromJson(const nlohmann::json& j, Color& out);

// Eight upper-case hex digits RRGGBBAA, no "#".
std::string ColorToHex(Color c);
// "#RRGGBB", "RRGGBBAA" (with or without "#", any case) or a basic HTML colour name.
std::optional<Color> ColorFromHex(std::string_view text);

// Typed reads of obj[key]: def when obj is not an object, the key is missing or the value has the
// wrong type. GetFloat and GetInt also read numbers written as text; GetInt takes whole numbers only.
float GetFloat(const nlohmann::json& obj, std::string_view key, float def);
int GetInt(const nlohmann::json& obj, std::string_view key, int def);
bool GetBool(const nlohmann::json& obj, std::string_view key, bool def);
std::string GetString(const nlohmann::json& obj, std::string_view key, std::string def);

}  // namespace engine
