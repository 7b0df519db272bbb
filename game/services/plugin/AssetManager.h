#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Routine.h"

namespace engine {
class AssetBundle;
class Object;
}  // namespace engine

namespace QuilletPlugin::Modules::AssetBundle {

// A downloader and cache of asset bundles: a bundle is loaded from "DownloadedAssetBundles" in the
// data folder when it is there, else downloaded from uri + its name (with progress in percent) and
// kept there. Bundle names come from callers and the network: only plain file names are taken, and a
// download stands as the cached file only once it came whole.
class AssetManager {
 public:
  explicit AssetManager(std::string uri);
  ~AssetManager();

  // Run-time state:
  std::string uri;                            // the base address; names are appended per request
  std::filesystem::path localStoragePath;     // data folder + "/DownloadedAssetBundles"
  engine::Event<int> downloadProgress;        // a download's progress, percent

  engine::AssetBundle* assetBundle() const { return bundle_.get(); }

  engine::Routine DownloadOrLoadAssetBundle(std::string assetBundleName);
  // The named asset of the loaded bundle, or none.
  engine::Object* LoadAsset(const std::string& assetName);
  // The asset paths of the loaded bundle; empty without one.
  std::vector<std::string> GetAssetNames() const;
  // Drops the loaded bundle and what was loaded from it.
  void UnloadAssets();
  // Loads the bundle's first scene in place of the current ones, when it is a scene bundle.
  void LoadSceneFromBundle();
  // Whether the folder holds a file of that name; makes a missing folder and answers false.
  bool IsBundlePresent(const std::string& bundleName);
  engine::Routine CheckLoadingDone();

 private:
  bool LoadFromFile(const std::string& name);

  std::unique_ptr<engine::AssetBundle> bundle_;
};

}  // namespace QuilletPlugin::Modules::AssetBundle
