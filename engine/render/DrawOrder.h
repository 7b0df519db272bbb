#pragma once

#include <vector>

namespace engine {

class Camera;
class Renderer;
class World;

// The renderers a camera draws (active, enabled, on a layer of its culling mask), in drawing order:
// by sorting layer index, then order in layer, then greater z first, then instance id. A renderer
// under SortingGroups takes the place of its outermost group among the others; inside a group the
// same rules order the members (and nested groups).
std::vector<Renderer*> DrawOrder(World& world, int cullingMask = -1);

// Draws the scene as the camera sees it into its target texture, or into the screen picture.
void RenderCamera(const Camera& camera);

}  // namespace engine
