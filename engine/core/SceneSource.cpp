/*
 * Holds one process-wide maker, null until set; the function-local static exists on first use,
 * even during static initialisation.
 */
#include "engine/core/SceneSource.h"

namespace engine {

namespace {
SceneSource::Maker& MakerSlot() {
  static SceneSource::Maker maker = nullptr;
  return maker;
}
}  // namespace

void SceneSource::SetMaker(Maker maker) { MakerSlot() = maker; }
SceneSource::Maker SceneSource::GetMaker() { return MakerSlot(); }

}  // namespace engine
