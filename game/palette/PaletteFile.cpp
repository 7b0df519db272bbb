/*
 * Turns palette file text into a JSON object, so a caller can look up keys without checking the
 * root; an array or a number at the root takes the same fallback as other unusable text.
 */
#include "game/palette/PaletteFile.h"

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/json/PlainJsonReader.h"
#include "game/core/storage/StorageManager.h"

namespace Core::Systems::Palette {

nlohmann::json ParsePaletteFile(std::string_view file, const std::string& text) {
  nlohmann::json parsed = engine::ParseJson(text);
  if (parsed.is_object()) return parsed;
  std::string kept = std::string(file) + ".unreadable";
  // Without a current world only the log line is skipped; the text is still kept.
  if (engine::World* world = engine::World::Current())
    world->GetLog().Warningf("Palette file {} is not a JSON object; it is read as empty and kept as {}", file, kept);
  StorageManager::Write(kept, text);
  return nlohmann::json::object();
}

}  // namespace Core::Systems::Palette
