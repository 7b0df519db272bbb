#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/BuildList.h"
#include "engine/core/SceneSource.h"

namespace engine {

class AssetBundle;
class Object;
class World;

// The read-only content pack:
//   build.json            the build list
//   scenes/<name>.json     scene files ({"objects": [object nodes]})
//   <bundle file>          asset bundles ({"assets": [records], "scenes": [names]}), loaded by name
//   Resources/...          text resources, looked up by path without extension
// A malformed file is logged with its name and skipped; loading goes on.
class Content final : public SceneSource {
 public:
  Content(World& world, std::filesystem::path root);
  ~Content() override;

  const std::filesystem::path& Root() const { return root_; }
  bool HasRoot() const { return !root_.empty(); }
  const BuildList& Build() const { return build_; }
  BuildList& MutableBuild() { return build_; }

  int SceneBuildIndex(std::string_view name) const override { return build_.SceneIndex(name); }
  const std::string* SceneNameAt(int index) const override;
  // In the build list, or in a loaded bundle that holds scenes.
  bool HasScene(std::string_view name) const override;
  // A scene file read again with the same text as one of the last few read is not parsed again.
  std::shared_ptr<const nlohmann::json> ReadScene(std::string_view name) const override;
  std::vector<std::unique_ptr<SceneObject>> BuildSceneObjects(const nlohmann::json& objects,
                                                               std::string label) override;

  // Loads the bundle file named relative to the content root (".json" may be left off); a bundle
  // already loaded under that name is returned again. nullptr when missing or malformed.
  AssetBundle* LoadBundle(std::string_view name);
  AssetBundle* FindBundle(std::string_view name) const;
  const std::vector<std::unique_ptr<AssetBundle>>& Bundles() const { return bundles_; }
  // The asset under a path in the first loaded bundle that holds it.
  Object* FindAsset(std::string_view path) const;
  template <class T>
  T* FindAsset(std::string_view path) const {
    return dynamic_cast<T*>(FindAsset(path));
  }

  // A text resource by its path without extension ("Storage/a/b" finds Resources/Storage/a/b.json).
  std::optional<std::string> LoadTextResource(std::string_view path) const;
  // A JSON file of the content, parsed; logged and nullopt when missing or malformed.
  std::optional<nlohmann::json> ReadJsonFile(const std::filesystem::path& relative) const;
  std::optional<std::string> ReadTextFile(const std::filesystem::path& relative) const;

 private:
  World& world_;
  std::filesystem::path root_;
  BuildList build_;
  std::vector<std::unique_ptr<AssetBundle>> bundles_;
  // Run-time state: the scene files parsed last (at most kParsedScenesKept), newest last, each with
  // the text it was parsed from.
  struct ParsedScene {
    std::string name, text;
    std::shared_ptr<const nlohmann::json> data;
  };
  static constexpr size_t kParsedScenesKept = 4;
  mutable std::vector<ParsedScene> parsedScenes_;
};

}  // namespace engine
