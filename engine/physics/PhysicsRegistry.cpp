/*
 * Registers colliders, bodies and joints with the physics world and takes them out again. Each
 * keeps a pointer back to the world, which makes a second add or a stray remove do nothing, and a
 * slot in a flat array; a map from object to components lets a change to an object find them. A
 * body gets its Box2D object at once, while collider shapes and joints are only queued here
 * through dirty flags and built by the next Sync. Removal undoes the Box2D side immediately and
 * then gives up the slot.
 */
#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/physics/Rigidbody2D.h"

// Components join and leave the physics world here.

namespace engine {

namespace {

// Catches infinity as well as NaN, so Finite(inf, 1) gives 1.
float Finite(float v, float fallback) { return std::isfinite(v) ? v : fallback; }

// Where a component stands among its object's components.
size_t ComponentIndex(const Component& c) {
  const auto& all = c.Owner().Components();
  for (size_t i = 0; i < all.size(); ++i)
    if (all[i].get() == &c) return i;
  return all.size();
}

}  // namespace

const PhysicsWorld::ObjectPhysics* PhysicsWorld::PhysicsOf(const SceneObject& o) const {
  auto it = objects_.find(&o);
  return it == objects_.end() ? nullptr : &it->second;
}

// Keeps the list in component order whatever order the components are enabled in: with indices 0
// and 3 registered, one at index 2 goes in before the 3.
template <class T>
void PhysicsWorld::Register(std::vector<T*> ObjectPhysics::*list, T& item) {
  auto entry = objects_.find(&item.Owner());
  if (entry == objects_.end()) {
    if (spareObjects_.empty()) {
      entry = objects_.try_emplace(&item.Owner()).first;
    } else {
      // A spare map node is given the new key and put back, which saves an allocation and keeps
      // the capacity of its emptied lists.
      auto node = std::move(spareObjects_.back());
      spareObjects_.pop_back();
      node.key() = &item.Owner();
      entry = objects_.insert(std::move(node)).position;
    }
  }
  auto& items = entry->second.*list;
  size_t index = ComponentIndex(item);
  auto at = std::find_if(items.begin(), items.end(), [&](T* other) { return ComponentIndex(*other) > index; });
  items.insert(at, &item);
}

template <class T>
void PhysicsWorld::Unregister(std::vector<T*> ObjectPhysics::*list, T& item) {
  auto it = objects_.find(&item.Owner());
  if (it == objects_.end()) return;
  auto& items = it->second.*list;
  items.erase(std::remove(items.begin(), items.end(), &item), items.end());
  // An object with nothing registered keeps no entry, so a null from PhysicsOf means there is
  // nothing to do for it.
  if (!it->second.Empty()) return;
  if (spareObjects_.size() < kSpareObjects)
    spareObjects_.push_back(objects_.extract(it));
  else
    objects_.erase(it);
}

void PhysicsWorld::AddCollider(Collider2D& c) {
  if (c.physics_) return;
  c.physics_ = this;
  c.slot_ = colliders_.size();
  Vec3 at = c.transform().Position();
  colliders_.push_back({&c, Ref<Collider2D>(&c), c.LifeToken().get(), c.InstanceId(), c.Owner().Layer(), at.z,
                        at.xy(), c.isTrigger_});
  Register(&ObjectPhysics::colliders, c);
  // Cleared first because ShapeChanged ignores a collider already marked dirty; a stale flag would
  // keep it out of the queue and it would get no fixtures.
  c.dirty_ = false;
  ShapeChanged(c);
}

void PhysicsWorld::RemoveCollider(Collider2D& c) {
  if (c.physics_ != this) return;
  if (c.dirty_) dirty_.erase(std::remove(dirty_.begin(), dirty_.end(), &c), dirty_.end());
  c.dirty_ = false;
  // Fixtures carry the slot number as user data, so they go before RemoveEntry can hand that slot
  // to another collider.
  DestroyFixtures(c);
  if (c.ownBody_) b2_.DestroyBody(c.ownBody_);
  c.ownBody_ = nullptr;
  Unregister(&ObjectPhysics::colliders, c);
  RemoveEntry(c);
  c.physics_ = nullptr;
}

// Fills the gap with the last entry instead of shifting the rest, which changes that collider's
// slot. With five entries, removing slot 1 moves slot 4 into it; removing slot 4 just shrinks the
// array.
void PhysicsWorld::RemoveEntry(Collider2D& c) {
  size_t slot = c.slot_;
  if (slot >= colliders_.size() || colliders_[slot].collider != &c) return;
  colliders_[slot] = std::move(colliders_.back());
  colliders_.pop_back();
  if (slot == colliders_.size()) return;
  // The collider moved into the freed slot: its fixtures follow.
  Collider2D& moved = *colliders_[slot].collider;
  moved.slot_ = slot;
  for (b2Fixture* f : moved.fixtures_) f->GetUserData().pointer = slot;
  auto& shapes = parkedShapes_[ParkedTreeOf(colliders_[slot].layer)];
  for (int proxy : moved.parkedProxies_) shapes[static_cast<size_t>(proxy)].slot = static_cast<uint32_t>(slot);
}

void PhysicsWorld::ShapeChanged(Collider2D& c) {
  if (c.dirty_) return;
  c.dirty_ = true;
  dirty_.push_back(&c);
}

void PhysicsWorld::AddBody(Rigidbody2D& rb) {
  if (rb.physics_) return;
  // Content may hold anything: keep Box2D's own checks from firing.
  rb.mass_ = std::isfinite(rb.mass_) && rb.mass_ > 0 ? rb.mass_ : 1;
  rb.gravityScale_ = Finite(rb.gravityScale_, 1);
  rb.drag_ = std::max(0.0f, Finite(rb.drag_, 0));
  rb.angularDrag_ = std::max(0.0f, Finite(rb.angularDrag_, 0.05f));
  if (!std::isfinite(rb.velocity_.x) || !std::isfinite(rb.velocity_.y)) rb.velocity_ = {};
  rb.angularVelocity_ = Finite(rb.angularVelocity_, 0);
  if (rb.bodyType_ != BodyType2D::Kinematic && rb.bodyType_ != BodyType2D::Static) rb.bodyType_ = BodyType2D::Dynamic;

  Pose2 pose = PoseOf(rb.Owner());
  if (!pose.IsFinite()) {
    GetLog().Warningf("Physics: '{}' has a position that is not a number; its body starts at the origin",
                      rb.Owner().Path());
    pose = {};
  }
  b2BodyDef def;
  def.type = rb.bodyType_ == BodyType2D::Static      ? b2_staticBody
             : rb.bodyType_ == BodyType2D::Kinematic ? b2_kinematicBody
                                                     : b2_dynamicBody;
  def.position = ToB2(pose.position);
  def.angle = pose.angle;
  def.linearVelocity = ToB2(rb.velocity_);
  // The component counts in degrees per second, Box2D in radians: 180 becomes pi.
  def.angularVelocity = rb.angularVelocity_ * (b2_pi / 180.0f);
  def.linearDamping = rb.drag_;
  def.angularDamping = rb.angularDrag_;
  def.gravityScale = rb.gravityScale_;
  def.fixedRotation = rb.freezeRotation_;
  def.enabled = rb.simulated_;
  def.userData.pointer = reinterpret_cast<uintptr_t>(&rb);
  rb.body_ = b2_.CreateBody(&def);
  rb.physics_ = this;
  rb.slot_ = bodies_.size();
  bodies_.push_back(&rb);
  Register(&ObjectPhysics::bodies, rb);
  if (rb.bodyType_ == BodyType2D::Dynamic) ++dynamicBodies_;
  // Both sides start out agreeing on this pose, so the next Sync moves the body only if the
  // transform changes in between.
  rb.agreedBodyPosition_ = rb.agreedTransformPosition_ = pose.position;
  rb.agreedBodyAngle_ = rb.agreedTransformAngle_ = pose.angle;
  rb.hasMove_ = rb.hasTurn_ = false;
  ApplyMass(rb);
  // Colliders on this object or below it may now belong to this body, and joints that waited for
  // it can be made.
  attachmentsDirty_ = true;
  jointsDirty_ = true;
}

void PhysicsWorld::RemoveBody(Rigidbody2D& rb) {
  if (rb.physics_ != this) return;
  // Keep what the body knew, so that it starts the same when enabled again.
  rb.velocity_ = FromB2(rb.body_->GetLinearVelocity());
  rb.angularVelocity_ = rb.body_->GetAngularVelocity() * (180.0f / b2_pi);
  // Its colliders move to another body, or become static, at the next sync.
  auto attached = rb.colliders_;
  // Walks a copy, since DestroyFixtures erases each collider from rb.colliders_.
  for (Collider2D* c : attached) {
    DestroyFixtures(*c);
    ShapeChanged(*c);
  }
  b2_.DestroyBody(rb.body_);  // also removes its joints (SayGoodbye)
  rb.body_ = nullptr;
  rb.colliders_.clear();
  SwapRemove(bodies_, rb);
  Unregister(&ObjectPhysics::bodies, rb);
  if (rb.bodyType_ == BodyType2D::Dynamic) --dynamicBodies_;
  rb.physics_ = nullptr;
  attachmentsDirty_ = true;
}

void PhysicsWorld::BodyTypeChanged(Rigidbody2D& rb, bool wasDynamic) {
  if (rb.physics_ != this) return;
  // Dynamic to kinematic adds 0 - 1, kinematic to dynamic 1 - 0, kinematic to static nothing. Sync
  // parks the static colliders when the count is zero.
  dynamicBodies_ += (rb.bodyType_ == BodyType2D::Dynamic) - static_cast<int>(wasDynamic);
}

void PhysicsWorld::MassChanged(Rigidbody2D& rb) {
  rb.massDirty_ = true;
  // Box2D does not accept new mass data in the middle of a step; the flag then leaves the work to
  // the next Sync.
  if (!b2_.IsLocked()) ApplyMass(rb);
}

void PhysicsWorld::AddJoint(Joint2D& j) {
  if (j.physics_) return;
  j.physics_ = this;
  j.slot_ = joints_.size();
  joints_.push_back(&j);
  Register(&ObjectPhysics::joints, j);
  jointsDirty_ = true;
}

void PhysicsWorld::RemoveJoint(Joint2D& j) {
  if (j.physics_ != this) return;
  DestroyJoint(j);
  SwapRemove(joints_, j);
  Unregister(&ObjectPhysics::joints, j);
  j.physics_ = nullptr;
}

// The old Box2D joint has to go because BuildJoints only makes joints for components that have
// none.
void PhysicsWorld::JointChanged(Joint2D& j) {
  DestroyJoint(j);
  jointsDirty_ = true;
}

void PhysicsWorld::DestroyJoint(Joint2D& j) {
  if (j.joint_) b2_.DestroyJoint(j.joint_);
  j.joint_ = nullptr;
}

void PhysicsWorld::LayerChanged(const SceneObject& o) {
  const ObjectPhysics* p = PhysicsOf(o);
  if (!p) return;
  for (Collider2D* c : p->colliders) {
    Entry& e = colliders_[c->slot_];
    // A parked collider's fixtures move to the tree of their new layer.
    const bool moveTree = !c->parkedProxies_.empty() && ParkedTreeOf(e.layer) != ParkedTreeOf(o.Layer());
    // Dropped while the entry still names the old layer and placed once it names the new one,
    // since both calls pick the tree from the entry.
    if (moveTree) DropParkedProxies(*c);
    e.layer = o.Layer();
    if (moveTree) PlaceParkedProxies(*c);
  }
}

void PhysicsWorld::Forget(Component& c) {
  // Every component destroyed passes here; only those still registered are looked at.
  const ObjectPhysics* p = PhysicsOf(c.Owner());
  if (!p) return;
  auto find = [&](const auto& list) {
    auto it = std::find_if(list.begin(), list.end(), [&](const Component* item) { return item == &c; });
    return it == list.end() ? nullptr : *it;
  };
  if (Collider2D* collider = find(p->colliders)) return RemoveCollider(*collider);
  if (Rigidbody2D* body = find(p->bodies)) return RemoveBody(*body);
  if (Joint2D* joint = find(p->joints)) return RemoveJoint(*joint);
}

}  // namespace engine
