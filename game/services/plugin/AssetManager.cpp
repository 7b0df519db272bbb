/*
 * Gets a named bundle into memory, from the local folder if it is there and otherwise over HTTP
 * into that folder first. DownloadOrLoadAssetBundle is the way in: it checks the name, looks for
 * the file, downloads if needed and hands over to LoadFromFile. One bundle is held at a time in
 * bundle_, which the asset and scene calls read, so they give nothing until a load has succeeded.
 * A refused name or a failed download leaves an earlier bundle in place.
 */
#include "game/services/plugin/AssetManager.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/json/PlainJsonReader.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/Http.h"

namespace QuilletPlugin::Modules::AssetBundle {

namespace fs = std::filesystem;

namespace {

engine::World& World() { return *engine::World::Current(); }

// A bundle name is one plain file name: no folder part, nothing that climbs out.
bool PlainName(const std::string& name) {
  // "intro" passes, while "../intro" fails on the slash and "c:intro" on the colon. A zero
  // character is refused as well, since file calls that take C strings would stop at it and open a
  // different name.
  return !name.empty() && name != "." && name != ".." && name.find_first_of("/\\:") == std::string::npos &&
         name.find('\0') == std::string::npos;
}

}  // namespace

AssetManager::AssetManager(std::string base)
    : uri(std::move(base)), localStoragePath(World().Files().DataRoot() / "DownloadedAssetBundles") {}

// Defined here because the header only declares engine::AssetBundle, and unique_ptr needs the full
// type to delete it.
AssetManager::~AssetManager() = default;

bool AssetManager::IsBundlePresent(const std::string& bundleName) {
  // The error code keeps these calls from throwing on file system errors; a folder that can't be
  // made simply counts as holding no bundle.
  std::error_code ec;
  if (!fs::is_directory(localStoragePath, ec)) {
    fs::create_directories(localStoragePath, ec);
    return false;
  }
  for (const fs::path& file : World().Files().List(localStoragePath)) {
    const std::string name = file.filename().string();
    World().GetLog().Info("file " + name);
    if (name == bundleName) return true;
  }
  return false;
}

bool AssetManager::LoadFromFile(const std::string& name) {
  engine::World& world = World();
  const fs::path file = localStoragePath / name;
  std::optional<std::string> text = world.Files().ReadAllText(file);
  // An unreadable file becomes a null value and so meets the same refusal as text that parses to
  // something other than an object.
  nlohmann::json data = text ? engine::ParseJson(*text) : nlohmann::json();
  if (!data.is_object()) {
    world.GetLog().Errorf("Asset bundle {} is no bundle; not loaded", name);
    return false;
  }
  // The new bundle is built before the assignment frees the old one, so for a moment both exist.
  bundle_ = std::make_unique<engine::AssetBundle>(world, name, file.generic_string(), std::move(data));
  world.GetLog().Info("assetBundle " + name);
  return true;
}

// The name is taken by value because the routine runs on after its caller has returned; a
// reference could dangle after the first wait. The manager itself must outlive the routine, which
// uses its members after each wait.
engine::Routine AssetManager::DownloadOrLoadAssetBundle(std::string assetBundleName) {
  engine::World& world = World();
  if (!PlainName(assetBundleName)) {
    world.GetLog().Errorf("Asset bundle name \"{}\" refused: not a plain file name", assetBundleName);
    co_return;
  }
  world.GetLog().Info("bundle path " + (localStoragePath / assetBundleName).generic_string());
  if (IsBundlePresent(assetBundleName)) {
    LoadFromFile(assetBundleName);
    co_await engine::WaitNextFrame();
    co_return;
  }
  // Each request asks base + name; the base itself stays as it was given.
  struct Pending {
    bool done = false;
    engine::HttpResponse response;
  };
  // Shared with the callbacks, so an answer that comes after the routine has been dropped still
  // writes to live memory.
  auto pending = std::make_shared<Pending>();
  auto progress = std::make_shared<int>(0);
  // The two strings are joined with nothing between them, so the base must bring its own
  // separator: "files/" and "intro" give "files/intro", but "files" would give "filesintro".
  world.System<engine::Http>().Download(
      uri + assetBundleName, localStoragePath / assetBundleName, [progress](int percent) { *progress = percent; },
      [pending](engine::HttpResponse r) {
        pending->response = std::move(r);
        pending->done = true;
      });
  while (!pending->done) {
    // Sent once a frame from the routine, so listeners may get the same percentage many times
    // over.
    if (!downloadProgress.Empty()) downloadProgress.Invoke(*progress);
    co_await engine::WaitNextFrame();
  }
  if (!pending->response.Ok()) {
    world.GetLog().Warningf("Asset bundle {} not downloaded: {}", assetBundleName, pending->response.error);
    co_return;
  }
  // The loop can end before the last percentage was passed on, so the full value is sent here; a
  // failed download never gets this far.
  if (!downloadProgress.Empty()) downloadProgress.Invoke(100);
  if (IsBundlePresent(assetBundleName)) {
    LoadFromFile(assetBundleName);
    co_await engine::WaitNextFrame();
  }
}

engine::Object* AssetManager::LoadAsset(const std::string& assetName) {
  return bundle_ ? bundle_->Load(assetName) : nullptr;
}

std::vector<std::string> AssetManager::GetAssetNames() const {
  return bundle_ ? bundle_->AssetPaths() : std::vector<std::string>{};
}

void AssetManager::UnloadAssets() { bundle_.reset(); }

void AssetManager::LoadSceneFromBundle() {
  if (!bundle_) return;
  engine::World& world = World();
  world.GetLog().Infof("isStreamedSceneAssetBundle {}", bundle_->HoldsScenes());
  if (!bundle_->HoldsScenes()) return;
  // front() needs a non-empty list, which is why the HoldsScenes test has to come first.
  const std::string& scene = bundle_->SceneNames().front();
  if (!world.GetContent().HasScene(scene)) {
    world.GetLog().Warningf("Scene {} of bundle {} is not known to the content; not loaded", scene, bundle_->Name());
    return;
  }
  world.LoadSceneAsync(scene, engine::LoadMode::Single);
}

engine::Routine AssetManager::CheckLoadingDone() { co_await engine::WaitNextFrame(); }

}  // namespace QuilletPlugin::Modules::AssetBundle
