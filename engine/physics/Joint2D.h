#pragma once

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/math/Vec2.h"

class b2Body;
class b2Joint;

namespace engine {

class PhysicsWorld;
class Rigidbody2D;

// What a joint is built from: its own body, the connected one (or the fixed world) and the anchor
// points in each body's frame.
struct JointFrame {
  b2Body* own = nullptr;
  b2Body* connected = nullptr;
  Vec2 ownAnchor;        // in the own body's frame
  Vec2 connectedAnchor;  // in the connected body's frame
};

// Base of the 2D joints. A joint links the Rigidbody2D on its own object to ConnectedBody, or to a
// fixed point of the world when there is none. Anchor is in the object's local space;
// ConnectedAnchor is in the connected object's local space (world space without a connected body)
// and, while AutoConfigureConnectedAnchor is on, is placed where Anchor lies when the joint is made.
class Joint2D : public Component {
 public:
  Rigidbody2D* ConnectedBody() const { return connectedBody_.Get(); }
  void SetConnectedBody(Rigidbody2D* body);
  Vec2 Anchor() const { return anchor_; }
  void SetAnchor(Vec2 anchor);
  Vec2 ConnectedAnchor() const { return connectedAnchor_; }
  // Also turns AutoConfigureConnectedAnchor off, so the anchor set here is the one used.
  void SetConnectedAnchor(Vec2 anchor);
  bool AutoConfigureConnectedAnchor() const { return autoConfigure_; }
  void SetAutoConfigureConnectedAnchor(bool on);
  bool EnableCollision() const { return enableCollision_; }
  void SetEnableCollision(bool on);
  // True while the joint acts in the physics world.
  bool IsBuilt() const { return joint_ != nullptr; }

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

 protected:
  // Joints that hold a distance start with their own ConnectedAnchor rather than a configured one.
  explicit Joint2D(bool autoConfigureConnectedAnchor = true) : autoConfigure_(autoConfigureConnectedAnchor) {}

  // Makes the Box2D joint; frame anchors are ready and both bodies exist.
  virtual b2Joint* Build(const JointFrame& frame) = 0;
  // The joint to change settings on in place, or nullptr when it is not built.
  b2Joint* Built() const { return joint_; }
  // Called after a setting that needs the joint made again.
  void Rebuild();

 private:
  friend class PhysicsWorld;

  // Content fields (keys as named):
  Ref<Rigidbody2D> connectedBody_;  // the body linked to; none: a fixed point of the world
  Vec2 anchor_;  // the joint point in the object's local space
  Vec2 connectedAnchor_;  // in the connected object's local space (world space without a body)
  // (key "autoConfigureConnectedAnchor") place connectedAnchor where anchor lies when the joint is
  // made; default on, off for the distance and spring joints
  bool autoConfigure_ = true;
  bool enableCollision_ = false;  // the two linked bodies still collide with each other

  // Run-time state:
  PhysicsWorld* physics_ = nullptr;
  size_t slot_ = 0;
  b2Joint* joint_ = nullptr;
  std::string problem_;  // the last problem logged, so it is logged once
};

}  // namespace engine
