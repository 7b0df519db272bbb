/*
 * Builds a Box2D distance joint that may take any length, leaving the spring alone to draw the
 * anchors to the rest length.
 */
#include "engine/physics/SpringJoint2D.h"

#include <cfloat>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/JointMath.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {

ENGINE_REGISTER_TYPE(SpringJoint2D, "SpringJoint2D");

void SpringJoint2D::SetFrequency(float hz) {
  frequency_ = hz;
  Rebuild();
}

void SpringJoint2D::SetDampingRatio(float ratio) {
  dampingRatio_ = ratio;
  Rebuild();
}

void SpringJoint2D::VisitFields(FieldVisitor& v) {
  DistanceJointBase::VisitFields(v);
  ENGINE_FIELD(v, frequency_);
  ENGINE_FIELD(v, dampingRatio_);
}

b2Joint* SpringJoint2D::Build(const JointFrame& frame) {
  b2DistanceJointDef def;
  FillDefinition(frame, def);
  // Set after FillDefinition so these values stand. Equal limits would make Box2D hold the length
  // rigidly and the spring would have no effect.
  def.minLength = 0;
  def.maxLength = FLT_MAX;
  // A frequency of zero makes a stiff rod, as Box2D does with zero stiffness.
  b2LinearStiffness(def.stiffness, def.damping, joint::NonNegative(frequency_), joint::NonNegative(dampingRatio_),
                    def.bodyA, def.bodyB);
  return frame.own->GetWorld()->CreateJoint(&def);
}

}  // namespace engine
