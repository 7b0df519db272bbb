#pragma once

#include <string>
#include <vector>

namespace engine {
class Scene;
class World;
}  // namespace engine

namespace runner {

// Loads every bundle of the content's bundles/ folder, in name order, as "bundles/<name>", so that
// scenes can name their assets. Returns the names of the bundles that loaded.
std::vector<std::string> LoadContentBundles(engine::World& world);

// Loads the first scene of the build list as the only scene and steps the world until it is in
// place. nullptr when the build list is empty or the scene did not load (the log says why).
engine::Scene* LoadFirstScene(engine::World& world);

}  // namespace runner
