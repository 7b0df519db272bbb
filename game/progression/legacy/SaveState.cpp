/*
 * Stores the objects of a template scene as one JSON text per slot in the preferences, and
 * rebuilds them when the scene starts. Globals carries the slot and template numbers in from the
 * menu buttons, so they must be set before this scene opens. Saving gathers the slot's objects and
 * asks each for its record; loading reads the record, makes a copy of an asset for each item, lets
 * it restore itself and then releases the copies in order. The static readers also serve callers
 * that have no SaveState at hand, such as the load button.
 */
#include "game/progression/legacy/SaveState.h"

#include <algorithm>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Preferences.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/legacy/Globals.h"

namespace {

using Core::Entities::IObject;

// A number of a record: a JSON number, or number text as the objects write it.
std::optional<float> ReadNumber(const nlohmann::json& value) {
  if (value.is_number()) return value.get<float>();
  if (!value.is_string()) return std::nullopt;
  // std::stof throws on text that is no number or is out of range, and stops quietly at trailing
  // characters. Comparing used with the length rejects the latter: "1.5x" uses 3 of 4 characters
  // and gives no number.
  try {
    size_t used = 0;
    const std::string text = value.get<std::string>();
    float number = std::stof(text, &used);
    if (used == text.size()) return number;
  } catch (const std::exception&) {
  }
  return std::nullopt;
}

// A missing or unreadable coordinate counts as 0, so one bad value does not lose the item.
float Coordinate(const nlohmann::json& record, const char* key) {
  auto it = record.find(key);
  return it == record.end() ? 0.0f : ReadNumber(*it).value_or(0.0f);
}

void Collect(engine::SceneObject& object, std::vector<IObject*>& out) {
  IObject* entity = object.GetComponent<IObject>();
  // The character palette keeps its own record; it and what it holds are no slot items.
  if (entity && entity->id == Core::ID::CHARACTER_PALETTE) return;
  if (entity)
    if (std::find(out.begin(), out.end(), entity) == out.end()) out.push_back(entity);
  // Goes on below an entity as well, so nested entities are listed after their parent.
  for (const auto& child : object.Children()) Collect(*child, out);
}

// The slot's objects under the scene object; what a container holds is saved with the container.
std::vector<IObject*> SlotObjects(engine::SceneObject& scene) {
  std::vector<IObject*> objects;
  for (const auto& child : scene.Children()) Collect(*child, objects);
  // Collect also lists what lies inside containers; an object whose direct parent is named
  // "Contents" is dropped here, or it would be saved twice, once alone and once with its
  // container.
  std::erase_if(objects, [](IObject* object) {
    engine::SceneObject* parent = object->Owner().Parent();
    return parent && parent->Name() == "Contents";
  });
  return objects;
}

}  // namespace

void SaveState::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, scene); }

void SaveState::OnStart() { LoadAll(); }

bool SaveState::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "SaveAll") {
    SaveAll();
  } else if (name == "ChangeLevel") {
    ChangeLevel(arg.text);
  } else {
    return false;
  }
  return true;
}

std::string SaveState::SlotKey(int slot) { return fmt::format("{}{}", SLOT_KEY, slot); }

bool SaveState::IsSlotSaved(int slot) {
  engine::World* world = engine::World::Current();
  return world && world->Prefs().HasKey(SlotKey(slot));
}

// The result is an object with an "items" array in every case, which lets LoadAll index it without
// a check.
nlohmann::json SaveState::ReadSlot(int slot) {
  nlohmann::json empty = {{"items", nlohmann::json::array()}};
  engine::World* world = engine::World::Current();
  if (!world || !IsSlotSaved(slot)) return empty;
  const std::string text = world->Prefs().GetString(SlotKey(slot), "");
  // With exceptions turned off, broken text yields a discarded value, which is not an object and
  // so falls into the error branch below.
  nlohmann::json record = nlohmann::json::parse(text, nullptr, false);
  if (!record.is_object() || (record.contains("items") && !record["items"].is_array())) {
    world->GetLog().Errorf("The slot record \"{}\" cannot be read; the slot opens empty", SlotKey(slot));
    return empty;
  }
  if (!record.contains("items")) record["items"] = nlohmann::json::array();
  return record;
}

// Expects the form SaveAll writes, an array whose first element is the number: "template": [2]
// gives 2.
std::optional<int> SaveState::TemplateOf(const nlohmann::json& record) {
  auto it = record.find("template");
  if (it == record.end() || !it->is_array() || it->empty() || !(*it)[0].is_number_integer()) return std::nullopt;
  const int number = (*it)[0].get<int>();
  // Also turns away -1, the value Globals holds while no template is chosen.
  if (number < 0 || number >= SLOT_COUNT) return std::nullopt;
  return number;
}

// Accepts three layouts: separate pos_x, pos_y and pos_z keys, a "pos" array, or a "pos" object
// with x, y and z. The separate keys win as soon as one of them is present, and anything else
// gives the origin.
engine::Vec3 SaveState::RecordPosition(const nlohmann::json& record) {
  if (!record.is_object()) return {};
  if (record.contains("pos_x") || record.contains("pos_y") || record.contains("pos_z"))
    return {Coordinate(record, "pos_x"), Coordinate(record, "pos_y"), Coordinate(record, "pos_z")};
  auto it = record.find("pos");
  if (it == record.end()) return {};
  if (it->is_array()) {
    engine::Vec3 p;
    float* parts[] = {&p.x, &p.y, &p.z};
    // A short array leaves the remaining parts at their defaults, and elements past the third are
    // ignored.
    for (size_t i = 0; i < 3 && i < it->size(); ++i) *parts[i] = ReadNumber((*it)[i]).value_or(0.0f);
    return p;
  }
  if (it->is_object()) return {Coordinate(*it, "x"), Coordinate(*it, "y"), Coordinate(*it, "z")};
  return {};
}

void SaveState::SaveAll() {
  Globals* globals = Globals::Of();
  if (!globals || globals->slotNumber < 0) {
    GetWorld().GetLog().Warning("No slot is chosen; nothing is saved");
    return;
  }
  nlohmann::ordered_json items = nlohmann::ordered_json::array();
  if (scene) {
    for (IObject* object : SlotObjects(*scene)) {
      nlohmann::ordered_json record = object->ToJSON(nlohmann::ordered_json::object());
      // An object that returns null or an empty record has nothing to save and leaves no entry.
      if (!record.is_null() && !record.empty()) items.push_back(std::move(record));
    }
  }
  nlohmann::ordered_json data;
  // Wrapped in an array because TemplateOf reads the number from element 0.
  data["template"] = nlohmann::ordered_json::array({globals->TemplateSlotNumber});
  data["items"] = std::move(items);
  json_Simple = data.dump();
  GetWorld().Prefs().SetString(SlotKey(globals->slotNumber), json_Simple);
  GetWorld().Prefs().Save();
  GetWorld().GetLog().Info("----------Save Complete-------------- ");
}

// The scene's own objects are listed before the first copy is made, so a copy can replace only an
// original and never another copy. Releasing waits until all items are built, because the order
// depends on the whole set.
void SaveState::LoadAll() {
  Globals* globals = Globals::Of();
  if (!globals || globals->slotNumber < 0 || !scene) return;
  const nlohmann::json record = ReadSlot(globals->slotNumber);
  // The template scene's own objects: a rebuilt item takes the place of one of the same name, so a
  // saved object shows once, where it was saved.
  std::vector<IObject*> own = SlotObjects(*scene);
  std::vector<IObject*> loaded;
  for (const nlohmann::json& item : record["items"]) {
    const std::string name = item.is_object() ? item.value("name", std::string{}) : std::string{};
    // The saved name doubles as the asset path: "Ball" is looked up as "Load/Ball".
    auto* templ = name.empty() ? nullptr : GetWorld().GetContent().FindAsset<engine::SceneObject>("Load/" + name);
    if (!templ) {
      GetWorld().GetLog().Warningf("The slot item \"{}\" has no object to rebuild from; skipped", name);
      continue;
    }
    engine::SceneObject* copy = GetWorld().Instantiate(*templ, scene.Get(), RecordPosition(item), engine::Quat{});
    IObject* object = copy ? copy->GetComponent<IObject>() : nullptr;
    if (!object) continue;
    // The item's own state goes in after placement, so FromJSON has the last word over the
    // position given to Instantiate.
    object->FromJSON(item);
    // Cuts a suffix such as "(Clone)", so "Ball(Clone)" becomes "Ball" and can match an original
    // below. Without a bracket, find returns npos and the whole name stays.
    copy->SetName(copy->Name().substr(0, copy->Name().find('(')));
    auto same = std::find_if(own.begin(), own.end(), [&](IObject* o) { return o->Owner().Name() == copy->Name(); });
    if (same != own.end()) {
      GetWorld().Destroy(&(*same)->Owner());
      // Each original is used up by one item: with two saved "Ball" items and one original, the
      // first replaces it and the second is simply added.
      own.erase(same);
    }
    // Takes the copy together with the entities nested in it; unlike SlotObjects, this keeps those
    // under "Contents", so they are released too.
    Collect(*copy, loaded);
  }
  // Objects that compare equal keep the order in which they were collected, which a plain sort
  // would not promise.
  std::stable_sort(loaded.begin(), loaded.end(), [](IObject* a, IObject* b) { return a->CompareTo(*b) < 0; });
  for (IObject* object : loaded) object->OnReleased();
  GetWorld().GetLog().Info("----------Load Complete--------------");
}

void SaveState::ChangeLevel(const std::string& sceneName) {
  // Saving comes first, while this scene's objects still exist to be recorded; with no slot chosen
  // it only warns, and the load goes ahead.
  SaveAll();
  GameManager_2::LoadScene(sceneName, NewSceneConfig());
}

ENGINE_REGISTER_TYPE(SaveState, "SaveState");
