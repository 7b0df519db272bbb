/*
 * Checks positions, rotations and the object tree of transforms with small hand-worked cases. Each
 * test builds a few objects in a fresh world and changes parents or local values. It then reads
 * the result back through world values, child order or paths.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "support/TestWorld.h"

using engine::Quat;
using engine::SceneObject;
using engine::Vec3;

namespace {

class TransformTest : public testing_support::WorldTest {};

// Compares with a tolerance, since turns made from degrees leave small rounding errors.
void ExpectNear(Vec3 a, Vec3 b) {
  EXPECT_NEAR(a.x, b.x, 1e-4);
  EXPECT_NEAR(a.y, b.y, 1e-4);
  EXPECT_NEAR(a.z, b.z, 1e-4);
}

TEST_F(TransformTest, WorldAndLocalConversions) {
  SceneObject* p = world().CreateObject("P");
  p->transform().SetLocalPosition({10, 0, 0});
  p->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
  p->transform().SetLocalScale({2, 2, 1});
  SceneObject* c = world().CreateObject("C", p);
  c->transform().SetLocalPosition({1, 0, 0});
  // The child's (1, 0, 0) is scaled by 2 to (2, 0, 0), turned 90 degrees about z to (0, 2, 0),
  // then moved by (10, 0, 0).
  ExpectNear(c->transform().Position(), {10, 2, 0});
  ExpectNear(p->transform().InverseTransformPoint({10, 2, 0}), {1, 0, 0});
  EXPECT_NEAR(c->transform().EulerAngles().z, 90, 1e-3);
  c->transform().SetPosition({0, 0, 5});
  ExpectNear(c->transform().Position(), {0, 0, 5});
}

TEST_F(TransformTest, ReparentKeepsWorldPoseUnlessAsked) {
  SceneObject* a = world().CreateObject("A");
  a->transform().SetLocalPosition({5, 5, 0});
  a->transform().SetLocalRotation(Quat::Euler(0, 0, 30));
  SceneObject* b = world().CreateObject("B");
  b->transform().SetLocalPosition({1, 2, 3});
  // The world pose is kept by default: under a parent turned by 30 degrees, the child's own
  // rotation has to make up for it to still read 0.
  b->SetParent(a);
  ExpectNear(b->transform().Position(), {1, 2, 3});
  EXPECT_NEAR(b->transform().EulerAngles().z, 0, 1e-3);
  b->SetParent(nullptr, false);
  EXPECT_EQ(b->Parent(), nullptr);
  SceneObject* c = world().CreateObject("C");
  c->transform().SetLocalPosition({1, 0, 0});
  // With false the local values stay, so the object moves in the world instead.
  c->SetParent(a, false);
  ExpectNear(c->transform().LocalPosition(), {1, 0, 0});
}

TEST_F(TransformTest, ReparentIntoOwnSubtreeIsRefused) {
  SceneObject* a = world().CreateObject("A");
  SceneObject* b = world().CreateObject("B", a);
  // b is already a child of a, so this would close a loop; both parents must stay unchanged.
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_EQ(b->Parent(), a);
  EXPECT_TRUE(LogHas("cannot move under its own child"));
}

TEST_F(TransformTest, SiblingOrderAndPaths) {
  SceneObject* root = world().CreateObject("Root");
  SceneObject* x = world().CreateObject("X", root);
  SceneObject* y = world().CreateObject("Y", root);
  SceneObject* z = world().CreateObject("Z", y);
  EXPECT_EQ(x->SiblingIndex(), 0);
  // Moving Y to the front pushes X from 0 to 1.
  y->SetSiblingIndex(0);
  EXPECT_EQ(root->Child(0), y);
  EXPECT_EQ(x->SiblingIndex(), 1);
  x->transform().SetAsFirstSibling();
  EXPECT_EQ(root->Child(0), x);
  EXPECT_EQ(root->FindPath("Y/Z"), z);
  EXPECT_EQ(root->FindPath("Y/Nope"), nullptr);
  EXPECT_EQ(z->Path(), "Root/Y/Z");
  EXPECT_EQ(world().FindByPath("Root/Y/Z"), z);
  EXPECT_TRUE(z->transform().IsChildOf(root->transform()));
}

}  // namespace
