/*
 * Looks upward once for the InteractiveSystem, then downward for both tile kinds, and points each
 * tile found at that hub.
 */
#include "game/progression/WorldSelectionScreen.h"

#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneSelectionItem.h"
#include "game/core/scenes/WorldSelectionItem.h"

void WorldSelectionScreen::OnStart() {
  auto* hub = Owner().GetComponentInParent<Core::Systems::InteractiveSystem>(true);
  // Without a hub the tiles keep whatever system they already had, and only a warning tells of it.
  if (!hub) {
    GetWorld().GetLog().Warning("The world selection has no interactive system above it");
    return;
  }
  std::vector<Core::Enitites::WorldSelectionItem*> worlds;
  Owner().GetComponentsInChildren(worlds, true);
  // Tiles added below after this first frame are not reached by these loops.
  for (auto* tile : worlds) tile->SetISystem(hub);
  std::vector<Core::Enitites::SceneSelectionItem*> scenes;
  Owner().GetComponentsInChildren(scenes, true);
  for (auto* tile : scenes) tile->SetISystem(hub);
}

ENGINE_REGISTER_TYPE(WorldSelectionScreen, "WorldSelectionScreen");
