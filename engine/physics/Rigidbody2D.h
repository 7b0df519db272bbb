#pragma once

#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Vec2.h"

class b2Body;

namespace engine {

class Collider2D;
class PhysicsWorld;

enum class BodyType2D { Dynamic = 0, Kinematic = 1, Static = 2 };
enum class ForceMode2D { Force = 0, Impulse = 1 };

// A body that the physics step moves (dynamic), that code moves (kinematic) or that stays put
// (static). Colliders on its object and its children are its shape. A dynamic body writes its pose
// to the transform after each step; a kinematic or static body follows its transform, also when a
// parent moves it. Angles are in degrees, angular velocities in degrees per second.
class Rigidbody2D : public Component {
 public:
  BodyType2D BodyType() const { return bodyType_; }
  void SetBodyType(BodyType2D type);
  bool IsKinematic() const { return bodyType_ == BodyType2D::Kinematic; }
  bool Simulated() const { return simulated_; }
  void SetSimulated(bool simulated);
  float Mass() const { return mass_; }
  void SetMass(float mass);
  float GravityScale() const { return gravityScale_; }
  void SetGravityScale(float scale);
  float Drag() const { return drag_; }
  void SetDrag(float drag);
  float AngularDrag() const { return angularDrag_; }
  void SetAngularDrag(float drag);
  bool FreezeRotation() const { return freezeRotation_; }
  void SetFreezeRotation(bool freeze);

  Vec2 Velocity() const;
  void SetVelocity(Vec2 velocity);
  float AngularVelocity() const;
  void SetAngularVelocity(float degreesPerSecond);
  Vec2 Position() const;   // the body's world position
  float Rotation() const;  // the body's angle about z
  bool IsAwake() const;
  void WakeUp();

  void AddForce(Vec2 force, ForceMode2D mode = ForceMode2D::Force);
  void AddTorque(float torque, ForceMode2D mode = ForceMode2D::Force);
  // Moves the body to the pose over the next physics step, pushing what is in the way.
  void MovePosition(Vec2 position);
  void MoveRotation(float degrees);

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 private:
  friend class PhysicsWorld;

  // Content fields (keys as named):
  BodyType2D bodyType_ = BodyType2D::Dynamic;  // 0 dynamic, 1 kinematic, 2 static
  bool simulated_ = true;  // false: the body and its colliders take no part in physics
  float mass_ = 1;  // the whole body's mass, spread over its shapes by area; zero or less: 1
  float gravityScale_ = 1;  // multiplies the world's gravity for this body
  float drag_ = 0;  // linear damping per second; negative: 0
  float angularDrag_ = 0.05f;  // angular damping per second; negative: 0
  bool freezeRotation_ = false;  // the physics step never turns the body
  Vec2 velocity_;  // starting velocity, world units per second
  float angularVelocity_ = 0;  // starting turn speed, degrees per second

  // Run-time state: physics state, kept by PhysicsWorld while the body is registered.
  PhysicsWorld* physics_ = nullptr;
  size_t slot_ = 0;
  b2Body* body_ = nullptr;
  std::vector<Collider2D*> colliders_;  // colliders whose fixtures sit on this body
  bool hasMove_ = false, hasTurn_ = false;
  Vec2 moveTarget_;
  float turnTarget_ = 0;
  // The poses of body and transform when they last agreed, to tell our own writes from moves.
  Vec2 agreedBodyPosition_, agreedTransformPosition_;
  float agreedBodyAngle_ = 0, agreedTransformAngle_ = 0;
  bool massDirty_ = false;
};

}  // namespace engine
