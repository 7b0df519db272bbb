/*
 * Moves the listed objects to one common point when the component starts, logging each name.
 */
#include "game/palette/creators/dressup/PlacingObjects.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace DressUp {

ENGINE_REGISTER_TYPE(PlacingObjects, "PlacingObjects");

void PlacingObjects::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, objs); }

void PlacingObjects::OnStart() {
  engine::Log& log = GetWorld().GetLog();
  log.Info("start");
  for (auto& object : objs) {
    // Empty entries in the content list are skipped.
    if (!object) continue;
    log.Info(object->Name());
    // Replaces whatever position the content gave the object.
    object->transform().SetPosition({0, 0, 0});
  }
}

}  // namespace DressUp
