#pragma once

#include <string>

#include <nlohmann/json_fwd.hpp>

// The scene id and configuration a legacy slot's template scene is opened with: the slot's own
// scene file ("SaveAllData " + slot), in create or in play mode; and the opening itself.
std::string SlotSceneId(int slot);
nlohmann::ordered_json SlotSceneConfig(int slot, bool createMode);
void LoadSlotTemplate(int templateNumber, nlohmann::ordered_json config);
