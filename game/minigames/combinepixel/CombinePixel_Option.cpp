/*
 * Makes an answer screen clickable and gives it a decoy pattern when it is not the right one. The
 * game sets it up through Init, then per puzzle either hands it the answer's cells directly or
 * asks for a decoy, which is drawn against the game's finished answer. A click goes back to the
 * game as this screen's number.
 */
#include "game/minigames/combinepixel/CombinePixel_Option.h"

#include <algorithm>
#include <set>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/minigames/combinepixel/CombinePixel.h"

void CombinePixel_Option::VisitFields(engine::FieldVisitor& v) {
  CombinePixel_Screen::VisitFields(v);
  // The game compares this with a position in its `options` list, so it must equal this screen's
  // place there.
  ENGINE_FIELD(v, index);
}

void CombinePixel_Option::OnEnable() {
  engine::Ref<CombinePixel_Option> self(this);
  click_.Start(*this, gameManager ? gameManager->Camera() : nullptr, [self] {
    if (self) self->OnClick();
  });
}

void CombinePixel_Option::OnDisable() { click_.Stop(); }

void CombinePixel_Option::Init(CombinePixel* game) {
  CombinePixel_Screen::Init(game);
  // OnEnable may have run before the game was known, with no camera to pass, so it is repeated
  // here.
  if (IsActiveAndEnabled()) OnEnable();  // listen through the game's camera
}

void CombinePixel_Option::CreatePattern() {
  CombinePixel* game = gameManager.Get();
  if (!game) return;
  engine::Random& random = GetWorld().Rand();
  const int size = static_cast<int>(game->answer.size());
  const int spread = random.Range(0, MaxSpread + 1);
  // With 6 answer cells and a spread of 2 the bound is 8 or 4, giving 3 to 7 cells or exactly 3.
  const int bound = random.Range(0, 2) == 0 ? size + spread : size - spread;
  // The count is drawn below the bound; kept to 3..9 cells, since a screen has no more.
  int count = random.Range(MinDecoyCells, std::clamp(bound, MinDecoyCells + 1, MaxDecoyCells + 1));
  // Every cell of the screen would be the answer itself when the answer fills the screen.
  if (count == MaxDecoyCells && size == MaxDecoyCells) --count;
  // Compared as sets, because the order in which cells were drawn does not matter.
  const std::set<PixelCell> right(game->answer.begin(), game->answer.end());
  std::vector<PixelCell> cells;
  // Redraws the whole pattern while it equals the answer. Decoys are not compared with each other,
  // so two may match.
  do {
    std::vector<PixelCell> all;
    for (int y = 0; y < 3; ++y)
      for (int x = 0; x < 3; ++x) all.push_back({x, y});
    cells.clear();
    for (int i = 0; i < count; ++i) {
      const size_t at = static_cast<size_t>(random.Range(0, static_cast<int>(all.size())));
      cells.push_back(all[at]);
      // Taking the drawn cell out of the pool keeps the cells distinct.
      all.erase(all.begin() + static_cast<std::ptrdiff_t>(at));
    }
  } while (std::set<PixelCell>(cells.begin(), cells.end()) == right);
  DisablePixels(cells);
}

void CombinePixel_Option::OnClick() {
  if (gameManager) gameManager->OnClick(index);
}

ENGINE_REGISTER_TYPE(CombinePixel_Option, "CombinePixel_Option");
