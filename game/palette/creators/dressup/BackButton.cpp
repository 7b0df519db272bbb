/*
 * Leaves the dress-up screen on a press, once the target scene is known to be in the build.
 */
#include "game/palette/creators/dressup/BackButton.h"

#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace DressUp {

ENGINE_REGISTER_TYPE(BackButton, "BackButton");

void BackButton::OnColliderPressed() {
  engine::World& world = GetWorld();
  if (!world.IsSceneInBuild(kScene)) {
    world.GetLog().Warningf("BackButton: no scene \"{}\" in the build; staying here", kScene);
    return;
  }
  // The load is asynchronous, so this call returns before the new scene is up.
  world.LoadSceneAsync(kScene, engine::LoadMode::Single);
}

}  // namespace DressUp
