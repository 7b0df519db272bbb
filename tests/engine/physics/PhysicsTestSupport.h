/*
 * Gives physics tests short helpers for filling a world with boxes and bodies, and a component
 * that turns contact callbacks into text a test can compare. A test builds an object with Box,
 * passes it to Body when it needs a rigid body, then steps the world. A ContactLog added to such
 * an object collects its callbacks in arrival order.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/Collision2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "support/TestWorld.h"

namespace physics_test {

// Notes every contact callback it receives as "<phase>:<own object>-><other object>".
class ContactLog : public engine::Component {
 public:
  std::vector<std::string> events;
  std::vector<engine::ContactPoint2D> firstContacts;  // of the first collision entered
  std::string firstOwnCollider;                       // the object of otherCollider in it

  void OnCollisionEnter(const engine::Collision2D& c) override {
    // Must run before Note, which makes events non-empty. Any event logged earlier, even a trigger
    // or a stay, keeps both fields from being filled.
    if (events.empty()) {
      firstContacts = c.contacts;
      firstOwnCollider = c.otherCollider->Owner().Name();
    }
    Note("enter", c.collider->Owner());
  }
  void OnCollisionStay(const engine::Collision2D& c) override { Note("stay", c.collider->Owner()); }
  void OnCollisionExit(const engine::Collision2D& c) override { Note("exit", c.collider->Owner()); }
  void OnTriggerEnter(engine::Collider2D& other) override { Note("trigger-enter", other.Owner()); }
  void OnTriggerStay(engine::Collider2D& other) override { Note("trigger-stay", other.Owner()); }
  void OnTriggerExit(engine::Collider2D& other) override { Note("trigger-exit", other.Owner()); }

  // Compares whole strings, so the phase and both names are needed, as in "enter:Ball->Floor".
  int Count(const std::string& event) const {
    int n = 0;
    for (const auto& e : events) n += e == event;
    return n;
  }

 private:
  void Note(const char* phase, const engine::SceneObject& other) {
    events.push_back(std::string(phase) + ":" + Owner().Name() + "->" + other.Name());
  }
};

class PhysicsTest : public testing_support::WorldTest {
 protected:
  engine::Physics2D& physics() { return world().System<engine::Physics2D>(); }

  // The position is in world space even under a parent, since SetPosition runs after the parent is
  // set.
  engine::SceneObject* Box(const std::string& name, engine::Vec3 position, engine::Vec2 size = {1, 1},
                           engine::SceneObject* parent = nullptr) {
    engine::SceneObject* o = world().CreateObject(name, parent);
    o->transform().SetPosition(position);
    o->AddComponent<engine::BoxCollider2D>()->SetSize(size);
    return o;
  }
  engine::Rigidbody2D* Body(engine::SceneObject* o, engine::BodyType2D type = engine::BodyType2D::Dynamic) {
    auto* rb = o->AddComponent<engine::Rigidbody2D>();
    rb->SetBodyType(type);
    return rb;
  }
  // Names of the colliders' objects, in result order.
  static std::vector<std::string> Names(std::span<engine::Ref<engine::Collider2D>> results, int count) {
    std::vector<std::string> out;
    // The span may be longer than count; only its first count entries are read, and each must
    // refer to a collider.
    for (int i = 0; i < count; ++i) out.push_back(results[static_cast<size_t>(i)]->Owner().Name());
    return out;
  }
};

}  // namespace physics_test
