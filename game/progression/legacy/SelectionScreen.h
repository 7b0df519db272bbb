#pragma once

#include <string>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
}

// The legacy slot screen: a create button and a load button per slot, in a grid of three columns.
class SelectionScreen : public engine::Component {
 public:
  static constexpr int SLOTS = 6;
  static constexpr const char* CREATE_SCENE = "Create";
  static constexpr const char* LOAD_SCENE = "Load";

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> createBtn;  // template of a create button
  engine::Ref<engine::SceneObject> loadBtn;  // template of a load button
  engine::Ref<engine::SceneObject> createCanvas;  // holds the create buttons; shown by ShowCreatePanel
  engine::Ref<engine::SceneObject> loadCanvas;  // holds the load buttons; shown by ShowLoadPanel

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  // Content buttons send "ShowCreatePanel", "ShowLoadPanel", and "CreateMode" and "PlayMode" with a slot.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Slot i stands in column i mod 3 (x -5, 0, 5) and row i / 3 (y 1, then 4 lower each row).
  static engine::Vec3 SlotPosition(int i);
  // Puts a button at slot i: its position, and for a UI button its rectangle (100 canvas units to
  // a grid unit), at scale 1; its name ends in the slot's number ("CreateButton 2").
  static void PlaceInSlot(engine::SceneObject& button, int i);
  void PopulateAllBtns(int n);
  void ShowCreatePanel();
  void ShowLoadPanel();
  // Choose the slot and open the older create ("Create") or play ("Load") scene through the shell,
  // which logs and refuses a scene the build does not hold.
  void CreateMode(int slot);
  void PlayMode(int slot);

 private:
  void OpenForSlot(int slot, const std::string& sceneName);
};
