/*
 * Makes its camera object persistent when it is a root, then hangs one randomly picked backdrop
 * under it. With an empty list it stops after the first step, and a missing entry is logged
 * without trying another.
 */
#include "game/progression/CameraRenderer.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

ENGINE_REGISTER_TYPE(CameraRenderer, "CameraRenderer");

void CameraRenderer::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, backdrops); }

void CameraRenderer::OnCreate() {
  engine::World& world = GetWorld();
  // Only a root can move to the persistent scene; a nested backdrop camera goes with its root.
  if (!Owner().Parent()) world.DontDestroyOnLoad(&Owner());
  if (backdrops.empty()) return;
  const int pick = world.Rand().Range(0, static_cast<int>(backdrops.size()));
  engine::SceneObject* backdrop = backdrops[pick].Get();
  if (!backdrop) {
    world.GetLog().Warningf("CameraRenderer '{}': backdrop {} is missing", Name(), pick);
    return;
  }
  // Parented to the camera, so the position below is relative to it.
  engine::SceneObject* copy = world.Instantiate(*backdrop, &Owner());
  copy->transform().SetLocalPosition({0, 0, 15});
}
