#pragma once

#include <optional>
#include <string>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"

namespace engine {
class SceneObject;
}

// A legacy template scene's slot: rebuilds the chosen slot's objects on its first frame and writes
// them back under "SaveAllData" + slot.
class SaveState : public engine::Component {
 public:
  static constexpr const char* SLOT_KEY = "SaveAllData";
  static constexpr int SLOT_COUNT = 6;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> scene;  // the object the slot's objects live under

  // Run-time state:
  std::string json_Simple;  // the last text saved

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  // Content buttons send "SaveAll" and "ChangeLevel" with the scene name.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void SaveAll();
  void LoadAll();
  void ChangeLevel(const std::string& sceneName);

  // The preference key of a slot ("SaveAllData3").
  static std::string SlotKey(int slot);
  // The slot's record; a missing or unreadable one reads as {"items": []} (logged when unreadable).
  static nlohmann::json ReadSlot(int slot);
  // Whether the slot holds a saved record.
  static bool IsSlotSaved(int slot);
  // The template a slot was made from; none for a slot without one.
  static std::optional<int> TemplateOf(const nlohmann::json& record);
  // Where an item record puts its object: "pos_x", "pos_y", "pos_z" as the objects write them, or
  // the older "pos" ([x, y, z] or {"x", "y", "z"}); zero for what is missing.
  static engine::Vec3 RecordPosition(const nlohmann::json& record);
};
