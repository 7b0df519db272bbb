/*
 * Lays out a row of objects at even steps across the camera width and stands them on a common
 * line. OnStart computes the slot size, then ButtonPlacing uses up dist as a running offset, so it
 * needs dist freshly set before each call. The width comes from the hub and is 0 without one,
 * which puts the whole row at x 0.
 */
#include "game/objects/town/DynamicLevels.h"

#include <fmt/format.h>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/interaction/InteractiveSystem.h"

ENGINE_REGISTER_TYPE(DynamicLevels, "DynamicLevels");

using Core::Entities::IObject;

void DynamicLevels::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, baseLine);
  ENGINE_FIELD(v, levels);
}

float DynamicLevels::CameraWidth() const {
  const Core::Systems::InteractiveSystem* hub = GetISystem();
  return hub ? hub->cameraSize.x : 0;
}

void DynamicLevels::LogCameraSize() {
  const Core::Systems::InteractiveSystem* hub = GetISystem();
  const engine::Vec2 size = hub ? hub->cameraSize : engine::Vec2{};
  GetWorld().GetLog().Info(fmt::format("cameraSize  :  ({}, {})", size.x, size.y));
}

void DynamicLevels::Init() {
  IObject::Init();
  LogCameraSize();
}

void DynamicLevels::OnStart() {
  IObject::OnStart();
  LogCameraSize();
  // An empty list has to stop here, before the division by its size.
  if (levels.empty()) {
    GetWorld().GetLog().Warningf("{}: no level buttons to lay out", Owner().Name());
    return;
  }
  dist = CameraWidth() / static_cast<float>(levels.size());
  halfDist = dist / 2;
  GetWorld().GetLog().Info(fmt::format("slot  {}", halfDist));
  ButtonPlacing();
  WidthCalculation();
}

void DynamicLevels::ButtonPlacing() {
  engine::Transform& row = Owner().transform();
  const engine::Vec3 line = row.TransformPoint(baseLine);
  for (const auto& level : levels) {
    IObject* button = level.Get();
    if (button) {
      // The line's height is a world value, so the button's new position is worked out in world
      // space and then brought back to the row's own coordinates.
      const engine::Vec3 standing = row.InverseTransformPoint(button->PositionAfterSettingBottom(line.y));
      button->SetLocalPosition({-dist, standing.y, 0});
    }
    // Moves on by one whole slot, also for a missing button, which leaves a gap. With a width of
    // 12 and 4 buttons the slot is 3, and the x offsets are -3, 0, 3 and 6.
    dist -= 2 * halfDist;
    GetWorld().GetLog().Info(fmt::format("slot for Loop {}", halfDist));
  }
}

void DynamicLevels::WidthCalculation() {
  te = 0;
  for (const auto& level : levels) {
    if (IObject* button = level.Get()) {
      w = button->Width();
      te += w;
    }
    GetWorld().GetLog().Info(fmt::format("total width :{}", te));
  }
}
