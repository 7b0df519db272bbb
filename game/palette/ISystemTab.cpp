/*
 * Tracks which palette character stands in which scene and carries that between memory and a JSON
 * file. Init or Reset fills the world's map, GetSystemTab hands out its tabs, and changes to them
 * stay in memory until SaveAll. ApplyPlacement turns a tab back into characters: it resolves GUIDs
 * through the database, places them, and then lets a lift or teleporter bring out the travellers
 * of the "Portal" tab.
 */
#include "game/palette/ISystemTab.h"

#include <map>

#include "engine/core/EngineSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/PaletteFile.h"
#include "game/palette/PaletteObject.h"
#include "game/palette/travel/IOLift.h"
#include "game/palette/travel/TelePorter.h"

namespace Core::Systems::Palette {

namespace {

// The tabs of the run; one world's, so a new world starts without them.
class SystemTabMap : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;
  // Shared ownership keeps a tab valid for whoever holds it after the map is cleared. Such a tab
  // is no longer in the map, so SaveAll does not write it; fetch it again after a rebuild.
  std::map<std::string, std::shared_ptr<ISystemTab>> tabs;
};

// Null when no world is current; callers then treat the run as having no tabs.
std::map<std::string, std::shared_ptr<ISystemTab>>* Tabs() {
  engine::World* world = engine::World::Current();
  return world ? &world->System<SystemTabMap>().tabs : nullptr;
}

// Also replaces values of the wrong type: "characters": [] gives {}, so later code can index the
// result by GUID.
nlohmann::json ObjectOrEmpty(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_object() ? *it : nlohmann::json::object();
}

}  // namespace

engine::Routine ISystemTab::Init() {
  auto read = StorageManager::Read(SYSTEM_TABS_FILE, std::string("{}"));
  // The map keeps its earlier content until the read has finished, so tabs should be fetched only
  // after this routine ends.
  co_await read->Read();
  Rebuild(read->data.value_or("{}"));
}

void ISystemTab::Reset() {
  auto* tabs = Tabs();
  if (tabs) tabs->clear();
  if (!StorageManager::IsFileExist(SYSTEM_TABS_FILE)) return;
  Rebuild(StorageManager::ReadNow(SYSTEM_TABS_FILE, "{}"));
}

void ISystemTab::Rebuild(const std::string& text) {
  nlohmann::json all = ParsePaletteFile(SYSTEM_TABS_FILE, text);
  auto* tabs = Tabs();
  if (!tabs) return;
  tabs->clear();
  // A character stands in one place: a damaged file that names it in two tabs keeps the first.
  std::map<std::string, std::string> placedIn;
  for (auto& [id, node] : all.items()) {
    auto tab = std::make_shared<ISystemTab>();
    tab->sceneId = id;
    tab->characters = ObjectOrEmpty(node, "characters");
    tab->portalObj = ObjectOrEmpty(node, "Objects");
    for (auto it = tab->characters.begin(); it != tab->characters.end();) {
      // Scene ids come in key order, not file order. If "A" and "B" both list g1, the emplace for
      // "B" fails, first->second is "A", and g1 is erased from "B". erase gives the next entry, so
      // only the kept branch advances the iterator.
      auto [first, added] = placedIn.emplace(it.key(), id);
      if (added) {
        ++it;
        continue;
      }
      if (engine::World* world = engine::World::Current())
        world->GetLog().Warningf("\"{}\": {} stands in \"{}\" already; dropped from \"{}\"", SYSTEM_TABS_FILE,
                                 it.key(), first->second, id);
      it = tab->characters.erase(it);
    }
    (*tabs)[id] = tab;
  }
}

std::shared_ptr<ISystemTab> ISystemTab::GetSystemTab(const std::string& sceneId) {
  auto* tabs = Tabs();
  if (sceneId.empty() || !tabs) return std::make_shared<ISystemTab>();
  // Indexing adds a null pointer for an unknown id, which is filled at once so that later lookups
  // share the same tab.
  auto& tab = (*tabs)[sceneId];
  if (!tab) {
    tab = std::make_shared<ISystemTab>();
    tab->sceneId = sceneId;
  }
  return tab;
}

std::shared_ptr<ISystemTab> ISystemTab::GetSystemTab(Core::Systems::InteractiveSystem* hub) {
  std::shared_ptr<ISystemTab> tab = GetSystemTab(hub && hub->sceneId ? *hub->sceneId : std::string());
  // The tab is shared by scene id, so the latest hub replaces the earlier one; ApplyPlacement
  // brings characters to this hub.
  tab->hub = hub;
  return tab;
}

void ISystemTab::AddObjectTo(PaletteObject* object, ISystemTab* tab) {
  if (!tab || !object) return;
  const std::string guid = object->PreferredGuid();
  // Starts with an empty state and discards one already held here; SaveObjectData fills it later.
  tab->characters[guid] = nlohmann::json::object();
  auto* tabs = Tabs();
  if (!tabs) return;
  for (auto& [id, other] : *tabs) {
    if (!other || other.get() == tab || !other->characters.contains(guid)) continue;
    other->characters.erase(guid);
    if (engine::World* world = engine::World::Current())
      world->GetLog().Info("Removed character " + object->Owner().Name() + " from " + id);
    // Stopping at the first hit relies on at most one other tab holding the GUID.
    return;
  }
}

void ISystemTab::RemoveObjectFrom(PaletteObject* object, ISystemTab* tab) {
  if (!tab || !object) return;
  tab->characters.erase(object->PreferredGuid());
}

void ISystemTab::SaveAll() {
  nlohmann::json all = nlohmann::json::object();
  if (auto* tabs = Tabs()) {
    for (auto& [id, tab] : *tabs) {
      if (!tab) continue;
      nlohmann::json node = {{"characters", tab->characters}};
      // Only the "Portal" tab's objects are written; portalObj set on another tab is lost on
      // saving.
      if (id == PORTAL_TAB) node["Objects"] = tab->portalObj;
      all[id] = std::move(node);
    }
  }
  StorageManager::Write(SYSTEM_TABS_FILE, all.dump());
}

// Each axis has its own fallback. With the camera at x 4 and the ground's top at -3, the character
// gets x 4 and the y that puts its bottom at -3. Without a main ground it keeps its own z.
engine::Vec3 ISystemTab::DefaultSpot(Core::Systems::InteractiveSystem* hub, PaletteObject& character) {
  if (!hub) return {};
  engine::Vec3 spot = character.transform().Position();
  engine::Camera* camera = hub->Camera.Get();
  spot.x = camera ? camera->transform().Position().x : hub->transform().Position().x;
  if (Core::Entities::IEMainGround* ground = hub->mainGround.Get()) {
    spot.y = character.PositionAfterSettingBottom(ground->Top()).y;
    spot.z = ground->transform().Position().z;
  } else {
    spot.y = hub->transform().Position().y;
  }
  return spot;
}

void ISystemTab::SaveObjectData(PaletteObject* object) {
  if (!object) return;
  const std::string guid = object->PreferredGuid();
  // A traveller that has not stepped out of its lift or teleporter yet is still on its way: its
  // state stays in the "Portal" tab, so that it stands in one place only.
  if (sceneId != PORTAL_TAB && !characters.contains(guid))
    if (auto* tabs = Tabs())
      if (auto travel = tabs->find(PORTAL_TAB); travel != tabs->end() && travel->second &&
                                                travel->second->characters.contains(guid)) {
        // The state is taken for the travel tab, not for this one, because that is where it is
        // stored.
        travel->second->characters[guid] = object->GetSceneStateData(travel->second.get());
        return;
      }
  characters[guid] = object->GetSceneStateData(this);
}

std::vector<PaletteObject*> ISystemTab::ApplyPlacement(CharacterDatabase* database) {
  std::vector<PaletteObject*> placed;
  if (!database) return placed;
  Core::Systems::InteractiveSystem* owner = hub.Get();
  // Copied first: placing a character may change the tabs.
  const nlohmann::json entries = characters;
  for (auto& [guid, state] : entries.items()) {
    PaletteObject* character = database->GetCharacterByGuid(guid);
    // An unresolved GUID is skipped, but its entry stays in the tab and is saved again.
    if (!character) continue;
    // Parent, system and activation come before PlaceInsideScene, so the character already belongs
    // to the scene when its state is applied. Without a hub it is still placed, but keeps its
    // parent and gets a null system.
    if (owner) character->Owner().SetParent(&owner->Owner());
    character->SetISystem(owner);
    character->Owner().SetActive(true);
    character->PlaceInsideScene(state);
    placed.push_back(character);
  }
  if (owner) HandOverTravellers(*owner, *database, placed);
  return placed;
}

void ISystemTab::HandOverTravellers(Core::Systems::InteractiveSystem& owner, CharacterDatabase& database,
                                    std::vector<PaletteObject*>& placed) {
  using Core::Systems::TelePort::Portal;
  auto* tabs = Tabs();
  if (!tabs) return;
  auto found = tabs->find(PORTAL_TAB);
  if (found == tabs->end() || !found->second) return;
  std::vector<Portal*> portals = owner.Owner().GetComponentsInChildren<Portal>(false);
  // Only the first active portal counts, even if a lift comes later in the list. A null portal
  // fails both casts below and returns there too.
  Portal* portal = portals.empty() ? nullptr : portals.front();
  if (!dynamic_cast<Core::Systems::TelePort::IOLift*>(portal) && !dynamic_cast<Core::Systems::TelePort::TelePorter*>(portal))
    return;
  const ISystemTab& travel = *found->second;
  // Copied first: what the lift takes aboard rewrites the tab's "Objects".
  const nlohmann::json objects = travel.portalObj;
  // The objects go in before the first traveller steps out. An empty object is passed on as well;
  // only null is skipped.
  if (!objects.is_null()) portal->objFromJSon(objects);
  // Copied first: a traveller stepping out moves between tabs.
  const nlohmann::json travellers = travel.characters;
  for (auto& [guid, state] : travellers.items()) {
    PaletteObject* character = database.GetCharacterByGuid(guid);
    if (!character) continue;
    character->Owner().SetParent(&owner.Owner());
    character->SetISystem(&owner);
    character->Owner().SetActive(true);
    // The portal receives the saved state in place of a PlaceInsideScene call, so bringing the
    // traveller out is left to it.
    portal->PortalOut(character, state);
    placed.push_back(character);
  }
}

}  // namespace Core::Systems::Palette
