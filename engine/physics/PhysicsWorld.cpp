/*
 * Turns outlines into Box2D shapes, reads an object's pose in the plane, and handles the physics
 * world's setup, teardown and layer filter. The constructor hooks the object into its b2World,
 * which then calls ShouldCollide while pairing fixtures and SayGoodbye when a destroyed body takes
 * its joints along. Layer answers come from masks_, one 32-bit row per layer, which
 * SetLayerCollision can change at run time.
 */
#include "engine/physics/PhysicsWorld.h"

#include <cmath>

#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Joint2D.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/physics/ShapeOutline.h"

namespace engine {

bool Pose2::IsFinite() const { return std::isfinite(position.x) && std::isfinite(position.y) && std::isfinite(angle); }

Pose2 PoseOf(const SceneObject& object) {
  float z = 0;
  return PoseOf(object, z);
}

Pose2 PoseOf(const SceneObject& object, float& z) {
  const Transform& t = object.transform();
  Vec3 right = t.Right();
  Vec3 position = t.Position();
  z = position.z;
  // The angle lies within -pi to pi: a right vector of (0, 1) gives atan2(1, 0), a quarter turn.
  return {position.xy(), std::atan2(right.y, right.x)};
}

// Bad parts are left out and the rest still built, so problem can be set beside usable shapes. It
// keeps the first complaint only, the outline's own before any found here.
BuiltShapes BuildShapes(const ShapeOutline& outline) {
  BuiltShapes out;
  out.problem = outline.problem;
  auto note = [&](const std::string& problem) {
    if (out.problem.empty()) out.problem = problem;
  };
  float rounding = std::isfinite(outline.edgeRadius) && outline.edgeRadius > 0 ? outline.edgeRadius : 0;
  for (const auto& area : outline.areas) {
    std::vector<std::vector<Vec2>> pieces;
    std::string problem;
    if (!shape::ConvexPieces(area, pieces, problem)) note("has a polygon that " + problem);
    for (const auto& piece : pieces) {
      // The buffer takes b2_maxPolygonVertices corners, so no piece from ConvexPieces may have
      // more.
      b2Vec2 corners[b2_maxPolygonVertices];
      for (size_t i = 0; i < piece.size(); ++i) corners[i] = ToB2(piece[i]);
      b2PolygonShape polygon;
      polygon.Set(corners, static_cast<int32>(piece.size()));
      polygon.m_radius = std::max(rounding, b2_polygonRadius);
      out.polygons.push_back(polygon);
    }
  }
  for (const auto& circle : outline.circles) {
    bool ok = std::isfinite(circle.center.x) && std::isfinite(circle.center.y) && std::isfinite(circle.radius) &&
              circle.radius >= shape::kMinEdge * 0.5f;
    if (!ok) {
      note("has a circle too small to take part in physics");
      continue;
    }
    b2CircleShape c;
    c.m_p = ToB2(circle.center);
    c.m_radius = circle.radius;
    out.circles.push_back(c);
  }
  for (const auto& chain : outline.chains) {
    if (!shape::AllFinite(chain)) {
      note("has a point that is not a number");
      continue;
    }
    for (size_t i = 0; i + 1 < chain.size(); ++i) {
      // A doubled point is dropped without a complaint: A, B, B, C gives the edges AB and BC.
      if (Vec2::Distance(chain[i], chain[i + 1]) < shape::kMinEdge) continue;
      b2EdgeShape edge;
      edge.SetTwoSided(ToB2(chain[i]), ToB2(chain[i + 1]));
      edge.m_radius = std::max(rounding, b2_polygonRadius);
      out.edges.push_back(edge);
    }
  }
  if (out.polygons.empty() && out.circles.empty() && out.edges.empty() && out.problem.empty())
    out.problem = "is too small to take part in physics";
  return out;
}

PhysicsWorld::PhysicsWorld(World& world) : world_(world), b2_(b2Vec2(0, -9.81f)) {
  b2_.SetContactListener(this);
  b2_.SetContactFilter(this);
  b2_.SetDestructionListener(this);
  b2BodyDef def;
  ground_ = b2_.CreateBody(&def);
  masks_ = world.GetContent().Build().collisionMasks;
}

PhysicsWorld::~PhysicsWorld() {
  // The world outlives its scenes, so nothing should still be registered; if anything is, it
  // forgets its Box2D state rather than point into a freed world.
  b2_.SetContactListener(nullptr);
  // b2_ is declared ahead of the lists and so destroyed after them; with both listeners off, no
  // contact or goodbye callback can reach lists already gone.
  b2_.SetDestructionListener(nullptr);
  for (Entry& e : colliders_) {
    Collider2D* c = e.collider;
    c->physics_ = nullptr;
    c->fixtures_.clear();
    c->parkedProxies_.clear();
    c->ownBody_ = nullptr;
    c->body_ = nullptr;
  }
  for (Rigidbody2D* rb : bodies_) {
    rb->physics_ = nullptr;
    rb->body_ = nullptr;
    rb->colliders_.clear();
  }
  for (Joint2D* j : joints_) {
    j->physics_ = nullptr;
    j->joint_ = nullptr;
  }
}

Log& PhysicsWorld::GetLog() const { return world_.GetLog(); }

bool PhysicsWorld::LayersCollide(int a, int b) const {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) return false;
  // Only row a is read: with masks_[2] at binary 1001, layer 2 meets layers 0 and 3 but not 1.
  return (masks_[static_cast<size_t>(a)] >> b) & 1u;
}

void PhysicsWorld::SetLayerCollision(int a, int b, bool collide) {
  if (a < 0 || a >= 32 || b < 0 || b >= 32) {
    GetLog().Warningf("Physics: layer collision between {} and {} not set: layers run from 0 to 31", a, b);
    return;
  }
  // Both rows are written, so the answer is the same whichever fixture Box2D passes first: turning
  // off 1 and 3 clears bit 3 of row 1 and bit 1 of row 3.
  auto set = [&](int i, int j) {
    if (collide)
      masks_[static_cast<size_t>(i)] |= 1u << j;
    else
      masks_[static_cast<size_t>(i)] &= ~(1u << j);
  };
  set(a, b);
  set(b, a);
  // Existing contacts are filtered again at the next step.
  for (Entry& e : colliders_)
    for (b2Fixture* f : e.collider->fixtures_) f->Refilter();
}

// Stands in for Box2D's default filter, so fixture categories and groups play no part. It reads
// the layer copied into each Entry, which must therefore follow the object's layer.
bool PhysicsWorld::ShouldCollide(b2Fixture* a, b2Fixture* b) { return LayersCollide(EntryOf(a).layer, EntryOf(b).layer); }

void PhysicsWorld::SayGoodbye(b2Joint* joint) {
  // Box2D removes the joints of a body it destroys; the component makes its joint again later.
  if (auto* j = reinterpret_cast<Joint2D*>(joint->GetUserData().pointer)) {
    // Box2D frees the joint after this call, so the component must let go of it now.
    j->joint_ = nullptr;
    jointsDirty_ = true;
  }
}

}  // namespace engine
