/*
 * Turns a scene's stored JSON into live objects under the hub, and those objects back into JSON.
 * InitializeCameraPosition is meant to run before Load: it leaves its parse in parsedSceneFile_,
 * which ReadSceneFile takes over if the text is still the same. Load then builds each record
 * through GenerateIObject and releases the objects in sorted order. Export gathers the records
 * through SerializeChildren and Save writes them out. Load spreads its work over frames, so
 * objects can vanish between its steps and are held through Ref.
 */
#include "game/core/interaction/RoomStore.h"

#include <algorithm>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Camera.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/util/Utilities.h"

namespace Core::Systems {

// The text is kept beside its parse as the test of whether the parse still fits the file. The
// problem is kept so that Load can report what the camera's start read silently.
struct RoomStore::ParsedSceneFile {
  std::string text;
  nlohmann::json data;
  std::string problem;
};

using Core::Entities::IEntity;
using Core::Entities::IObject;

RoomStore::RoomStore(InteractiveSystem& hub) : hub_(hub) {}

// Defined here because the unique_ptr member needs the complete ParsedSceneFile to delete it, and
// the header only declares that type.
RoomStore::~RoomStore() = default;

engine::Routine RoomStore::ReadSceneFile(std::shared_ptr<nlohmann::json> out) {
  *out = SceneFile::Default();
  const std::optional<std::string>& sceneId = hub_.sceneId;
  // A scene without an id leaves the default, an empty "items" array, in out.
  if (!sceneId || sceneId->empty()) co_return;
  std::string file = InteractiveSystem::SceneFileName(*sceneId);
  auto read = StorageManager::Read(file, std::string(SceneFile::kDefaultText));
  co_await read->Read();
  std::string problem;
  // Taken out of the member before the comparison, so a kept parse serves one read at most,
  // whether it matches or not.
  std::unique_ptr<ParsedSceneFile> parsed = std::move(parsedSceneFile_);
  // If the file changed since the camera's start, the texts differ and the new text is parsed
  // instead.
  if (parsed && read->data && parsed->text == *read->data) {
    *out = std::move(parsed->data);
    problem = std::move(parsed->problem);
  } else {
    *out = SceneFile::Parse(read->data.value_or(std::string(SceneFile::kDefaultText)), problem);
  }
  parsed.reset();
  if (problem.empty()) co_return;
  // The data is set whenever a problem is: without data the default text was parsed, and that
  // gives no problem.
  std::string kept = StorageManager::KeepCopy(file, ".unreadable", *read->data);
  hub_.GetWorld().GetLog().Warningf(
      "Scene file {}: {}; what could not be read is left out and the file is kept as {}", file, problem,
      kept.empty() ? "nothing (the copy could not be written)" : kept);
}

engine::Routine RoomStore::InitializeCameraPosition() {
  // Reads the file without reporting: Load reads it again and reports what it cannot read.
  auto data = std::make_shared<nlohmann::json>(SceneFile::Default());
  std::unique_ptr<ParsedSceneFile> parsed;
  if (hub_.sceneId && !hub_.sceneId->empty()) {
    auto read = StorageManager::Read(InteractiveSystem::SceneFileName(*hub_.sceneId),
                                     std::string(SceneFile::kDefaultText));
    co_await read->Read();
    parsed = std::make_unique<ParsedSceneFile>();
    parsed->text = read->data.value_or(std::string(SceneFile::kDefaultText));
    *data = SceneFile::Parse(parsed->text, parsed->problem);
  }
  if (Core::Entities::IOScrollingObject* scroll = hub_.ScrollingListner()) scroll->InitializeCameraPosition(*data);
  // Only after the scrolling object has used the data, since the move empties it. Without a scene
  // id nothing was parsed and nothing is kept.
  if (parsed) {
    parsed->data = std::move(*data);
    parsedSceneFile_ = std::move(parsed);
  }
}

engine::Routine RoomStore::Load(std::shared_ptr<nlohmann::json> data) {
  // Afterwards "items" is an array of objects, which the loop below relies on. The loop holds
  // references into it across frames, so the array must not be changed while Load runs.
  co_await ReadSceneFile(data);
  std::vector<engine::Ref<IObject>> rebuilt;
  std::vector<IEntity*> parts;  // one rebuilt object's entities; the list is kept for the next
  for (const nlohmann::json& record : (*data)["items"]) {
    IObject* made = GenerateIObject(record);
    if (!made) {
      hub_.GetWorld().GetLog().Info(engine::GetString(record, "guid", "") + " not found");
      continue;
    }
    // A Ref rather than the raw pointer, because the object may be destroyed during the frame wait
    // below; it then tests as null and the record is passed over.
    engine::Ref<IObject> object = made;
    made->FromJSON(record);
    co_await engine::WaitNextFrame();
    if (!object) continue;
    rebuilt.push_back(object);
    parts.clear();
    object->Owner().GetComponentsInChildren(parts);
    // Entities inside the object that already have a system keep it; the rest are given the hub.
    for (IEntity* e : parts)
      if (!e->GetISystem()) e->SetISystem(&hub_);
    co_await engine::WaitNextFrame();
  }
  std::vector<IObject*> order;
  for (auto& o : rebuilt)
    if (IObject* object = o.Get()) order.push_back(object);
  // Stable, so objects that compare equal keep their order from the file. The raw pointers hold
  // here because nothing waits between collecting and sorting them.
  std::stable_sort(order.begin(), order.end(), [](IObject* a, IObject* b) { return a->CompareTo(*b) < 0; });
  // Back to Refs for the last pass, which waits a frame after each object and may lose later ones
  // meanwhile.
  std::vector<engine::Ref<IObject>> settle(order.begin(), order.end());
  for (auto& o : settle) {
    // GenerateIObject already released each object once, before its record was applied; this
    // second call comes when all of them are loaded and sorted.
    if (IObject* object = o.Get()) object->OnReleased();
    co_await engine::WaitNextFrame();
  }
  if (GameManager_2::Existing()) {
    GameManager_2::ShowBackButton(true);
    GameManager_2::ShowUpDownButtons(true);
  }
}

IObject* RoomStore::GenerateIObject(const nlohmann::json& record) {
  engine::World& world = hub_.GetWorld();
  std::string guid = engine::GetString(record, "guid", "");
  AssetLoader* loader = AssetLoader::Instance();
  // An empty GUID or an absent loader counts as a template that was not found.
  IObject* templ = !guid.empty() && loader ? loader->LoadAssetByGUID<IObject>(guid) : nullptr;
  if (!templ) {
    world.GetLog().Info(guid + " Not found \n JSON : " + record.dump());
    return nullptr;
  }
  // A coordinate that is missing or unreadable becomes 0, so a damaged position does not cost the
  // object.
  engine::Vec3 position{SceneFile::ReadPosition(record, "pos_x", world.GetLog()),
                        SceneFile::ReadPosition(record, "pos_y", world.GetLog()),
                        SceneFile::ReadPosition(record, "pos_z", world.GetLog())};
  engine::Quat rotation = SceneFile::ReadRotation(record, world.GetLog());
  engine::SceneObject* copy = world.Instantiate(templ->Owner(), &hub_.Owner(), position, rotation);
  IObject* object = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!object) return nullptr;
  copy->SetName(templ->Owner().Name());
  // The pose and the hub are set before OnReleased, so both are in place when it runs. The
  // record's other values come later, when Load calls FromJSON.
  object->SetRecordPose(position, rotation);
  object->SetISystem(&hub_);
  object->OnReleased();
  return object;
}

nlohmann::ordered_json RoomStore::Export() {
  // The record's keys hold their slots before the items are written into it: an ordered record
  // that grows copies its values (keys are const), and with them every item. Room is kept for the
  // creator's walls too.
  nlohmann::ordered_json data = nlohmann::ordered_json::object();
  data.get_ref<nlohmann::ordered_json::object_t&>().reserve(4);
  nlohmann::ordered_json& items = data["items"] = nlohmann::ordered_json::array();
  // A placeholder that claims the slot after "items". The reserve above keeps this insertion from
  // moving the storage, which would leave the items reference dangling.
  data["cameraPosition"] = nullptr;
  SerializeChildren(hub_.transform(), items);
  engine::Camera* camera = hub_.Camera.Get();
  // Without a camera, x is written as 0.
  data["cameraPosition"] = SceneFile::WriteNumber(camera ? camera->transform().LocalPosition().x : 0.f,
                                                  "cameraPosition", hub_.GetWorld().GetLog());
  return data;
}

void RoomStore::SerializeChildren(engine::Transform& parent, nlohmann::ordered_json& array) {
  const std::vector<IObject*> objects = Utilities::GetImmediateIEntities<IObject>(parent);
  // Adds to the present size because a nested call appends to an array that may already hold
  // records.
  if (auto* records = array.get_ptr<nlohmann::ordered_json::array_t*>()) records->reserve(records->size() + objects.size());
  for (IObject* object : objects) {
    int id = object->id;
    if (id == Core::ID::CHARACTER || id == Core::ID::FOUR_LEGGED || id == Core::ID::NEW_BORN_BABY_CHARACTER) continue;
    // The group's children take its place in the order: A, group(B, C), D gives A, B, C, D. The
    // group itself is not written, so a later Load puts B and C directly under the hub.
    if (id == Core::ID::CHILDREN_SERIALIZER) {
      SerializeChildren(object->transform(), array);
      continue;
    }
    nlohmann::ordered_json record = object->ToJSON(nullptr);
    if (record.is_object()) array.push_back(std::move(record));
  }
}

void RoomStore::Save(const nlohmann::ordered_json& data) {
  if (!hub_.sceneId || hub_.sceneId->empty()) {
    hub_.GetWorld().GetLog().Warning("Scene file not written: the scene has no scene id");
    return;
  }
  StorageManager::Write(InteractiveSystem::SceneFileName(*hub_.sceneId), data.dump());
}

}  // namespace Core::Systems
