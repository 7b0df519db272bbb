/*
 * Checks a stage-like stand that takes a character, plays an animation on it and on itself, and
 * lets it go again. MakeStand builds the stand with a carrier object and a small animator
 * controller; OnHandleInteractee then offers it something, and ResetState undoes the visit. The
 * fixture keeps the current carrier and controller, so a test works with one stand at a time.
 */
#include <gtest/gtest.h>

#include <memory>

#include "engine/animation/AnimatorController.h"
#include "game/characters/CharacterFixture.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/OnHandlePlayAnimation.h"

namespace character_test {
namespace {

using Core::Entities::OnHandlePlayAnimation;
using ID = Core::ID;

class StandTest : public CharacterTest {
 protected:
  OnHandlePlayAnimation* MakeStand(bool onlyTwoLegged = false, bool onlyFourLegged = false) {
    auto* stand = Add<OnHandlePlayAnimation>("Stage", {3, -1.5f, -1}, {2, 1});
    // The carrier is a child of the stand, and the taken character is hung under it rather than
    // directly under the stand's object.
    carrier = world().CreateObject("Carrier", &stand->Owner());
    carrier->transform().SetLocalPosition({0, 0.5f, -0.1f});
    stand->parent = carrier;
    // The animator gets only a raw pointer, so the fixture owns the controller. Calling MakeStand
    // again frees the previous one, and the earlier stand must be gone by then.
    controller = std::make_unique<engine::AnimatorController>();
    // The controller has a resting state, anim0, and the state the stand plays when occupied,
    // Spin. Both loop, so the state's name stays stable however many frames pass.
    controller->Read(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
        {"name": "anim0", "length": 1, "loop": true}, {"name": "Spin", "length": 1, "loop": true}]}]})"),
                     world(), "stand controller");
    stand->objAnimator = stand->Owner().AddComponent<engine::Animator>();
    stand->objAnimator->SetController(controller.get());
    stand->objAnimationString = "Spin";
    stand->twoLeggedAnimString = "Waving";
    stand->onlytwoLegged = onlyTwoLegged;
    stand->onlyFourLegged = onlyFourLegged;
    // Filters, animator and state names are set before the stand is attached to the hub.
    stand->SetISystem(hub);
    return stand;
  }
  static std::string StateOf(engine::Animator& animator) { return animator.GetCurrentStateInfo(0).name; }

  engine::SceneObject* carrier = nullptr;
  std::unique_ptr<engine::AnimatorController> controller;
};

TEST_F(StandTest, TheStandTakesOnlyTheCharactersItsFiltersAllow) {
  struct Case {
    bool onlyTwoLegged, onlyFourLegged, kid;
    bool taken;
  };
  // The kid counts as two-legged: it passes with no filter and with the two-legged one, but not
  // with the four-legged one. The prop is refused even without a filter, so an unfiltered stand
  // still takes characters only.
  for (const Case& c : {Case{false, false, true, true}, Case{true, false, true, true}, Case{false, true, true, false},
                        Case{false, false, false, false}}) {
    SCOPED_TRACE(testing::Message() << "two-legged only " << c.onlyTwoLegged << ", four-legged only "
                                    << c.onlyFourLegged << (c.kid ? ", a kid" : ", a prop"));
    OnHandlePlayAnimation* stand = MakeStand(c.onlyTwoLegged, c.onlyFourLegged);
    // The cast gives both branches of the conditional a common pointer type.
    Core::Entities::IObject* dropped = c.kid ? static_cast<Core::Entities::IObject*>(SpawnKid())
                                             : Add<Core::Entities::IOSimple>("Prop", {0, -3, -1});
    if (!c.kid) dropped->SetISystem(hub);
    Step();
    EXPECT_EQ(stand->OnHandleInteractee(dropped), c.taken);
    // Comparing the parent test with the expected result covers both ways: a taken object must
    // have the stand as parent, a refused one must not.
    EXPECT_EQ(dropped->Parent() == stand, c.taken) << "what the stand refuses stays where it was dropped";
    world().DestroyNow(&stand->Owner());
    // A taken object sits under the stand and went with it, so only a refused one is destroyed
    // here; touching a taken one would use a dead pointer.
    if (!c.taken) world().DestroyNow(&dropped->Owner());
  }
}

TEST_F(StandTest, AKidOnTheStandLetsGoOfItsToysPlaysItsStateAndIdlesWhenTakenOff) {
  OnHandlePlayAnimation* stand = MakeStand();
  CharacterBehaviour* kid = SpawnKid();
  auto* ball = Spawn<Core::Entities::IObject>("demo-ball", {0, 0, -1});
  ASSERT_NE(ball, nullptr);
  CharacterHand* hand = Hand(*kid, false);
  ASSERT_NE(hand, nullptr);
  // The kid must really hold the ball first, or the empty hand checked later would prove nothing.
  ASSERT_TRUE(hand->OnHandleInteractee(ball));
  Step();
  // An unusual scale, so that the 1 expected below shows that the stand resets it.
  kid->SetLocalScale({1.5f, 1.5f, 1});
  ASSERT_TRUE(stand->OnHandleInteractee(kid));
  EXPECT_EQ(kid->transform().Parent(), &carrier->transform());
  EXPECT_FLOAT_EQ(kid->LocalScale().x, 1);
  // The kid's state changes within the call itself, before a single frame has passed.
  EXPECT_EQ(StateOf(*kid->animator), "Waving");
  // The kid moves to the carrier's origin over time, so its position is read only after a second
  // and a half.
  StepSeconds(1.5);
  EXPECT_NEAR(kid->LocalPosition().x, 0, 1e-3);
  EXPECT_NEAR(kid->LocalPosition().y, 0, 1e-3);
  EXPECT_EQ(hand->Child(), nullptr) << "the hands are emptied on the stand";
  EXPECT_EQ(StateOf(*stand->objAnimator), "Spin");
  // The second kid would be accepted by an empty stand; here it is refused because the first is
  // still on it.
  EXPECT_FALSE(stand->OnHandleInteractee(SpawnKid({6, -3.5f, -2}))) << "one at a time";

  // Resetting hands the kid back to the hub and returns both animators to rest: Idle for the kid,
  // anim0 for the stand.
  stand->ResetState();
  Step();
  EXPECT_EQ(kid->transform().Parent(), &hub->transform());
  EXPECT_EQ(stand->child.Get(), nullptr);
  EXPECT_EQ(StateOf(*kid->animator), "Idle");
  EXPECT_EQ(StateOf(*stand->objAnimator), "anim0");
}

}  // namespace
}  // namespace character_test
