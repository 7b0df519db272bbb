#include "game/progression/legacy/LoadBtn.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/legacy/Globals.h"
#include "game/progression/legacy/SaveState.h"
#include "game/progression/legacy/SlotScene.h"

void LoadBtn::OnCreate() {
  if (Globals* g = Globals::Of()) g->loadBtnIndex = 0;
}

void LoadBtn::OnStart() {
  if (Globals* g = Globals::Of()) myIndex = g->loadBtnIndex++;
}

bool LoadBtn::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "OnLoadBtnClick") return false;
  OnLoadBtnClick();
  return true;
}

bool LoadBtn::OnLoadBtnClick() {
  Globals* g = Globals::Of();
  if (!g) return false;
  const std::optional<int> templ = SaveState::IsSlotSaved(myIndex) ? SaveState::TemplateOf(SaveState::ReadSlot(myIndex))
                                                                    : std::nullopt;
  if (!templ) {
    GetWorld().GetLog().Infof("Slot {} holds no saved scene; there is nothing to load", myIndex);
    return false;
  }
  g->slotNumber = myIndex;
  g->TemplateSlotNumber = *templ;
  g->CameFromCreateMode = false;
  // The bare slot number: the template scene opens without a scene file or a mode of the room's
  // own, so its objects come back once, from the slot record its SaveState reads.
  LoadSlotTemplate(*templ, nlohmann::ordered_json(myIndex));
  return true;
}

ENGINE_REGISTER_TYPE(LoadBtn, "LoadBtn");
