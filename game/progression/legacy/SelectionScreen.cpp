/*
 * Fills the slot screen with buttons on its first frame and then serves the messages those buttons
 * send. Panel messages swap which canvas is active, while slot messages store the number in
 * Globals and load a scene. The chosen slot therefore travels through that shared object, not
 * through the configuration passed along, which gets no entries here.
 */
#include "game/progression/legacy/SelectionScreen.h"

#include <utility>

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/RectTransform.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/legacy/Globals.h"

void SelectionScreen::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, createBtn);
  ENGINE_FIELD(v, loadBtn);
  ENGINE_FIELD(v, createCanvas);
  ENGINE_FIELD(v, loadCanvas);
}

void SelectionScreen::OnStart() { PopulateAllBtns(SLOTS); }

bool SelectionScreen::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "ShowCreatePanel") {
    ShowCreatePanel();
  } else if (name == "ShowLoadPanel") {
    ShowLoadPanel();
  } else if (name == "CreateMode") {
    CreateMode(arg.integer);
  } else if (name == "PlayMode") {
    PlayMode(arg.integer);
  } else {
    return false;
  }
  return true;
}

void SelectionScreen::OpenForSlot(int slot, const std::string& sceneName) {
  // Stored before the load so that the next scene can read it. Without a Globals object the scene
  // still opens, but no slot is recorded.
  if (Globals* globals = Globals::Of()) globals->slotNumber = slot;
  GameManager_2::LoadScene(sceneName, NewSceneConfig());
}

void SelectionScreen::CreateMode(int slot) { OpenForSlot(slot, CREATE_SCENE); }

void SelectionScreen::PlayMode(int slot) { OpenForSlot(slot, LOAD_SCENE); }

engine::Vec3 SelectionScreen::SlotPosition(int i) {
  constexpr float columns[] = {-5, 0, 5};
  // Slot 4 gives column 4 % 3 = 1 and row 4 / 3 = 1, so x is 0 and y is 1 - 4 = -3.
  return {columns[i % 3], 1.0f - 4.0f * static_cast<float>(i / 3), 0};
}

void SelectionScreen::PlaceInSlot(engine::SceneObject& button, int i) {
  constexpr float kCanvasUnitsPerGridUnit = 100;
  const engine::Vec3 at = SlotPosition(i);
  button.transform().SetPosition(at);
  button.transform().SetLocalScale({1, 1, 1});
  button.SetName(fmt::format("{} {}", button.Name(), i));
  // A UI button is placed by its anchor: slot 4 at (0, -3) becomes (0, -300) on the canvas.
  if (auto* rect = button.GetComponent<engine::RectTransform>())
    rect->anchoredPosition = {at.x * kCanvasUnitsPerGridUnit, at.y * kCanvasUnitsPerGridUnit};
}

void SelectionScreen::PopulateAllBtns(int n) {
  if (!createBtn || !loadBtn || !createCanvas || !loadCanvas) {
    GetWorld().GetLog().Error("The slot screen lacks a button template or a canvas; no slots are laid out");
    return;
  }
  for (int i = 0; i < n; ++i) {
    const std::pair<engine::SceneObject*, engine::SceneObject*> kinds[] = {{createBtn.Get(), createCanvas.Get()},
                                                                           {loadBtn.Get(), loadCanvas.Get()}};
    for (auto [templ, canvas] : kinds) {
      engine::SceneObject* button = GetWorld().Instantiate(*templ, canvas);
      // A failed copy leaves its cell empty; later buttons keep their places because the position
      // comes from i.
      if (!button) continue;
      PlaceInSlot(*button, i);
    }
  }
}

void SelectionScreen::ShowCreatePanel() {
  if (createCanvas) createCanvas->SetActive(true);
  if (loadCanvas) loadCanvas->SetActive(false);
}

void SelectionScreen::ShowLoadPanel() {
  if (createCanvas) createCanvas->SetActive(false);
  if (loadCanvas) loadCanvas->SetActive(true);
}

ENGINE_REGISTER_TYPE(SelectionScreen, "SelectionScreen");
