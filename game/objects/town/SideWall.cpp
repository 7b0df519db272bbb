/*
 * Works out the height of a slope below a dropped object, then drops the object there or turns it
 * down. OnHandleInteractee checks both ends before it calls SlopeHeight, which reads them
 * unchecked.
 */
#include "game/objects/town/SideWall.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(SideWall, "SideWall");

void SideWall::VisitFields(engine::FieldVisitor& v) {
  IEWall::VisitFields(v);
  ENGINE_FIELD(v, p1);
  ENGINE_FIELD(v, p2);
  ENGINE_FIELD(v, yDown);
  ENGINE_FIELD(v, limit);
}

float SideWall::SlopeHeight(float x, float y, float bottom) {
  const engine::Vec3 a = p1->transform().Position();
  const engine::Vec3 b = p2->transform().Position();
  // The gap from y to bottom raises the line to suit the object's own position. With p1 at (0, 4),
  // p2 at (8, 0) and an object at x 4, y 5, bottom 4, s is 4 + 1 - 2 = 3.
  float s = a.y + std::abs(bottom - y);
  if (a.x != b.x) {
    s += (b.y - a.y) / (b.x - a.x) * (x - a.x);
  } else {
    GetWorld().GetLog().Warningf("{}: both ends of the slope stand at x {}; the wall is level at the upper end",
                                 Owner().Name(), a.x);
  }
  // Keeps the line from running on past its ends; yDown comes off afterwards and can take the
  // result below the lower end.
  s = std::clamp(s, std::min(a.y, b.y), std::max(a.y, b.y));
  return s - yDown;
}

bool SideWall::OnHandleInteractee(IObject* interactee) {
  if (!interactee) return false;
  if (!p1 || !p2) {
    GetWorld().GetLog().Warningf("{}: the slope has no ends; it takes objects as a plain wall", Owner().Name());
    return IEWall::OnHandleInteractee(interactee);
  }
  const engine::Vec3 at = interactee->Position();
  const float s = SlopeHeight(at.x, at.y, interactee->Bottom());
  if (at.y < s) return false;
  // limit raises the landing height but plays no part in the refusal above.
  interactee->DropTo(std::max(s, limit), transform().Position().z - depth);
  return true;
}

}  // namespace Core::Entities
