/*
 * Builds the configuration for a slot's template scene and hands it to the scene loader.
 */
#include "game/progression/legacy/SlotScene.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "game/core/scenes/GameManager_2.h"
#include "game/progression/legacy/SaveState.h"

// The space sets this id apart from the preference key: "SaveAllData 3" here, "SaveAllData3" in
// SaveState.
std::string SlotSceneId(int slot) { return fmt::format("{} {}", SaveState::SLOT_KEY, slot); }

nlohmann::ordered_json SlotSceneConfig(int slot, bool createMode) {
  nlohmann::ordered_json config;
  config["sceneId"] = SlotSceneId(slot);
  // Just one mode key is written; the other is absent, not false.
  config[createMode ? "createMode" : "playMode"] = true;
  config["slotNumber"] = slot;
  return config;
}

void LoadSlotTemplate(int number, nlohmann::ordered_json config) {
  SceneConfig shared = NewSceneConfig();
  *shared = std::move(config);
  GameManager_2::LoadScene(fmt::format("Template{}", number), shared);
}
