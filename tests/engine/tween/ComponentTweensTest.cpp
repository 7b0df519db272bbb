/*
 * Tweens values held by UI and render components and checks them halfway and at the end, then
 * checks that such tweens stop with their owner. The tweens are started through the world's Tweens
 * system and advance with Step at 60 frames a second, so 15 frames are half of 0.5 s.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "support/TestWorld.h"

using engine::Color;
using engine::Ease;

namespace {

class ComponentTweensTest : public testing_support::WorldTest {
 protected:
  engine::Tweens& tweens() { return world().System<engine::Tweens>(); }
};

TEST_F(ComponentTweensTest, UiAndRendererValues) {
  engine::SceneObject* panel = world().CreateObject("Panel");
  auto* rect = panel->AddComponent<engine::RectTransform>();
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  auto* image = panel->AddComponent<engine::Image>();
  auto* sprite = world().CreateObject("Sprite")->AddComponent<engine::SpriteRenderer>();
  rect->anchoredPosition = {10, 0};
  image->color = Color(1, 0, 0, 1);
  sprite->color = Color(0, 0, 1, 1);

  // With linear easing, halfway is the plain middle: x goes from 10 to 30 and stands at 20, and
  // the image alpha goes from 1 to 0.5 and stands at 0.75.
  tweens().MoveAnchored(*rect, {30, 40}, 0.5).SetEase(Ease::Linear);
  tweens().Fade(*group, 0, 0.5).SetEase(Ease::Linear);
  tweens().Fade(*image, 0.5f, 0.5).SetEase(Ease::Linear);
  tweens().Recolor(*sprite, Color(1, 1, 1, 0), 0.5).SetEase(Ease::Linear);
  Step(15);
  EXPECT_NEAR(rect->anchoredPosition.x, 20, 1e-4);
  EXPECT_NEAR(rect->anchoredPosition.y, 20, 1e-4);
  EXPECT_NEAR(group->alpha, 0.5f, 1e-4);
  EXPECT_NEAR(image->color.a, 0.75f, 1e-4);
  // Fading an image touches its alpha alone, while Recolor moves all channels.
  EXPECT_EQ(image->color.r, 1);
  EXPECT_NEAR(sprite->color.r, 0.5f, 1e-4);
  EXPECT_NEAR(sprite->color.a, 0.5f, 1e-4);
  Step(15);
  EXPECT_EQ(group->alpha, 0);
  EXPECT_EQ(sprite->color, Color(1, 1, 1, 0));
}

TEST_F(ComponentTweensTest, ObjectKillReachesItsComponentsTweens) {
  engine::SceneObject* panel = world().CreateObject("Panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  tweens().Fade(*group, 0, 1.0);
  tweens().Scale(*panel, 2.0f, 1.0);
  Step(5);
  // The count includes the fade, whose target is a component of the panel, as well as the scale of
  // the panel itself.
  EXPECT_EQ(tweens().KillTweensOf(panel), 2);
  const float held = group->alpha;
  Step(5);
  EXPECT_EQ(group->alpha, held);
}

TEST_F(ComponentTweensTest, DestroyedComponentStopsItsTween) {
  engine::SceneObject* panel = world().CreateObject("Panel");
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  engine::TweenHandle h = tweens().Fade(*group, 0, 1.0);
  Step(5);
  // Only the component is destroyed and the panel lives on, so the tween has to follow its
  // component and not the object.
  world().Destroy(group);
  Step(2);
  EXPECT_FALSE(h.IsActive());
  EXPECT_EQ(tweens().RunningCount(), 0);
}

}  // namespace
