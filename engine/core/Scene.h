/*
 * Holds the root objects of one scene and finds objects in them by name or path. The class itself
 * changes neither its flags nor its root list after construction; SceneObject, as a friend, moves
 * entries of roots_ when objects change parent or order.
 */
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class SceneObject;
class World;

// A loaded scene: an ordered list of root objects (owned).
class Scene {
 public:
  Scene(World& world, std::string name, int buildIndex, int handle);
  // Defined in the source file, because destroying roots_ needs the complete SceneObject type,
  // which is only declared here.
  ~Scene();

  const std::string& Name() const { return name_; }
  int BuildIndex() const { return buildIndex_; }  // -1 when not in the build list
  int Handle() const { return handle_; }
  bool IsLoaded() const { return loaded_; }
  bool IsPersistent() const { return persistent_; }
  World& GetWorld() const { return *world_; }

  const std::vector<std::unique_ptr<SceneObject>>& Roots() const { return roots_; }
  int RootCount() const { return static_cast<int>(roots_.size()); }
  SceneObject* FindRoot(std::string_view name) const;
  SceneObject* FindPath(std::string_view path) const;  // "Root/Child/..."

 private:
  friend class World;
  friend class SceneObject;

  World* world_;
  std::string name_;
  int buildIndex_;
  int handle_;
  bool loaded_ = false;
  bool persistent_ = false;
  std::vector<std::unique_ptr<SceneObject>> roots_;
};

}  // namespace engine
