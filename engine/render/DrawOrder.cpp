/*
 * Sorts the renderers a camera can see and has them drawn into its target. DrawOrder gives each
 * renderer a list of sort levels, one for each enabled sorting group above it and one for itself,
 * and compares the lists level by level. RenderCamera picks the picture, fills the viewport if the
 * camera asks for it, gathers the sprite masks by scope, then lets each renderer rasterize itself
 * in that order with its mask set just before.
 */
#include "engine/render/DrawOrder.h"

#include <algorithm>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Light2D.h"
#include "engine/render/RasterTarget.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Renderer.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteGeometry.h"
#include "engine/render/SpriteMask.h"

namespace engine {

namespace {

// One step of the comparison, either a group's or the renderer's own; Before weighs the fields in
// the order they stand here.
struct SortLevel {
  int layer, order;
  float z;
  int id;
};

bool Before(const SortLevel& a, const SortLevel& b) {
  if (a.layer != b.layer) return a.layer < b.layer;
  if (a.order != b.order) return a.order < b.order;
  if (a.z != b.z) return a.z > b.z;  // farther first
  // The id breaks the last tie, so two groups with equal layer, order and z but different ids do
  // not mix their members.
  return a.id < b.id;
}

// Mask 5 has bits 0 and 2 set, so layers 0 and 2 pass. A layer outside 0..31 has no bit: it passes
// and skips the shift, which is undefined for such counts.
bool InMask(int cullingMask, int layer) { return layer < 0 || layer > 31 || (cullingMask >> layer) & 1; }

// Enabled sorting groups above the object (itself included), outermost first.
std::vector<SortingGroup*> GroupsAbove(SceneObject& object) {
  std::vector<SortingGroup*> groups;
  for (SceneObject* o = &object; o; o = o->Parent())
    if (auto* g = o->GetComponent<SortingGroup>(); g && g->Enabled()) groups.push_back(g);
  // The walk goes upwards, but the sort has to compare the outermost group first.
  std::reverse(groups.begin(), groups.end());
  return groups;
}

// The nearest enabled group above the object: the scope of its sprite masks (0: none).
int MaskScope(SceneObject& object) {
  for (SceneObject* o = &object; o; o = o->Parent())
    if (auto* g = o->GetComponent<SortingGroup>(); g && g->Enabled()) return g->InstanceId();
  return 0;
}

}  // namespace

std::vector<Renderer*> DrawOrder(World& world, int cullingMask) {
  struct Item {
    Renderer* renderer;
    std::vector<SortLevel> levels;
  };
  std::vector<Item> items;
  for (Renderer* r : world.FindObjectsOfType<Renderer>()) {
    if (!r->Enabled() || !InMask(cullingMask, r->Owner().Layer())) continue;
    Item item{r, {}};
    for (SortingGroup* g : GroupsAbove(r->Owner()))
      item.levels.push_back({g->SortingLayerIndex(), g->sortingOrder, g->Owner().transform().Position().z, g->InstanceId()});
    // The renderer's own level goes last, so it decides only once the groups have not. Within one
    // layer, a member with order 100 in a group of order 0 still comes before a lone renderer of
    // order 1.
    item.levels.push_back({r->SortingLayerIndex(), r->sortingOrder, r->Owner().transform().Position().z, r->InstanceId()});
    items.push_back(std::move(item));
  }
  std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
    const size_t n = std::min(a.levels.size(), b.levels.size());
    for (size_t i = 0; i < n; ++i) {
      if (Before(a.levels[i], b.levels[i])) return true;
      if (Before(b.levels[i], a.levels[i])) return false;
    }
    // Same group all the way down: a group's own renderer draws before its members.
    return a.levels.size() < b.levels.size();
  });
  std::vector<Renderer*> out;
  out.reserve(items.size());
  for (const Item& item : items) out.push_back(item.renderer);
  return out;
}

void RenderCamera(const Camera& camera) {
  World& world = camera.GetWorld();
  auto& system = world.System<RenderSystem>();
  Texture& picture = camera.TargetTexture() ? static_cast<Texture&>(*camera.TargetTexture()) : system.ScreenPicture();
  RasterTarget target(picture, camera, Light2D::GlobalTint(world));
  const Rect area = target.PixelRect();

  if (camera.clearFlags == CameraClear::SolidColor) {
    const Color32 bg = Color32::From(camera.backgroundColor);
    auto& data = picture.MutableData();
    // Fills the viewport alone, so what other cameras drew elsewhere in the picture stays. In a
    // picture 1920 wide, row 2 from x 10 starts at index 2 * 1920 + 10 = 3850.
    for (int y = static_cast<int>(area.y); y < static_cast<int>(area.YMax()); ++y)
      std::fill_n(data.begin() + static_cast<size_t>(y) * picture.Width() + static_cast<int>(area.x),
                  static_cast<int>(area.width), bg);
  }

  // Mask coverage per scope, drawn when a renderer of that scope first asks for it.
  std::unordered_map<int, std::vector<SpriteMask*>> masks;
  for (SpriteMask* m : world.FindObjectsOfType<SpriteMask>())
    if (m->Enabled() && m->GetSprite() && InMask(camera.cullingMask, m->Owner().Layer()))
      masks[MaskScope(m->Owner())].push_back(m);
  std::unordered_map<int, std::vector<uint8_t>> coverage;
  auto coverageFor = [&](int scope) -> const std::vector<uint8_t>* {
    auto found = masks.find(scope);
    if (found == masks.end()) return nullptr;
    auto [it, fresh] = coverage.try_emplace(scope);
    if (fresh) {
      // One byte for each element of the picture's data, starting at 0; the masks of a scope all
      // go into this one buffer.
      it->second.assign(picture.Data().size(), 0);
      for (SpriteMask* m : found->second) {
        const Sprite& s = *m->GetSprite();
        const SpriteQuadGeometry quad = SpriteQuad(s, m->Owner().transform().LocalToWorld());
        target.Cover(it->second, quad.positions, quad.uvs, kQuadTriangles, s.GetTexture(), m->alphaCutoff);
      }
    }
    // The pointer stays valid when later scopes are added, because growing an unordered_map does
    // not move its elements.
    return &it->second;
  };

  for (Renderer* r : DrawOrder(world, camera.cullingMask)) {
    const MaskInteraction interaction = r->maskInteraction;
    // Set for each renderer, those without a mask included, so that the setting of the one before
    // does not carry over.
    target.SetMask(interaction, interaction == MaskInteraction::None ? nullptr : coverageFor(MaskScope(r->Owner())));
    r->Rasterize(target);
  }
}

}  // namespace engine
