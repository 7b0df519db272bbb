#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include <nlohmann/json.hpp>

namespace engine {

class Object;
class World;

// A bundle of content assets loaded from one JSON file: templates (scene object trees), data assets,
// texts and the kinds the engine's other parts register (sprites, clips...). Assets are built the
// first time they are asked for and kept for the run.
class AssetBundle {
 public:
  AssetBundle(World& world, std::string name, std::string file, nlohmann::json data);
  ~AssetBundle();

  const std::string& Name() const { return name_; }
  const std::string& File() const { return file_; }
  bool HoldsScenes() const { return !scenes_.empty(); }
  const std::vector<std::string>& SceneNames() const { return scenes_; }
  std::vector<std::string> AssetPaths() const;

  bool Contains(std::string_view pathOrName) const;
  // The asset under a path (or, failing that, with that name); nullptr when absent or unbuildable.
  Object* Load(std::string_view pathOrName);
  template <class T>
  T* Load(std::string_view pathOrName) {
    return dynamic_cast<T*>(Load(pathOrName));
  }
  const nlohmann::json* Record(std::string_view pathOrName) const;

 private:
  int IndexOf(std::string_view pathOrName) const;

  struct Entry {
    std::string path, name;
    nlohmann::json record;
    std::unique_ptr<Object> asset;
    bool failed = false;
    bool building = false;
  };

  World& world_;
  std::string name_, file_;
  std::vector<std::string> scenes_;
  std::vector<Entry> entries_;
  std::unordered_map<std::string, int> byPath_, byName_;
};

}  // namespace engine
