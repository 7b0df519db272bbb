#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Routine.h"
#include "game/core/storage/AssetPick.h"

class ICustomizable;

// Keeps the objects the player customised (created characters, made clothes) as one JSON file each,
// named by the customised GUID relative to the writable store, and rebuilds them from their
// template. File: the object's data with "PrefabGuid" = the template GUID, compact JSON.
// One for the whole run, reached through Instance(); a second manager destroys its own scene object.
class CustomAssetManager : public engine::Component {
 public:
  static CustomAssetManager* Instance();

  void OnCreate() override;
  void OnDestroy() override;

  void Init() {}
  // Writes the object's file; false (logged) when nothing could be written. None does nothing.
  // A customised file's name: relative, under "CharacterBehaviour/" or "BodyWear/", with no empty,
  // "." or ".." part. Names come from save files, so every use checks them.
  static bool IsCustomizedName(std::string_view name);

  bool SaveCustomizable(ICustomizable* customizable);
  bool DestroyCustomizable(std::string_view customizedGuid);

  // A new copy of the saved object's template with its data applied, or nullptr.
  template <class T>
  T* LoadCustomAsset(std::string_view guid) {
    return dynamic_cast<T*>(LoadCustomObject(guid, &PickAs<T>));
  }
  template <class T>
  void LoadCustomAssetAsync(std::string guid, std::function<void(T*)> onAssetLoaded) {
    StartRoutine(LoadCustomAssetRoutine<T>(std::move(guid), std::move(onAssetLoaded)));
  }
  // Reads the file over frames; hands over the copy (applied when it is customisable) or nullptr.
  template <class T>
  engine::Routine LoadCustomAssetRoutine(std::string guid, std::function<void(T*)> onAssetLoaded) {
    return LoadCustomObjectRoutine(std::move(guid), &PickAs<T>, [onAssetLoaded](engine::Object* copy) {
      if (onAssetLoaded) onAssetLoaded(dynamic_cast<T*>(copy));
    });
  }

  // The untyped forms behind the templates.
  engine::Object* LoadCustomObject(std::string_view guid, AssetPick pick);
  engine::Routine LoadCustomObjectRoutine(std::string guid, AssetPick pick, std::function<void(engine::Object*)> done);

 private:
  // The template named by a file's "PrefabGuid", refusing a chain of files that leads back to one
  // already being rebuilt (a save file naming itself would otherwise recurse without end).
  engine::Object* LoadTemplate(const std::string& guid, const std::string& prefabGuid, AssetPick pick);
  engine::Object* MakeCopy(engine::Object& original);

  std::vector<std::string> rebuilding_;
};
