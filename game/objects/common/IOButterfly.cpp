/*
 * Remembers the latest drag step in OnMoved and feeds it to the tilt on each update. The depth
 * recorded in Init is put back on release.
 */
#include "game/objects/common/IOButterfly.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void IOButterfly::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, interactSound);
}

void IOButterfly::Init() {
  IOSimple::Init();
  origZ = transform().Position().z;
  id = Core::ID::BUTTERFLY;
  // Clears whatever IOSimple's set-up left in the filter, so only the three ids below remain.
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({Core::ID::BASKET, Core::ID::GROUND, Core::ID::WALL});
  SoundClip(interactSound);
}

void IOButterfly::OnMoved(engine::Vec2 step) {
  IOSimple::OnMoved(step);
  moveVector = step;
}

void IOButterfly::IUpdate() {
  IOSimple::IUpdate();
  // Every drag step turns it, however small.
  tilt.Step(*this, moveVector, -1);
}

void IOButterfly::OnSelected() {
  IOSimple::OnSelected();
  PlayOneShot(interactSound, 1);
}

// Leaves out the call to IOSimple::OnReleased, so none of its release handling runs. Only z is
// restored; x and y stay where the drag ended.
void IOButterfly::OnReleased() {
  engine::Vec3 at = transform().Position();
  at.z = origZ;
  transform().SetPosition(at);
  GetWorld().GetLog().Info(fmt::format("{} hovers at ({:.2f}, {:.2f})", Owner().Name(), at.x, at.y));
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOButterfly, "IOButterfly");
