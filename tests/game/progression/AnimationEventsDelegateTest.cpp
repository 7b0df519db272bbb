#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/World.h"
#include "game/progression/AnimationEventsDelegate.h"
#include "game/progression/GameUpdateScreen.h"
#include "support/TestWorld.h"

namespace {

// Records the messages that reach its object.
class Listener : public engine::Component {
 public:
  bool OnMessage(std::string_view name, const engine::MessageArg&) override {
    heard.emplace_back(name);
    return true;
  }
  std::vector<std::string> heard;
};

class AnimationEventsDelegateTest : public testing_support::WorldTest {};

// An animation's "AnimationEnd" on a part of the reset screen reaches the screen, which notes it.
TEST_F(AnimationEventsDelegateTest, AnAnimationEndReachesTheScreenAbove) {
  engine::SceneObject* screenObject = world().CreateObject("GameUpdateScreen");
  auto* screen = screenObject->AddComponent<GameUpdateScreen>();
  engine::SceneObject* anim = world().CreateObject("ResetAnim", world().CreateObject("Panel", screenObject));
  auto* delegate = anim->AddComponent<AnimationEventsDelegate>();
  engine::MessageArg arg;
  arg.text = "AnimationEnd";
  EXPECT_TRUE(anim->SendMessage("SendEventUpwards", arg));
  EXPECT_TRUE(screen->animationFinished);
  EXPECT_TRUE(LogHas("AE_AnimationEnd"));
  (void)delegate;
}

// Upwards goes to the object and its ancestors only; downwards to the object and its descendants.
TEST_F(AnimationEventsDelegateTest, EventsGoUpOrDownTheTreeOnly) {
  engine::SceneObject* top = world().CreateObject("Top");
  engine::SceneObject* middle = world().CreateObject("Middle", top);
  engine::SceneObject* below = world().CreateObject("Below", middle);
  engine::SceneObject* aside = world().CreateObject("Aside", top);
  Listener* listeners[] = {top->AddComponent<Listener>(), middle->AddComponent<Listener>(),
                           below->AddComponent<Listener>(), aside->AddComponent<Listener>()};
  auto* delegate = middle->AddComponent<AnimationEventsDelegate>();
  delegate->SendEventUpwards("Up");
  delegate->SendEvent("Down");
  const std::vector<std::vector<std::string>> expected = {
      {"AE_Up"}, {"AE_Up", "AE_Down"}, {"AE_Down"}, {}};
  for (size_t i = 0; i < 4; ++i) EXPECT_EQ(listeners[i]->heard, expected[i]) << i;
}

}  // namespace
