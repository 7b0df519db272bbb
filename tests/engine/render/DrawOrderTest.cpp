/*
 * Checks the sequence in which renderers are painted, written as a string of one-letter object
 * names. Add puts a configured sprite into the fixture's world, and Order reads the sequence back,
 * by default through a mask with all bits set. The scene is built first and Order is asked again
 * after each change, so "xnmy" states the full sequence at that moment.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/DrawOrder.h"
#include "engine/render/SortingGroup.h"

namespace render_test {
namespace {

class DrawOrderTest : public RenderTest {
 protected:
  std::string Order(int mask = -1) {
    std::string names;
    for (engine::Renderer* r : engine::DrawOrder(world(), mask)) names += r->Owner().Name();
    return names;
  }

  engine::SpriteRenderer* Add(const std::string& name, const std::string& layer, int order, float z = 0,
                              engine::SceneObject* parent = nullptr) {
    engine::SpriteRenderer* r = AddSprite(name, engine::Color::White(), {0, 0, z});
    r->SetSortingLayer(layer);
    r->SetSortingOrder(order);
    if (parent) r->Owner().SetParent(parent);
    return r;
  }
};

// Test content sorting layers: Default (0), Background (1), Foreground (2).
TEST_F(DrawOrderTest, LayerThenOrderThenFartherFirstThenCreation) {
  struct Case {
    const char* what;
    std::vector<std::tuple<std::string, std::string, int, float>> renderers;  // name, layer, order, z
    std::string expected;
  };
  const std::vector<Case> cases{
      {"sorting layer index beats order", {{"a", "Foreground", -5, 0}, {"b", "Background", 9, 0}, {"c", "Default", 50, 0}},
       "cba"},
      {"order within a layer", {{"a", "Default", 2, 0}, {"b", "Default", -1, 0}, {"c", "Default", 0, 0}}, "bca"},
      {"greater z draws first on equal order", {{"a", "Default", 0, -1}, {"b", "Default", 0, 3}, {"c", "Default", 0, 1}},
       "bca"},
      {"creation order breaks full ties", {{"a", "Default", 0, 0}, {"b", "Default", 0, 0}, {"c", "Default", 0, 0}}, "abc"},
      {"unknown layer counts as the first", {{"a", "Background", 0, 0}, {"b", "Nowhere", 0, 0}}, "ba"},
  };
  for (const Case& c : cases) {
    // The old world must go first: renderers left from an earlier case would add their letters to
    // this one.
    world_.reset();
    SetUp();
    for (const auto& [name, layer, order, z] : c.renderers) Add(name, layer, order, z);
    EXPECT_EQ(Order(), c.expected) << c.what;
  }
}

TEST_F(DrawOrderTest, GroupsDrawAsOneUnitAndSortTheirMembersInside) {
  // Order 1 puts the whole group between x (0) and y (2). The members' 100 and -100 are compared
  // only with each other, so n precedes m.
  engine::SceneObject* g = world().CreateObject("G");
  g->AddComponent<engine::SortingGroup>()->sortingOrder = 1;
  Add("x", "Default", 0);
  Add("m", "Default", 100, 0, g);
  Add("n", "Default", -100, 0, g);
  Add("y", "Default", 2);
  EXPECT_EQ(Order(), "xnmy");

  // Order 0 falls between n (-100) and m (100). The Foreground layer of i counts only inside its
  // own group.
  engine::SceneObject* inner = world().CreateObject("I", g);
  inner->AddComponent<engine::SortingGroup>()->sortingOrder = 0;
  Add("i", "Foreground", 0, 0, inner);
  EXPECT_EQ(Order(), "xnimy") << "a nested group sits by its own order among the outer members";

  // The remaining orders are n -100, x 0, the inner group 0, y 2 and m 100; x wins the tie by
  // being created first.
  g->GetComponent<engine::SortingGroup>()->SetEnabled(false);
  EXPECT_EQ(Order(), "nxiym") << "a disabled group no longer gathers its members";
}

TEST_F(DrawOrderTest, CullingMaskFiltersByLayer) {
  // This is the object's layer, not its sorting layer. The second mask clears bit 8 alone, which
  // drops a and keeps b.
  Add("a", "Default", 0)->Owner().SetLayer(8);
  Add("b", "Default", 1);
  EXPECT_EQ(Order(), "ab");
  EXPECT_EQ(Order(~(1 << 8)), "b");
}

}  // namespace
}  // namespace render_test
