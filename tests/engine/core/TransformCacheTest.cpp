// The cached world values of a transform must be the very floats the parent chain gives when worked
// out afresh, whatever moved, turned, scaled or changed parent since they were last read.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstring>
#include <random>
#include <string>
#include <vector>

#include "engine/core/World.h"
#include "support/TestWorld.h"

using engine::Mat4;
using engine::Quat;
using engine::SceneObject;
using engine::Transform;
using engine::Vec3;

namespace {

// World values worked out through the parent chain on every call, with no cache.
Mat4 ChainLocalToWorld(const Transform& t) {
  Mat4 m = t.LocalMatrix();
  for (const Transform* p = t.Parent(); p; p = p->Parent()) m = p->LocalMatrix() * m;
  return m;
}
Vec3 ChainPosition(const Transform& t) {
  const Transform* p = t.Parent();
  return p ? ChainLocalToWorld(*p).MultiplyPoint(t.LocalPosition()) : t.LocalPosition();
}
Quat ChainRotation(const Transform& t) {
  Quat r = t.LocalRotation();
  for (const Transform* p = t.Parent(); p; p = p->Parent()) r = p->LocalRotation() * r;
  return r;
}
Vec3 ChainScale(const Transform& t) {
  Vec3 s = t.LocalScale();
  for (const Transform* p = t.Parent(); p; p = p->Parent()) s = Vec3::Scale(p->LocalScale(), s);
  return s;
}

template <class T>
bool SameBits(const T& a, const T& b) {
  return std::memcmp(&a, &b, sizeof(T)) == 0;
}

enum class Value { kMatrix, kInverse, kPosition, kRotation, kScale, kCount };

// Reads one world value through the transform and compares it, bit for bit, with the chain's.
void ExpectChainValue(const Transform& t, Value value) {
  std::string name = t.Owner().Name();
  switch (value) {
    case Value::kMatrix: EXPECT_TRUE(SameBits(t.LocalToWorld(), ChainLocalToWorld(t))) << name << " matrix"; break;
    case Value::kInverse:
      EXPECT_TRUE(SameBits(t.WorldToLocal(), ChainLocalToWorld(t).Inverse())) << name << " inverse";
      break;
    case Value::kPosition: EXPECT_TRUE(SameBits(t.Position(), ChainPosition(t))) << name << " position"; break;
    case Value::kRotation: EXPECT_TRUE(SameBits(t.Rotation(), ChainRotation(t))) << name << " rotation"; break;
    case Value::kScale: EXPECT_TRUE(SameBits(t.LossyScale(), ChainScale(t))) << name << " scale"; break;
    case Value::kCount: break;
  }
}

void ExpectAllChainValues(const Transform& t) {
  for (int v = 0; v < static_cast<int>(Value::kCount); ++v) ExpectChainValue(t, static_cast<Value>(v));
}

class TransformCacheTest : public testing_support::WorldTest {};

// The case a stop-at-stale walk gets wrong when reading a child leaves its parent marked stale: the
// grandparent moves after only the grandchild was read, then moves again.
TEST_F(TransformCacheTest, GrandchildFollowsEveryMoveOfAnUnreadAncestor) {
  SceneObject* a = world().CreateObject("A");
  SceneObject* b = world().CreateObject("B", a);
  SceneObject* c = world().CreateObject("C", b);
  b->transform().SetLocalPosition({1, 0, 0});
  c->transform().SetLocalPosition({0, 1, 0});
  EXPECT_TRUE(SameBits(c->transform().Position(), Vec3{1, 1, 0}));
  a->transform().SetLocalPosition({10, 0, 0});
  ExpectAllChainValues(c->transform());
  a->transform().SetLocalRotation(Quat::Euler(0, 0, 90));
  a->transform().SetLocalScale({2, 3, 1});
  ExpectAllChainValues(c->transform());
  ExpectAllChainValues(b->transform());
  a->transform().SetLocalPosition({-4, 2, 1});
  ExpectAllChainValues(c->transform());
}

TEST_F(TransformCacheTest, ReparentedSubtreeTakesItsNewChain) {
  SceneObject* left = world().CreateObject("Left");
  SceneObject* right = world().CreateObject("Right");
  left->transform().SetLocalPose({3, 0, 0}, Quat::Euler(0, 0, 30));
  right->transform().SetLocalPose({-5, 2, 0}, Quat::Euler(10, 0, -60));
  right->transform().SetLocalScale({1.5f, 0.5f, 1});
  SceneObject* mover = world().CreateObject("Mover", left);
  SceneObject* leaf = world().CreateObject("Leaf", mover);
  leaf->transform().SetLocalPosition({0.25f, 1, 0});
  ExpectAllChainValues(leaf->transform());
  for (bool keepWorld : {true, false}) {
    mover->SetParent(keepWorld ? right : left, keepWorld);
    ExpectAllChainValues(leaf->transform());
    ExpectAllChainValues(mover->transform());
    right->transform().SetLocalPosition({-5, 3, 0});
    ExpectAllChainValues(leaf->transform());
  }
  mover->SetParent(nullptr);
  ExpectAllChainValues(leaf->transform());
}

TEST_F(TransformCacheTest, CopiesOfATreeTakeTheirParentsChain) {
  SceneObject* original = world().CreateObject("Original");
  SceneObject* inner = world().CreateObject("Inner", original);
  inner->transform().SetLocalPose({1, 2, 0}, Quat::Euler(0, 0, 45));
  ExpectAllChainValues(inner->transform());  // the original's values are cached before it is copied
  SceneObject* holder = world().CreateObject("Holder");
  holder->transform().SetLocalPose({7, -1, 0}, Quat::Euler(0, 0, 15));
  SceneObject* copy = world().Instantiate(*original, holder, {2, 2, 0}, Quat::Euler(0, 0, -30));
  ASSERT_NE(copy, nullptr);
  ASSERT_EQ(copy->ChildCount(), 1);
  ExpectAllChainValues(copy->Child(0)->transform());
  holder->transform().SetLocalScale({2, 2, 1});
  ExpectAllChainValues(copy->Child(0)->transform());
}

// A forest moved, turned, scaled and re-parented at random; after each change a random few values
// are read and compared, so caches are left fresh in some places and stale in others.
TEST_F(TransformCacheTest, RandomChangesMatchTheChainBitForBit) {
  std::mt19937 random(7);
  auto pick = [&](int n) { return static_cast<int>(random() % static_cast<uint32_t>(n)); };
  auto real = [&](float lo, float hi) { return lo + (hi - lo) * static_cast<float>(random() % 10001) / 10000; };
  auto point = [&] { return Vec3{real(-20, 20), real(-20, 20), real(-5, 5)}; };
  auto turn = [&] { return Quat::Euler(real(-40, 40), real(-40, 40), real(-180, 180)); };

  std::vector<SceneObject*> objects;
  for (int i = 0; i < 12; ++i) {
    SceneObject* parent = i == 0 || pick(4) == 0 ? nullptr : objects[pick(i)];
    objects.push_back(world().CreateObject("O" + std::to_string(i), parent));
    objects.back()->transform().SetLocalPose(point(), turn());
  }
  for (int step = 0; step < 600; ++step) {
    Transform& t = objects[pick(objects.size())]->transform();
    switch (pick(10)) {
      case 0: t.SetLocalPosition(point()); break;
      case 1: t.SetLocalRotation(turn()); break;
      case 2: t.SetLocalScale({real(-2, 2), real(0.25f, 2), 1}); break;
      case 3: t.SetPosition(point()); break;
      case 4: t.SetRotation(turn()); break;
      case 5: t.SetPose(point(), turn()); break;
      case 6: t.Translate(point()); break;
      case 7: t.Rotate({0, 0, real(-90, 90)}); break;
      case 8: {
        SceneObject* parent = objects[pick(objects.size())];
        if (!parent->IsDescendantOf(t.Owner())) t.SetParent(&parent->transform(), pick(2) == 0);
        break;
      }
      case 9: t.SetParent(nullptr, pick(2) == 0); break;
    }
    for (int reads = pick(4); reads > 0; --reads)
      ExpectChainValue(objects[pick(objects.size())]->transform(), static_cast<Value>(pick(static_cast<int>(Value::kCount))));
    if (step % 50 == 49)
      for (SceneObject* o : objects) ExpectAllChainValues(o->transform());
    if (HasFailure()) FAIL() << "at step " << step;
  }
}

}  // namespace
