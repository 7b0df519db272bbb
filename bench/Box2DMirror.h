// A bare Box2D world holding a copy of another Box2D world's bodies, fixtures and joints, made
// through Box2D's own interface alone. Stepping it is the least a physics frame of the copied scene
// can cost: Box2D's step of the same bodies, with nothing of the engine around it.
#pragma once

#include <box2d/box2d.h>

#include <unordered_map>

namespace bench {

// Rebuilds a Box2D scene from what the source's getters return, then runs on its own. The
// constructor makes all bodies with their fixtures first, then the joints, which need both copied
// bodies to exist. Nothing of the source is kept afterwards, so stepping the mirror leaves the
// source as it was. Gravity is the one world-wide setting carried over, and user data is not
// copied.
class Box2DMirror {
 public:
  explicit Box2DMirror(const b2World& source) : world_(source.GetGravity()) {
    // Box2D's getters are not all const; the source is only read.
    b2World& from = const_cast<b2World&>(source);
    // Maps each source body to its copy, so that a joint's two ends can be translated; needed only
    // while constructing.
    std::unordered_map<b2Body*, b2Body*> copies;
    for (b2Body* body = from.GetBodyList(); body; body = body->GetNext()) copies[body] = CopyBody(*body);
    // Both lookups find an entry because a joint's bodies belong to the joint's own world and the
    // loop above has copied all of them.
    for (b2Joint* joint = from.GetJointList(); joint; joint = joint->GetNext())
      CopyJoint(*joint, copies[joint->GetBodyA()], copies[joint->GetBodyB()]);
  }

  // One step with the engine's solver iterations (8 velocity, 3 position).
  void Step(float seconds) { world_.Step(seconds, 8, 3); }
  int BodyCount() const { return world_.GetBodyCount(); }
  // Lower than the source's count when the source holds a joint kind that CopyJoint skips: three
  // joints with one of them prismatic give 2.
  int JointCount() const { return world_.GetJointCount(); }

 private:
  b2Body* CopyBody(b2Body& body) {
    b2BodyDef def;
    def.type = body.GetType();
    def.position = body.GetPosition();
    def.angle = body.GetAngle();
    def.linearVelocity = body.GetLinearVelocity();
    def.angularVelocity = body.GetAngularVelocity();
    def.linearDamping = body.GetLinearDamping();
    def.angularDamping = body.GetAngularDamping();
    def.allowSleep = body.IsSleepingAllowed();
    def.awake = body.IsAwake();
    def.fixedRotation = body.IsFixedRotation();
    def.bullet = body.IsBullet();
    def.enabled = body.IsEnabled();
    def.gravityScale = body.GetGravityScale();
    b2Body* copy = world_.CreateBody(&def);
    for (b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
      b2FixtureDef fixture;
      // This points at the source's shape only until CreateFixture, which clones it into the
      // copy's world.
      fixture.shape = f->GetShape();
      fixture.friction = f->GetFriction();
      fixture.restitution = f->GetRestitution();
      fixture.restitutionThreshold = f->GetRestitutionThreshold();
      fixture.density = f->GetDensity();
      fixture.isSensor = f->IsSensor();
      fixture.filter = f->GetFilterData();
      copy->CreateFixture(&fixture);
    }
    // The copied fixtures' densities give the mass; a body whose mass was set apart keeps it.
    b2MassData mass;
    // The inertia read here is about the body's origin, as SetMassData expects: mass 2 with its
    // centre 0.5 from the origin and inertia 1 about that centre reads as 1.5, and setting it
    // takes the 0.5 off again. This must follow the fixtures, since adding one with density
    // recomputes the mass. On bodies that are not dynamic the set does nothing.
    body.GetMassData(&mass);
    copy->SetMassData(&mass);
    return copy;
  }

  void CopyJoint(b2Joint& joint, b2Body* a, b2Body* b) {
    // Generic because each joint definition declares its local anchors itself; the b2JointDef base
    // has only the bodies and the collide flag.
    auto anchors = [&](auto& def, b2Vec2 localA, b2Vec2 localB) {
      def.bodyA = a;
      def.bodyB = b;
      def.collideConnected = joint.GetCollideConnected();
      def.localAnchorA = localA;
      def.localAnchorB = localB;
    };
    switch (joint.GetType()) {
      case e_revoluteJoint: {
        auto& j = static_cast<b2RevoluteJoint&>(joint);
        b2RevoluteJointDef def;
        anchors(def, j.GetLocalAnchorA(), j.GetLocalAnchorB());
        // Taken from the joint, not from the bodies' present angles: with reference 0, an upper
        // limit of 0.5 and bodies now 0.3 apart, a fresh reference would let them turn to 0.8.
        def.referenceAngle = j.GetReferenceAngle();
        def.enableLimit = j.IsLimitEnabled();
        def.lowerAngle = j.GetLowerLimit();
        def.upperAngle = j.GetUpperLimit();
        def.enableMotor = j.IsMotorEnabled();
        def.motorSpeed = j.GetMotorSpeed();
        def.maxMotorTorque = j.GetMaxMotorTorque();
        world_.CreateJoint(&def);
        break;
      }
      case e_wheelJoint: {
        auto& j = static_cast<b2WheelJoint&>(joint);
        b2WheelJointDef def;
        anchors(def, j.GetLocalAnchorA(), j.GetLocalAnchorB());
        def.localAxisA = j.GetLocalAxisA();
        def.enableLimit = j.IsLimitEnabled();
        def.lowerTranslation = j.GetLowerLimit();
        def.upperTranslation = j.GetUpperLimit();
        def.enableMotor = j.IsMotorEnabled();
        def.motorSpeed = j.GetMotorSpeed();
        def.maxMotorTorque = j.GetMaxMotorTorque();
        def.stiffness = j.GetStiffness();
        def.damping = j.GetDamping();
        world_.CreateJoint(&def);
        break;
      }
      case e_distanceJoint: {
        auto& j = static_cast<b2DistanceJoint&>(joint);
        b2DistanceJointDef def;
        anchors(def, j.GetLocalAnchorA(), j.GetLocalAnchorB());
        // The joint's own length, not the present distance, so a stretched spring still pulls
        // back.
        def.length = j.GetLength();
        def.minLength = j.GetMinLength();
        def.maxLength = j.GetMaxLength();
        def.stiffness = j.GetStiffness();
        def.damping = j.GetDamping();
        world_.CreateJoint(&def);
        break;
      }
      case e_weldJoint: {
        auto& j = static_cast<b2WeldJoint&>(joint);
        b2WeldJointDef def;
        anchors(def, j.GetLocalAnchorA(), j.GetLocalAnchorB());
        def.referenceAngle = j.GetReferenceAngle();
        def.stiffness = j.GetStiffness();
        def.damping = j.GetDamping();
        world_.CreateJoint(&def);
        break;
      }
      case e_mouseJoint: {
        auto& j = static_cast<b2MouseJoint&>(joint);
        b2MouseJointDef def;
        // A mouse joint's definition has a world target in place of local anchors, so the lambda
        // cannot fill it.
        def.bodyA = a;
        def.bodyB = b;
        def.target = j.GetTarget();
        def.maxForce = j.GetMaxForce();
        def.stiffness = j.GetStiffness();
        def.damping = j.GetDamping();
        world_.CreateJoint(&def);
        break;
      }
      default:
        break;  // the engine makes no other kind
    }
  }

  b2World world_;
};

}  // namespace bench
