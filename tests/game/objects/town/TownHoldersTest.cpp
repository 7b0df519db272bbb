/*
 * Checks the town objects that hold something, namely a beach chair, a ball stand and a hanger,
 * and a sensor that answers to a character. Each test offers spawned objects through
 * OnHandleInteractee and reads the result from the parent, the resting position, the animator
 * state or the saved record. The holders keep one object at a time, and detaching that object is
 * enough to free the place. Objects need time to reach their resting place, so positions are read
 * after a second of stepping.
 */
#include <gtest/gtest.h>

#include <memory>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/IOCharacterSensor.h"
#include "game/characters/BodyWear.h"
#include "game/characters/Cat_Character.h"
#include "game/characters/CharacterFixture.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/RestPoint.h"
#include "game/objects/town/Chair_Beach.h"
#include "game/objects/town/IOBallStand.h"
#include "game/objects/town/IOHanger.h"

namespace character_test {
namespace {

using namespace Core::Entities;
using ID = Core::ID;

class TownHoldersTest : public CharacterTest {
 protected:
  void SetUp() override {
    CharacterTest::SetUp();
    Step();
  }
  // The holder is bound before it is returned, so a test can hand it objects at once and only has
  // to set the fields that matter to it.
  template <class T>
  T* Holder(engine::Vec3 at) {
    T* holder = Add<T>("Holder", at, {2, 2});
    holder->SetISystem(hub);
    return holder;
  }
};

TEST_F(TownHoldersTest, EachHolderTakesOneObjectAndASecondIsRefused) {
  auto* chair = Holder<Chair_Beach>({-4, -2, 0});
  auto* stand = Holder<IOBallStand>({0, -2, 0});
  auto* hanger = Holder<IOHanger>({4, 1, 0});
  EXPECT_EQ(chair->id, ID::CHAIR);
  EXPECT_EQ(stand->id, ID::BALL_STAND);
  EXPECT_EQ(hanger->id, ID::HANGER);
  EXPECT_TRUE(hanger->IsStatic());
  struct Case {
    IObject* holder;
    const char* first;
    const char* second;
  };
  // The hanger gets two shirts because it takes only body wear. Its second refusal therefore comes
  // from being occupied and not from the kind of object.
  for (const Case& c : {Case{chair, "demo-ball", "demo-teddy"}, Case{stand, "demo-ball", "demo-teddy"},
                        Case{hanger, "demo-shirt", "demo-shirt"}}) {
    SCOPED_TRACE(c.holder->Owner().Name());
    const engine::Vec3 at = c.holder->Position();
    auto* one = Spawn<IObject>(c.first, {at.x, at.y + 0.5f, -1});
    auto* two = Spawn<IObject>(c.second, {at.x, at.y + 0.5f, -1});
    ASSERT_NE(one, nullptr);
    EXPECT_TRUE(c.holder->OnHandleInteractee(one));
    EXPECT_FALSE(c.holder->OnHandleInteractee(two));
    EXPECT_EQ(one->Parent(), c.holder);
  }
  EXPECT_FALSE(hanger->OnHandleInteractee(Spawn<IObject>("demo-ball", {4, 1.5f, -1}))) << "only body wear hangs";
}

TEST_F(TownHoldersTest, TheCatSitsAtItsOwnPointAndACharacterOnlyChairRefusesIt) {
  auto* chair = Holder<Chair_Beach>({0, -2, 0});
  chair->restPoint = {0, 0.5f, -0.1f};
  chair->catRestPoint = {0.4f, 0.2f, -0.1f};
  auto* cat = Spawn<_Brindlewood::Scripts::Cat_Character>("demo-cat", {0, -1.5f, -1});
  ASSERT_NE(cat, nullptr);
  chair->characterOnly = true;
  EXPECT_FALSE(chair->OnHandleInteractee(cat));
  chair->characterOnly = false;
  ASSERT_TRUE(chair->OnHandleInteractee(cat));
  StepSeconds(1);
  // The offset keeps its default unless the cat has a RestPoint. The cat is placed so that this
  // point, not its origin, meets the chair's: an x offset of 0.1 would put it at 0.4 - 0.1 = 0.3.
  engine::Vec2 offset;
  if (auto* rest = cat->GetComponent<Core::RestPoint>()) offset = {rest->restPoint.x, rest->restPoint.y};
  EXPECT_NEAR(cat->LocalPosition().x, 0.4f - offset.x, 1e-3) << "its own point, less its rest-point offset";
  EXPECT_NEAR(cat->LocalPosition().y, 0.2f - offset.y, 1e-3);
  // Detaching the cat must clear the chair's child, otherwise the kid below would be refused as a
  // second occupant.
  cat->SetParent(nullptr);
  EXPECT_EQ(chair->child.Get(), nullptr);
  CharacterBehaviour* kid = SpawnKid({0, -1.5f, -2});
  chair->characterOnly = true;
  ASSERT_TRUE(chair->OnHandleInteractee(kid));
  StepSeconds(1);
  // The kid lands on restPoint, while the cat went to catRestPoint on the same chair.
  EXPECT_NEAR(kid->LocalPosition().x, 0, 1e-3);
  EXPECT_NEAR(kid->LocalPosition().y, 0.5f, 1e-3);
  // The empty object passed in comes back with nothing added, although the kid is still seated.
  EXPECT_EQ(chair->ToJSON(nlohmann::ordered_json::object()).dump(), "{}") << "a character is never saved in it";
}

TEST_F(TownHoldersTest, EachHolderKindComesBackFromItsRecordAndTwoSavesAreAlike) {
  struct Case {
    const char* name;
    const char* guid;
  };
  for (const Case& c : {Case{"beach chair", "demo-teddy"}, Case{"ball stand", "demo-ball"}, Case{"hanger", "demo-shirt"}}) {
    SCOPED_TRACE(c.name);
    // The holder is built twice per case, once to save and once to load, so both must be made in
    // exactly the same way.
    auto make = [&]() -> IObject* {
      if (std::string(c.name) == "beach chair") return Holder<Chair_Beach>({0, -2, 0});
      if (std::string(c.name) == "ball stand") return Holder<IOBallStand>({0, -2, 0});
      return Holder<IOHanger>({0, 1, 0});
    };
    IObject* holder = make();
    auto* held = Spawn<IObject>(c.guid, {0, holder->Position().y + 0.5f, -1});
    ASSERT_TRUE(holder->OnHandleInteractee(held));
    StepSeconds(1);
    const nlohmann::ordered_json record = holder->ToJSON(nullptr);
    ASSERT_TRUE(record.contains("child"));
    EXPECT_EQ(record["child"]["guid"], c.guid);
    // Saving must not alter the holder, so a second save gives the same text.
    EXPECT_EQ(holder->ToJSON(nullptr).dump(), record.dump());
    // Both are removed immediately, so the new holder loads its item into a world where the old
    // pair no longer exists.
    world().DestroyNow(&held->Owner());
    world().DestroyNow(&holder->Owner());

    IObject* again = make();
    // The record goes through text and back, as it would when stored, so whatever does not survive
    // that would show here.
    again->FromJSON(nlohmann::json::parse(record.dump()));
    StepSeconds(1);
    const nlohmann::ordered_json second = again->ToJSON(nullptr);
    ASSERT_TRUE(second.contains("child"));
    EXPECT_EQ(second["child"]["guid"], c.guid);
    world().DestroyNow(&again->Owner());
  }
}

TEST_F(TownHoldersTest, TouchingTheHangerLiftsItsItemAndAnEmptyHangerRefusesTheTouch) {
  auto* hanger = Holder<IOHanger>({0, 1, 0});
  // An empty hanger hands out nothing, whereas an occupied one returns the item itself for the
  // touch to carry.
  EXPECT_EQ(hanger->OnPointerDown({0, 1}, 0), nullptr);
  auto* shirt = Spawn<Character_2::Wearable::BodyWear>("demo-shirt", {0, 1.5f, -1});
  ASSERT_TRUE(hanger->OnHandleInteractee(shirt));
  auto* look = shirt->GetComponent<engine::SpriteRenderer>();
  // The sprite is compared only if this shirt has a hanging look of its own.
  if (shirt->hanged) EXPECT_EQ(look->GetSprite(), shirt->hanged.Get()) << "it shows hanging";
  EXPECT_EQ(hanger->OnPointerDown({0, 1}, 0), shirt);
}

TEST_F(TownHoldersTest, ASensorLightsUpForACharacterDroppedOnItAndDarkensWhenItLeaves) {
  auto* sensor = Add<IOCharacterSensor>("Sensor", {2, -2.5f, 0}, {2, 1});
  // The animator is given a plain pointer, so this local must outlive every use of the sensor's
  // animator in the test.
  auto controller = std::make_unique<engine::AnimatorController>();
  controller->Read(nlohmann::json::parse(R"({"layers": [{"name": "Base", "states": [
      {"name": "idle", "length": 1}, {"name": "anim0", "length": 1}, {"name": "anim1", "length": 1}]}]})"),
                   world(), "sensor controller");
  // The animator is added before the sensor is bound, and the test never assigns anim itself, so
  // the sensor has to find it.
  sensor->Owner().AddComponent<engine::Animator>()->SetController(controller.get());
  sensor->SetISystem(hub);
  EXPECT_EQ(sensor->id, ID::BULB);
  EXPECT_TRUE(sensor->onReleaseFilter.IsMatch(ID::SIMPLE));
  EXPECT_FALSE(sensor->OnHandleInteractee(Spawn<IObject>("demo-ball", {2, -2, -1})));
  CharacterBehaviour* kid = SpawnKid({1, -3, -2});
  ASSERT_TRUE(sensor->OnHandleInteractee(kid));
  // Lighting up is delayed: the state is still "idle" right after the drop and has reached "anim1"
  // 0.15 s later.
  EXPECT_EQ(sensor->anim->GetCurrentStateInfo(0).name, "idle");
  StepSeconds(0.15);
  EXPECT_EQ(sensor->anim->GetCurrentStateInfo(0).name, "anim1");
  kid->SetParent(nullptr);
  // Going dark has no such delay, since no step runs between the detach and this check.
  EXPECT_EQ(sensor->anim->GetCurrentStateInfo(0).name, "anim0");
}

}  // namespace
}  // namespace character_test
