#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class SceneObject;
class World;

// What the world needs of the content pack to load scenes: which scenes exist, their files, and
// the object trees built from them. The content pack implements it one layer up and registers its
// maker at static initialisation, so the core never includes the content layer.
class SceneSource {
 public:
  virtual ~SceneSource() = default;

  virtual bool HasScene(std::string_view name) const = 0;
  virtual int SceneBuildIndex(std::string_view name) const = 0;
  virtual const std::string* SceneNameAt(int index) const = 0;
  // The parsed scene file, shared read-only; nullptr when it is missing or malformed (logged).
  virtual std::shared_ptr<const nlohmann::json> ReadScene(std::string_view name) const = 0;
  // Detached object trees of a scene file's "objects"; `label` names the file in log lines.
  virtual std::vector<std::unique_ptr<SceneObject>> BuildSceneObjects(const nlohmann::json& objects,
                                                                       std::string label) = 0;

  using Maker = std::unique_ptr<SceneSource> (*)(World& world, const std::filesystem::path& root);
  static void SetMaker(Maker maker);
  static Maker GetMaker();
};

}  // namespace engine
