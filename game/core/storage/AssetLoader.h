#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/storage/AssetPick.h"
#include "game/core/storage/DataAssetWithPreBuild.h"
#include "game/core/storage/WorldAssetManager.h"

namespace engine {
class AssetBundle;
}

// The asset resolver: finds every template, sprite, sound and data asset by GUID, name or path in
// the asset bundles it has registered, through their catalogues. One for the whole run, reached
// through Instance(); a second resolver destroys its own scene object.
//
// Lookups by GUID or name take catalogues in load order and records in catalogue order; the first
// match wins. Each catalogue keeps an index in that order, so a lookup costs one hash probe per
// catalogue, and catalogues appended while bundles load join the order at its end.
class AssetLoader : public engine::Component {
 public:
  // Content fields (keys as named):
  std::vector<std::string> requiredAssetBundles;  // bundle files to load on Init, in order
  engine::Ref<DataAssetWithPreBuild> mergerAsset;  // the merge table (a MergerAsset); none: nothing merges

  // Run-time state:
  std::vector<engine::Ref<WorldAssetManager>> managers;  // in the order their bundles loaded
  // Every registered bundle under its name, in registration order.
  std::vector<std::pair<std::string, engine::AssetBundle*>> loadedAssetBundles;

  static AssetLoader* Instance();

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnDestroy() override;

  // Takes the instance when there is none, forgets catalogues and bundles, registers the bundles
  // already loaded and starts loading requiredAssetBundles (from the next frame on).
  void Init();
  engine::Routine LoadAssetBundles(std::vector<std::string> names);

  // The path of the first catalogue record whose field attributeName equals attributeValue.
  std::optional<std::string> GetPath(std::string_view attributeValue, std::string_view attributeName) const;

  // T: an asset type (sprite, clip, data asset...), engine::SceneObject for a template itself, or a
  // component type (or interface) for that component of a template.
  template <class T>
  T* LoadAssetByGUID(std::string_view guid) {
    return dynamic_cast<T*>(LoadObjectByGUID(guid, &PickAs<T>));
  }
  // The default for "" and "none", and when the GUID gives nothing of kind T.
  template <class T>
  T* LoadAssetByGUID(std::string_view guid, T* defaultAsset) {
    if (guid.empty() || guid == "none") return defaultAsset;
    T* found = LoadAssetByGUID<T>(guid);
    return found ? found : defaultAsset;
  }
  template <class T>
  T* LoadAssetByName(std::string_view assetName) {
    const std::string* path = FindPath(assetName, "name");
    return path ? LoadAssetByPath<T>(*path) : nullptr;
  }
  template <class T>
  T* LoadAssetByPath(std::string_view path) {
    return dynamic_cast<T*>(PickAs<T>(LoadObjectFromPath(path)));
  }
  // The raw bundle lookup: the asset under path in the first registered bundle holding it.
  template <class T>
  T* LoadAssetFromPath(std::string_view path) {
    return dynamic_cast<T*>(LoadObjectFromPath(path));
  }

  // The untyped forms behind the templates. A GUID no catalogue knows is a customised object's file
  // name: the custom asset manager rebuilds it.
  engine::Object* LoadObjectByGUID(std::string_view guid, AssetPick pick);
  engine::Object* LoadObjectFromPath(std::string_view path);

 private:
  const std::string* FindPath(std::string_view attributeValue, std::string_view attributeName) const;
  bool IsRegistered(std::string_view name) const;
  void LoadBundle(const std::string& name);
};
