/*
 * Numbers the template buttons through a counter in Globals and, on a click, opens the button's
 * template for the slot stored there. The numbering relies on every OnCreate of a batch running
 * before the first OnStart, since a later reset would hand out a number twice.
 */
#include "game/progression/legacy/TemplateButton.h"

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/legacy/Globals.h"
#include "game/progression/legacy/SaveState.h"
#include "game/progression/legacy/SlotScene.h"

void TemplateButton::OnCreate() {
  if (Globals* g = Globals::Of()) g->templateBtnIndex = 0;
}

void TemplateButton::OnStart() {
  if (Globals* g = Globals::Of()) myIndex = g->templateBtnIndex++;
}

bool TemplateButton::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name != "OnTemplateBtnClick") return false;
  OnTemplateBtnClick();
  return true;
}

void TemplateButton::OnTemplateBtnClick() {
  Globals* g = Globals::Of();
  if (!g) return;
  if (g->slotNumber < 0) {
    GetWorld().GetLog().Warning("A template was chosen before a slot; nothing opens");
    return;
  }
  // Reads CameFromCreateMode before it is set to true below; the other order would make every
  // configuration a create-mode one.
  nlohmann::ordered_json config = SlotSceneConfig(g->slotNumber, g->CameFromCreateMode);
  GetWorld().GetLog().Info(config.dump());
  g->CameFromCreateMode = true;
  g->TemplateSlotNumber = myIndex;
  LoadSlotTemplate(myIndex, std::move(config));
}

ENGINE_REGISTER_TYPE(TemplateButton, "TemplateButton");
