#pragma once

#include <memory>

namespace engine {

class SceneObject;
class World;

// A detached deep copy of an object tree: names, layers, tags, active flags, local poses and every
// registered component with its fields. References to objects or components inside the original
// point at their copies; references outside it are kept.
std::unique_ptr<SceneObject> CopyObjectTree(World& world, const SceneObject& original);

}  // namespace engine
