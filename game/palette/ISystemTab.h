#pragma once

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"

namespace Core::Systems {
class InteractiveSystem;
}

namespace Core::Systems::Palette {

class CharacterDatabase;
class PaletteObject;

// One scene's placement of palette characters: {preferred GUID: scene state}. Every tab of the run
// lives in one map keyed by scene id, read from and written to "SystemTabs.json"; the tab "Portal"
// also carries the objects a lift brings along ("Objects").
class ISystemTab {
 public:
  static constexpr const char* SYSTEM_TABS_FILE = "SystemTabs.json";
  static constexpr const char* PORTAL_TAB = "Portal";

  std::string sceneId;
  nlohmann::json characters = nlohmann::json::object();
  nlohmann::json portalObj = nlohmann::json::object();
  engine::Ref<Core::Systems::InteractiveSystem> hub;

  // Rebuilds the map from the file (default "{}"); an unreadable file reads as empty.
  static engine::Routine Init();
  // Rebuilds the map from the file read at once; without a file the map stays empty.
  static void Reset();
  // The tab of the id, made empty and added when missing; an empty id gives a new tab not added.
  static std::shared_ptr<ISystemTab> GetSystemTab(const std::string& sceneId);
  // The tab of the hub's scene, remembering the hub.
  static std::shared_ptr<ISystemTab> GetSystemTab(Core::Systems::InteractiveSystem* hub);
  // Puts the object in the tab and takes it out of the first other tab that held it.
  static void AddObjectTo(PaletteObject* object, ISystemTab* tab);
  static void RemoveObjectFrom(PaletteObject* object, ISystemTab* tab);
  // Writes every tab to the file, whole.
  static void SaveAll();

  // Where a character whose scene state holds no position stands: in the middle of the hub's view,
  // its bottom on the main ground (without a main ground at the hub's height; without a hub, with
  // no floor to stand on, at the origin).
  static engine::Vec3 DefaultSpot(Core::Systems::InteractiveSystem* hub, PaletteObject& character);

  // Records the object's scene state in this tab; a traveller still on its way (held by the
  // "Portal" tab and not by this one) keeps it in the "Portal" tab.
  void SaveObjectData(PaletteObject* object);
  // Brings every character of the tab into the hub's scene through the database and places it;
  // gives the characters placed.
  std::vector<PaletteObject*> ApplyPlacement(CharacterDatabase* database);

 private:
  static void Rebuild(const std::string& text);
  // When the hub's first travel object is a lift or a teleporter, it gets what the "Portal" tab
  // carries: the lift's objects, then every traveller that resolves, each added to placed.
  static void HandOverTravellers(Core::Systems::InteractiveSystem& owner, CharacterDatabase& database,
                                 std::vector<PaletteObject*>& placed);
};

}  // namespace Core::Systems::Palette
