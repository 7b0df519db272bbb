#include "game/objects/common/IOHangingObject.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/HingeJoint2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"

namespace _Brindlewood::Scripts {

void IOHangingObject::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, restrictionAngle);
}

void IOHangingObject::Init() {
  joint = Owner().GetComponent<engine::HingeJoint2D>();
  self = Owner().GetComponent<engine::Rigidbody2D>();
  engine::HingeJoint2D* hinge = joint.Get();
  if (!hinge) return;
  // At rest it hangs straight down. A room saved mid-swing would otherwise rebuild it turned, and
  // the hinge, which measures its limits from the turn it was made at, would swing it off-centre.
  transform().SetRotation(engine::Quat::Identity());
  // The hinge holds the object where it stands. The connected anchor lies in the connected body's
  // frame, or in the world's without one: the local position is right only under a parent at the
  // origin, and would move the object to a wrong place anywhere else.
  const engine::Vec3 at = transform().Position();
  engine::Rigidbody2D* other = hinge->ConnectedBody();
  hinge->SetConnectedAnchor(other ? other->transform().InverseTransformPoint(at).xy() : at.xy());
  hinge->SetUseLimits(true);
  hinge->SetLimits({-restrictionAngle / 2, restrictionAngle / 2});
  radius = at.y + hinge->Anchor().y - Bottom();
  // The hinge measures its angle and limits from the turn it is made at, and it is made at the next
  // physics update: a push before that would make it at the pushed turn and shift the whole swing.
  // Made now, it starts from hanging straight.
  GetWorld().System<engine::Physics2D>().SyncTransforms();
}

Core::Entities::IObject* IOHangingObject::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (IsSelected()) return nullptr;
  draggingPointerId = pointerId;
  startPt = endPt = point;
  swinging = false;
  if (engine::Rigidbody2D* body = self.Get()) body->SetBodyType(engine::BodyType2D::Static);
  GetWorld().GetLog().Infof("{} held on its hinge", Owner().Name());
  return this;
}

Core::Entities::IObject* IOHangingObject::OnPointerDrag(engine::Vec2 point, int pointerId) {
  if (pointerId != draggingPointerId) return nullptr;
  endPt = point;
  const float half = restrictionAngle / 2;
  // Further to the side than the radius the angle is not a number: the object keeps its turn.
  const float degrees =
      std::clamp(std::asin((point.x - startPt.x) / radius) * 180.f / std::numbers::pi_v<float>, -half, half);
  if (std::isfinite(degrees)) SetLocalRotation(engine::Quat::Euler(0, 0, degrees));
  return this;
}

Core::Entities::IObject* IOHangingObject::OnPointerUp(engine::Vec2, int pointerId) {
  if (pointerId != draggingPointerId) return nullptr;
  draggingPointerId = EMPTY;
  if (engine::Rigidbody2D* body = self.Get()) body->SetBodyType(engine::BodyType2D::Dynamic);
  swinging = true;
  GetWorld().GetLog().Infof("{} let go at {:.1f} degrees: it swings", Owner().Name(), Angle());
  return this;
}

void IOHangingObject::IUpdate() {
  IObject::IUpdate();
  if (!swinging) return;
  engine::Rigidbody2D* body = self.Get();
  const float speed = body ? body->AngularVelocity() : 0;
  if (std::abs(Angle()) > kStillAngle || std::abs(speed) > kStillSpeed) return;
  swinging = false;
  GetWorld().GetLog().Infof("{} hangs still", Owner().Name());
}

float IOHangingObject::Angle() const {
  const float z = transform().LocalRotation().EulerAngles().z;
  return z > 180 ? z - 360 : z;
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOHangingObject, "IOHangingObject");
