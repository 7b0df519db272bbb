/*
 * Looks up a scene's objects by name or slash path, starting from its root list.
 */
#include "engine/core/Scene.h"

#include "engine/core/SceneObject.h"

namespace engine {

Scene::Scene(World& world, std::string name, int buildIndex, int handle)
    : world_(&world), name_(std::move(name)), buildIndex_(buildIndex), handle_(handle) {}

Scene::~Scene() = default;

SceneObject* Scene::FindRoot(std::string_view name) const {
  for (const auto& r : roots_)
    if (r->Name() == name) return r.get();
  return nullptr;
}

SceneObject* Scene::FindPath(std::string_view path) const {
  size_t slash = path.find('/');
  // For "A/B/C" this finds A, and A's own FindPath gets "B/C"; without a slash the whole path is
  // the name.
  SceneObject* root = FindRoot(path.substr(0, slash));
  if (!root || slash == std::string_view::npos) return root;
  return root->FindPath(path.substr(slash + 1));
}

}  // namespace engine
