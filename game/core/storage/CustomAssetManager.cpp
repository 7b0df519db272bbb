/*
 * Saves customised objects as JSON files and rebuilds them by copying a template and applying the
 * saved data. Loading checks the name, reads and parses the file, fetches the template through
 * AssetLoader, copies it and passes the JSON to the copy. Since AssetLoader sends unknown GUIDs
 * back here, a template may itself be a customised file; rebuilding_ holds the names in progress
 * to stop such a chain from looping. The direct and the routine form share these steps but differ
 * in how they treat a copy that is not customisable.
 */
#include "game/core/storage/CustomAssetManager.h"

#include <algorithm>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/PlainJsonReader.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/ICustomizable.h"
#include "game/core/storage/ReadOperation.h"
#include "game/core/storage/StorageManager.h"

ENGINE_REGISTER_TYPE(CustomAssetManager, "CustomAssetManager");

namespace {

constexpr const char* kPrefabGuid = "PrefabGuid";

// The parsed file and its template GUID; false (logged) when the text is no object with one.
bool ParseCustomFile(engine::Log& log, std::string_view guid, const std::string& text, nlohmann::json& node,
                     std::string& prefabGuid) {
  node = engine::ParseJson(text);
  if (!node.is_object()) {
    log.Errorf("Customised asset \"{}\" is not a JSON object; skipped", guid);
    return false;
  }
  auto it = node.find(kPrefabGuid);
  // A missing key and a value that is not a string both become "", so the single check below
  // covers them.
  prefabGuid = it != node.end() && it->is_string() ? it->get<std::string>() : "";
  if (prefabGuid.empty()) log.Errorf("Customised asset \"{}\" names no \"{}\"; skipped", guid, kPrefabGuid);
  return !prefabGuid.empty();
}

// Logs and refuses a name outside the customised folders.
bool CheckName(engine::Log& log, std::string_view guid) {
  if (CustomAssetManager::IsCustomizedName(guid)) return true;
  log.Errorf("Customised asset \"{}\" is no file under \"CharacterBehaviour/\" or \"BodyWear/\"; skipped", guid);
  return false;
}

}  // namespace

bool CustomAssetManager::IsCustomizedName(std::string_view name) {
  // Stays empty when neither folder matches, which the next check refuses together with a bare
  // "BodyWear/".
  std::string_view rest;
  for (std::string_view folder : {std::string_view("CharacterBehaviour/"), std::string_view("BodyWear/")})
    if (name.starts_with(folder)) rest = name.substr(folder.size());
  // Backslashes and colons are refused because some platforms read them as separators or drive
  // prefixes, which the split on "/" would miss.
  if (rest.empty() || rest.find('\\') != std::string_view::npos || rest.find(':') != std::string_view::npos) return false;
  while (true) {
    const size_t slash = rest.find('/');
    // Without a further slash this takes the whole remainder. "BodyWear/a/b" checks "a", then "b",
    // and passes; "BodyWear/a/" ends on an empty part and "BodyWear/../b" on "..", so both fail.
    const std::string_view part = rest.substr(0, slash);
    if (part.empty() || part == "." || part == "..") return false;
    if (slash == std::string_view::npos) return true;
    rest = rest.substr(slash + 1);
  }
}

CustomAssetManager* CustomAssetManager::Instance() { return engine::ServiceSlot<CustomAssetManager>::Get(); }

void CustomAssetManager::OnCreate() {
  if (CustomAssetManager* existing = Instance(); existing && existing != this) {
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<CustomAssetManager>::Set(this);
}

void CustomAssetManager::OnDestroy() {
  // A second manager that destroys itself must leave the first one's slot alone.
  if (Instance() == this) engine::ServiceSlot<CustomAssetManager>::Clear();
}

bool CustomAssetManager::SaveCustomizable(ICustomizable* customizable) {
  if (!customizable) return false;
  std::string templateGuid, customizedGuid;
  nlohmann::json data;
  customizable->GetCustomizableData(templateGuid, customizedGuid, data);
  // Null means no data to keep; the file is still written, holding just the template GUID.
  if (data.is_null()) data = nlohmann::json::object();
  if (!data.is_object()) {
    GetWorld().GetLog().Errorf("Customised asset \"{}\": its data is no JSON object; only \"{}\" is kept",
                               customizedGuid, kPrefabGuid);
    // The key set below needs an object: indexing a JSON array or string by key would throw.
    data = nlohmann::json::object();
  }
  // Set after the object has filled in its data, so this value replaces any "PrefabGuid" already
  // there.
  data[kPrefabGuid] = templateGuid;
  if (!CheckName(GetWorld().GetLog(), customizedGuid)) return false;
  return StorageManager::Write(customizedGuid, data.dump());
}

bool CustomAssetManager::DestroyCustomizable(std::string_view customizedGuid) {
  if (!CheckName(GetWorld().GetLog(), customizedGuid)) return false;
  return StorageManager::Delete(customizedGuid);
}

engine::Object* CustomAssetManager::LoadTemplate(const std::string& guid, const std::string& prefabGuid,
                                                 AssetPick pick) {
  AssetLoader* loader = AssetLoader::Instance();
  if (!loader) return nullptr;
  // If "BodyWear/a" names "BodyWear/b" and that names "BodyWear/a", the second call finds
  // "BodyWear/a" in the list and stops. A file naming itself needs the separate comparison,
  // because its own name is not pushed yet.
  if (std::find(rebuilding_.begin(), rebuilding_.end(), prefabGuid) != rebuilding_.end() || prefabGuid == guid) {
    GetWorld().GetLog().Errorf("Customised asset \"{}\" leads back to \"{}\"; skipped", guid, prefabGuid);
    return nullptr;
  }
  // Pushed just around the lookup, so the list works as a stack of the files being rebuilt in
  // nested calls.
  rebuilding_.push_back(guid);
  engine::Object* found = loader->LoadObjectByGUID(prefabGuid, pick);
  rebuilding_.pop_back();
  return found;
}

engine::Object* CustomAssetManager::MakeCopy(engine::Object& original) {
  // The pick may have turned the template into a component, so both kinds are tried; an asset such
  // as a sprite matches neither and is refused.
  if (auto* object = dynamic_cast<engine::SceneObject*>(&original)) return GetWorld().Instantiate(*object);
  if (auto* component = dynamic_cast<engine::Component*>(&original)) return GetWorld().Instantiate(*component);
  GetWorld().GetLog().Errorf("Customised asset: its template is no scene object and cannot be copied");
  return nullptr;
}

engine::Object* CustomAssetManager::LoadCustomObject(std::string_view guid, AssetPick pick) {
  if (!CheckName(GetWorld().GetLog(), guid)) return nullptr;
  auto text = StorageManager::ReadNow(guid, std::nullopt);
  // An absent or empty file gives nullptr without an error being logged here.
  if (!text || text->empty()) return nullptr;
  engine::Log& log = GetWorld().GetLog();
  log.Info(*text);
  nlohmann::json node;
  std::string prefabGuid;
  if (!ParseCustomFile(log, guid, *text, node, prefabGuid)) return nullptr;
  engine::Object* original = LoadTemplate(std::string(guid), prefabGuid, pick);
  if (!original) return nullptr;
  engine::Object* copy = MakeCopy(*original);
  if (!copy) return nullptr;
  // The cast is made on the copy, as the saved data must go to the new object and leave the shared
  // template unchanged.
  auto* customizable = dynamic_cast<ICustomizable*>(copy);
  if (!customizable) {
    // Nobody would own the copy: it goes again.
    log.Errorf("Customised asset \"{}\": its template \"{}\" is not customisable", guid, prefabGuid);
    GetWorld().Destroy(engine::OwnerOf(copy));
    return nullptr;
  }
  customizable->SetCustomizableData(std::string(guid), node);
  return copy;
}

// The name and the callback are taken by value so that the routine's frame owns them across the
// wait.
engine::Routine CustomAssetManager::LoadCustomObjectRoutine(std::string guid, AssetPick pick,
                                                            std::function<void(engine::Object*)> done) {
  if (!CheckName(GetWorld().GetLog(), guid)) {
    // The callback also runs on failure, so a caller waiting for it learns that there is no
    // object.
    if (done) done(nullptr);
    co_return;
  }
  // The local shared pointer keeps the operation alive, so its data can still be read after the
  // wait.
  std::shared_ptr<ReadOperation> operation = StorageManager::Read(guid, std::nullopt);
  co_await operation->Read();
  engine::Object* copy = nullptr;
  nlohmann::json node;
  std::string prefabGuid;
  if (operation->data && !operation->data->empty() &&
      ParseCustomFile(GetWorld().GetLog(), guid, *operation->data, node, prefabGuid)) {
    // Nothing from here on suspends, so rebuilding_ is filled and emptied within one step and
    // routines running side by side do not see each other's names.
    if (engine::Object* original = LoadTemplate(guid, prefabGuid, pick)) {
      copy = MakeCopy(*original);
      // Unlike the direct form, a copy that is not customisable is kept and handed over without
      // the saved data. A null copy fails the cast and reaches the callback as nullptr.
      if (auto* customizable = dynamic_cast<ICustomizable*>(copy)) customizable->SetCustomizableData(guid, node);
    }
  }
  if (done) done(copy);
}
