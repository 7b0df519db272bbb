/*
 * Resolves assets in two steps: a catalogue turns a GUID or name into a path, then the registered
 * bundles are searched for that path. Init resets both lists and starts a routine that loads the
 * required bundles one by one, so lookups made before it finishes see just the bundles added so
 * far. A GUID without a path goes to the custom asset manager, which may call back into this class
 * for the template.
 */
#include "game/core/storage/AssetLoader.h"

#include <exception>

#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/storage/CustomAssetManager.h"

ENGINE_REGISTER_TYPE(AssetLoader, "AssetLoader");

namespace {

// "bundles/world_home.json" -> "world_home": a bundle's catalogue is stored under its file name.
std::string FileStem(const std::string& file) {
  auto slash = file.find_last_of('/');
  std::string name = slash == std::string::npos ? file : file.substr(slash + 1);
  // The cut is at the last dot, so "a/b.c.json" gives "b.c"; a name whose sole dot comes first,
  // such as ".json", stays whole.
  auto dot = name.find_last_of('.');
  return dot == std::string::npos || dot == 0 ? name : name.substr(0, dot);
}

}  // namespace

AssetLoader* AssetLoader::Instance() { return engine::ServiceSlot<AssetLoader>::Get(); }

void AssetLoader::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, requiredAssetBundles);
  ENGINE_FIELD(v, mergerAsset);
}

void AssetLoader::OnCreate() {
  if (AssetLoader* existing = Instance(); existing && existing != this) {
    // Returning before the slot is set leaves the first resolver in place.
    GetWorld().Destroy(&Owner());
    return;
  }
  engine::ServiceSlot<AssetLoader>::Set(this);
}

void AssetLoader::OnDestroy() {
  // A duplicate being destroyed must not clear the slot that the first resolver still holds.
  if (Instance() == this) engine::ServiceSlot<AssetLoader>::Clear();
}

void AssetLoader::Init() {
  if (!Instance()) engine::ServiceSlot<AssetLoader>::Set(this);
  managers.clear();
  loadedAssetBundles.clear();
  for (const auto& bundle : GetWorld().GetContent().Bundles())
    if (!IsRegistered(bundle->Name())) loadedAssetBundles.emplace_back(bundle->Name(), bundle.get());
  StartRoutine(LoadAssetBundles(requiredAssetBundles));
}

// The names are taken by value because the routine resumes after the call that started it has
// returned.
engine::Routine AssetLoader::LoadAssetBundles(std::vector<std::string> names) {
  co_await engine::WaitNextFrame();
  for (const std::string& name : names) {
    // The try block sits inside the loop so that one bundle that throws does not stop the ones
    // after it.
    try {
      LoadBundle(name);
    } catch (const std::exception& e) {
      GetWorld().GetLog().Errorf("Loading asset bundle \"{}\" failed: {}", name, e.what());
    }
  }
}

void AssetLoader::LoadBundle(const std::string& name) {
  if (name.empty() || IsRegistered(name)) return;
  engine::Log& log = GetWorld().GetLog();
  engine::AssetBundle* bundle = GetWorld().GetContent().LoadBundle(name);
  if (!bundle) {
    log.Error("Failed to load assetbundle");
    return;
  }
  // A scene bundle stays loaded so its scenes can be opened by name; it has no catalogue.
  if (bundle->HoldsScenes()) return;
  log.Info("trying to add manager");
  if (auto* catalogue = bundle->Load<WorldAssetManager>(FileStem(bundle->File()))) {
    managers.emplace_back(catalogue);
    log.Info("manager added");
  }
  // A bundle is registered even if it has no catalogue; its assets can then still be found by
  // path.
  loadedAssetBundles.emplace_back(name, bundle);
}

bool AssetLoader::IsRegistered(std::string_view name) const {
  for (const auto& [registered, bundle] : loadedAssetBundles)
    if (registered == name) return true;
  return false;
}

const std::string* AssetLoader::FindPath(std::string_view attributeValue, std::string_view attributeName) const {
  if (attributeValue.empty() || attributeName.empty()) return nullptr;
  for (const auto& manager : managers)
    if (const WorldAssetManager* catalogue = manager.Get())
      if (const std::string* path = catalogue->FindPath(attributeValue, attributeName)) return path;
  return nullptr;
}

std::optional<std::string> AssetLoader::GetPath(std::string_view attributeValue, std::string_view attributeName) const {
  const std::string* path = FindPath(attributeValue, attributeName);
  if (!path) return std::nullopt;
  return *path;
}

engine::Object* AssetLoader::LoadObjectByGUID(std::string_view guid, AssetPick pick) {
  // A record with an empty path counts as unknown and falls through to the customised files. A
  // record with a path ends the search, even if no bundle holds it or the pick yields null.
  if (const std::string* path = FindPath(guid, "guid"); path && !path->empty()) return pick(LoadObjectFromPath(*path));
  if (CustomAssetManager* custom = CustomAssetManager::Instance()) return custom->LoadCustomObject(guid, pick);
  return nullptr;
}

engine::Object* AssetLoader::LoadObjectFromPath(std::string_view path) {
  for (const auto& [name, bundle] : loadedAssetBundles)
    if (bundle->Contains(path)) return bundle->Load(path);
  return nullptr;
}
