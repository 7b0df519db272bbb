/*
 * Numbers the button through the shared Globals counter, then turns its click message into a
 * chosen slot and a scene load.
 */
#include "game/progression/legacy/CreateBtn.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/legacy/Globals.h"
#include "game/progression/legacy/SaveState.h"
#include "game/progression/legacy/SlotScene.h"

void CreateBtn::OnCreate() {
  // The reset belongs here and not in OnStart, where it would give each button number 0.
  if (Globals* g = Globals::Of()) g->createBtnIndex = 0;
}

void CreateBtn::OnStart() {
  if (Globals* g = Globals::Of()) myIndex = g->createBtnIndex++;
}

bool CreateBtn::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "OnCreateBtnClick") return false;
  OnCreateBtnClick();
  return true;
}

void CreateBtn::OnCreateBtnClick() {
  // Stored before the load, since SaveState reads slotNumber to find its slot.
  if (Globals* g = Globals::Of()) g->slotNumber = myIndex;
  GameManager_2::LoadScene("TemplateSelectionScreen", NewSceneConfig());
}

ENGINE_REGISTER_TYPE(CreateBtn, "CreateBtn");
