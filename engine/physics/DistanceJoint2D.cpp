/*
 * Builds a rigid Box2D distance joint, or a rope, from the definition the base fills in.
 */
#include "engine/physics/DistanceJoint2D.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(DistanceJoint2D, "DistanceJoint2D");

void DistanceJoint2D::SetMaxDistanceOnly(bool on) {
  maxDistanceOnly_ = on;
  Rebuild();
}

void DistanceJoint2D::VisitFields(FieldVisitor& v) {
  DistanceJointBase::VisitFields(v);
  ENGINE_FIELD(v, maxDistanceOnly_);
}

b2Joint* DistanceJoint2D::Build(const JointFrame& frame) {
  b2DistanceJointDef def;
  FillDefinition(frame, def);
  // With length 3 a rope allows 0 to 3, while the plain joint has both limits at 3. Needs
  // FillDefinition to have set the length first.
  def.minLength = maxDistanceOnly_ ? 0 : def.length;
  def.maxLength = def.length;
  def.stiffness = 0;  // rigid
  def.damping = 0;
  return frame.own->GetWorld()->CreateJoint(&def);
}

}  // namespace engine
