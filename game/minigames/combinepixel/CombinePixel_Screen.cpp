/*
 * Deals a pattern screen its part of the puzzle and paints it. Init comes first, since the other
 * methods work on the cell map it builds from the children. CreatePattern draws from the cells the
 * game's answer lacks, appends its picks there and hands them to DisablePixels, which lightens the
 * pixels and shows their markers. The screens keep apart only through that shared answer, so it
 * must be emptied before a new puzzle is dealt.
 */
#include "game/minigames/combinepixel/CombinePixel_Screen.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "game/minigames/combinepixel/CombinePixel.h"

namespace {

engine::Color Lighter(engine::Color c) { return {(c.r + 1) / 2, (c.g + 1) / 2, (c.b + 1) / 2, (c.a + 1) / 2}; }

}  // namespace

void CombinePixel_Screen::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, marker); }

void CombinePixel_Screen::Init(CombinePixel* game) {
  gameManager = game;
  pixels.clear();
  markers_.clear();
  previouslyDisabledPixels.clear();
  disabled.clear();
  for (int i = 0; i < Owner().ChildCount(); ++i) {
    engine::SceneObject* child = Owner().Child(i);
    // A child without a sprite leaves its cell out but still uses up its index, so the later cells
    // do not shift: child 5 is cell (2, 1).
    if (auto* pixel = child ? child->GetComponent<engine::SpriteRenderer>() : nullptr)
      pixels[{i % 3, i / 3}] = pixel;
  }
}

void CombinePixel_Screen::SetColor(engine::Color color) {
  for (auto& [cell, pixel] : pixels)
    if (pixel) pixel->SetColor(color);
}

void CombinePixel_Screen::CreatePattern() {
  CombinePixel* game = gameManager.Get();
  if (!game) return;
  std::vector<PixelCell> free;
  for (int y = 0; y < 3; ++y)
    for (int x = 0; x < 3; ++x)
      if (std::find(game->answer.begin(), game->answer.end(), PixelCell{x, y}) == game->answer.end())
        free.push_back({x, y});
  engine::Random& random = GetWorld().Rand();
  std::vector<PixelCell> picked;
  // Ends early when the free cells run out: three screens take all 9, and a fourth would get none.
  while (picked.size() < CellsPerPattern && !free.empty()) {
    const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(free.size())));
    picked.push_back(free[at]);
    free.erase(free.begin() + static_cast<std::ptrdiff_t>(at));
  }
  game->answer.insert(game->answer.end(), picked.begin(), picked.end());
  DisablePixels(picked);
}

void CombinePixel_Screen::DisablePixels(const std::vector<PixelCell>& cells) {
  engine::World& world = GetWorld();
  // The markers placed before go at once: the next puzzle is dealt in the same frame. Each pixel
  // keeps its marker hidden for the next deal rather than making one anew.
  for (const auto& placed : previouslyDisabledPixels)
    if (placed) placed->SetActive(false);
  previouslyDisabledPixels.clear();
  disabled.clear();
  for (const PixelCell& cell : cells) {
    auto found = pixels.find(cell);
    if (found == pixels.end() || !found->second) continue;
    engine::SpriteRenderer& pixel = *found->second;
    disabled.push_back(cell);
    // Builds on the current colour, so a repeated deal needs SetColor first: 0.2 gives 0.6, and a
    // second pass 0.8.
    pixel.SetColor(Lighter(pixel.GetColor()));
    if (!marker) continue;
    engine::Ref<engine::SceneObject>& made = markers_[cell];
    if (!made) {
      engine::Vec3 at = pixel.transform().Position();
      at.z = -1;
      made = world.Instantiate(*marker, &pixel.Owner(), at, engine::Quat::Identity());
      if (!made) continue;
    }
    made->SetActive(true);
    // The pixel is already lightened here, so the marker comes out a step lighter: pixel 0.6,
    // marker 0.8.
    if (auto* look = made->GetComponentInChildren<engine::SpriteRenderer>(true)) look->SetColor(Lighter(pixel.GetColor()));
    previouslyDisabledPixels.emplace_back(made);
  }
}

ENGINE_REGISTER_TYPE(CombinePixel_Screen, "CombinePixel_Screen");
