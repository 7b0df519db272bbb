/*
 * Puts a plain bottle and a hover bottle through hover enter, hover exit and saving inside a small
 * hub. Each test builds its bottle by hand, sets the fields it needs and then binds it with
 * SetISystem. It calls the hover handlers directly instead of dragging anything. Turning takes
 * frames, so a Step stands between an action and the check on the angle, which is read from the
 * local rotation. The animator state, the sound manager and the saved record show the rest.
 */
#include "game/objects/common/IOBottle.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/interaction/SoundManager.h"
#include "game/objects/common/IOBottleHover.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOBottle;
using Core::Entities::IOBottleHover;
using ID = Core::ID;

class BottleTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  // The animator is given a bare pointer, so the fixture keeps the controller alive. A second call
  // frees the controller before it, which is why the looped test destroys each bottle and steps
  // before it makes the next one.
  engine::Animator* AddAnimator(engine::SceneObject& object) {
    controller_ = std::make_unique<engine::AnimatorController>();
    // The "idle" state tells a bottle that was never animated from one that was sent back to
    // "anim0".
    controller_->Read(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
        {"name": "idle", "length": 1}, {"name": "anim0", "length": 1}, {"name": "anim1", "length": 1}]}]})"),
                      world(), "bottle controller");
    auto* animator = object.AddComponent<engine::Animator>();
    animator->SetController(controller_.get());
    return animator;
  }
  static std::string StateOf(engine::Animator& animator) { return animator.GetCurrentStateInfo(0).name; }
  // The id goes in before the probe is bound to the hub; the hover handlers choose their partners
  // by it.
  hub_test::HubProbe* Thing(int id) {
    auto* thing = AddProbe(fmt::format("Thing {}", id), {0, 0, -1});
    thing->probeId = id;
    thing->SetISystem(hub);
    return thing;
  }
  static float TurnOf(Core::Entities::IObject& o) {
    return engine::Quat::Angle(o.transform().LocalRotation(), engine::Quat::Identity());
  }

 private:
  std::unique_ptr<engine::AnimatorController> controller_;
};

// The bottle tips over a character only; leaving any partner it rights itself. Its animator is the
// first one under its drop animation when the template names none.
TEST_F(BottleTest, ABottleTipsOverACharacterAndRightsItselfWhenItLeaves) {
  auto* bottle = AddEntity<IOBottle>("Bottle", {0, 0, -1});
  engine::SceneObject* drop = world().CreateObject("Drop", &bottle->Owner());
  engine::Animator* animator = AddAnimator(*world().CreateObject("Drops", drop));
  bottle->drop = drop;
  bottle->rotation = 40;
  bottle->SetISystem(hub);
  EXPECT_EQ(bottle->id, ID::BOTTLE);
  EXPECT_TRUE(bottle->onReleaseFilter.IsMatch(ID::CHARACTER));
  EXPECT_EQ(bottle->animator.Get(), animator);
  // The drop animation shows "anim0" after one frame, before any hover has happened.
  Step();
  EXPECT_EQ(StateOf(*animator), "anim0");

  EXPECT_FALSE(bottle->OnHoverEnter(Thing(ID::SIMPLE))) << "a prop is no partner";
  EXPECT_NEAR(TurnOf(*bottle), 0, 1e-3);
  auto* kid = Thing(ID::CHARACTER);
  EXPECT_TRUE(bottle->OnHoverEnter(kid));
  Step(30);
  EXPECT_NEAR(TurnOf(*bottle), 40, 0.1f);
  EXPECT_EQ(StateOf(*animator), "anim1");
  bottle->OnHoverExit(kid);
  Step(30);
  EXPECT_NEAR(TurnOf(*bottle), 0, 0.1f);
  EXPECT_EQ(StateOf(*animator), "anim0");
}

// Over a drinker the drink sound plays unless the sound player is busy; over food the bottle tips,
// animates and sprinkles; the rest is no partner.
TEST_F(BottleTest, AHoverBottleAnswersWhatItIsHeldOver) {
  engine::AudioClip gulp;
  gulp.length = 1;
  hub->Audio->Sounds["gulp"] = &gulp;
  // One row is one thing held under the bottle. The four-legged row drinks with drinkable false,
  // so that flag only decides for a character. A busy player costs the sound but not the
  // partnership.
  struct Case {
    int id;
    bool drinkable, busy;
    bool partner, sounds, tips;
  };
  for (const Case& c : {Case{ID::CHARACTER, true, false, true, true, false},
                        Case{ID::CHARACTER, true, true, true, false, false},
                        Case{ID::CHARACTER, false, false, false, false, false},
                        Case{ID::FOUR_LEGGED, false, false, true, true, false},
                        Case{ID::EATABLE, true, false, true, false, true},
                        Case{ID::TABLET, true, false, false, false, false},
                        Case{ID::SIMPLE, true, false, false, false, false}}) {
    SCOPED_TRACE(fmt::format("id {}, drinkable {}, busy {}", c.id, c.drinkable, c.busy));
    auto* bottle = AddEntity<IOBottleHover>("Shaker", {0, 0, -1});
    engine::Animator* animator = AddAnimator(bottle->Owner());
    bottle->animator = animator;
    auto* sprinkle = world().CreateObject("Sprinkle", &bottle->Owner())->AddComponent<engine::ParticleSystem>();
    // Neither enabling nor an earlier start may leave the particles running, so playing later can
    // only come from the hover.
    sprinkle->playOnEnable = false;
    sprinkle->Stop();
    bottle->particleSystem = sprinkle;
    bottle->drinkSound = "gulp";
    bottle->fromRotate = 10;
    bottle->toRotate = 70;
    bottle->isDrinkable = c.drinkable;
    bottle->SetISystem(hub);
    EXPECT_EQ(bottle->id, ID::BOTTLEHOVER);
    EXPECT_EQ(bottle->drinkSound, "gulp");
    Step(200);  // past the sound player's start silence
    // Silences whatever still plays, so that only the busy rows start with a sound running.
    hub->Audio->Stop();
    if (c.busy) hub->Audio->PlayOneShot("gulp", 1);
    // Read after the busy shot, so that this shot does not count; a pointer that moves from here
    // on means the hover itself played something.
    const int source = hub->Audio->audioSourcePointer;
    auto* thing = Thing(c.id);
    EXPECT_EQ(bottle->OnHoverEnter(thing), c.partner);
    EXPECT_EQ(hub->Audio->audioSourcePointer != source, c.sounds);
    Step(30);
    // Without a tip the turn is still 0, not the rest angle of 10: entering leaves the rotation
    // alone, and the exit below turns the bottle to 10 for partners and strangers alike.
    EXPECT_NEAR(TurnOf(*bottle), c.tips ? 70 : 0, 0.1f);
    EXPECT_EQ(StateOf(*animator), c.tips ? "anim1" : "idle");
    EXPECT_EQ(bottle->particleSystem->IsPlaying(), c.tips);
    bottle->OnHoverExit(thing);
    Step(30);
    EXPECT_NEAR(TurnOf(*bottle), 10, 0.1f) << "it turns to its rest";
    EXPECT_EQ(StateOf(*animator), c.tips ? "anim0" : "idle");
    EXPECT_FALSE(bottle->particleSystem->IsPlaying());
    // Bottle and probe go before the next row, and the step lets the removal finish.
    world().Destroy(&bottle->Owner());
    world().Destroy(&thing->Owner());
    Step();
  }
}

// A bottle saved in the middle of a tip is written at rest, so it comes back upright; at rest the
// object record stands as it is.
TEST_F(BottleTest, ABottleSavedWhileTippedIsWrittenAtRest) {
  auto* bottle = AddEntity<IOBottle>("Bottle", {1, 0, -1});
  bottle->templateGuid = "bottle-guid";
  bottle->rotation = 40;
  bottle->SetISystem(hub);
  auto* shaker = AddEntity<IOBottleHover>("Shaker", {3, 0, -1});
  shaker->templateGuid = "shaker-guid";
  shaker->fromRotate = 15;
  shaker->toRotate = 80;
  shaker->SetISystem(hub);
  Step();
  // Binding does not turn the shaker to its rest angle, so it is put there by hand; otherwise the
  // record taken next would not be the one at 15 degrees.
  shaker->SetLocalRotation(shaker->fromRotation);
  const nlohmann::ordered_json upright = bottle->ToJSON(nullptr);
  const nlohmann::ordered_json rest = shaker->ToJSON(nullptr);
  EXPECT_EQ(rest["rot"], Core::Systems::SceneFile::WriteRotation(engine::Quat::Euler(0, 0, 15), world().GetLog()));

  bottle->OnHoverEnter(Thing(ID::CHARACTER));
  shaker->OnHoverEnter(Thing(ID::EATABLE));
  Step(3);
  // Three frames in, the tip must be under way, or the comparison below would pass without proving
  // anything.
  ASSERT_GT(TurnOf(*bottle), 1);
  // The whole record is compared, so the tip may not leak into another field either.
  EXPECT_EQ(bottle->ToJSON(nullptr), upright);
  EXPECT_EQ(shaker->ToJSON(nullptr), rest);
}

}  // namespace
