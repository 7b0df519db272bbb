/*
 * Checks what a character is made of and what it saves. The tests spawn a kid, act on it or hand
 * it a record or a scene state, and then read its pose, its hands and the log. Two forms of saved
 * data are kept apart: the ToJSON record, which RestoreKid turns into a new kid, and the scene
 * state, which PlaceInsideScene takes on a kid already spawned. A pose from a scene state arrives
 * with a delay, so those tests step the world before they look at it.
 */
#include <gtest/gtest.h>

#include <regex>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "CharacterFixture.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEBed.h"

namespace character_test {
namespace {

using nlohmann::json;
using ID = Core::ID;

TEST_F(CharacterTest, TheKidIsBuiltFromItsRigStandingWithTwoHandsAndAMouth) {
  CharacterBehaviour* kid = SpawnKid();
  ASSERT_NE(kid, nullptr);
  EXPECT_EQ(kid->id, ID::CHARACTER);
  EXPECT_FLOAT_EQ(kid->InPalleteScaleFactor, 0.8f);
  EXPECT_EQ(Pose(*kid), "Stand");
  ASSERT_NE(kid->animator.Get(), nullptr);
  EXPECT_EQ(kid->animator->Owner().Name(), "Rig");
  // The three parts are the two hands and the mouth. The size and the pointers are asserted rather
  // than expected, because the lines below dereference them.
  ASSERT_EQ(kid->parts.size(), 3u);
  CharacterHand* left = Hand(*kid, true);
  CharacterHand* right = Hand(*kid, false);
  ASSERT_TRUE(left && right && Mouth(*kid));
  EXPECT_EQ(left->id, ID::CHARACTER_HAND);
  EXPECT_EQ(left->AnimatorLayer(), 1);
  EXPECT_EQ(right->AnimatorLayer(), 2);
  EXPECT_EQ(Mouth(*kid)->id, ID::CHARACTER_MOUTH);
  EXPECT_EQ(left->GetISystem(), hub);
  // The places it may be dropped on: 27 ids, the palette, walls, floors, seats and beds among them.
  for (int place : {ID::CHARACTER_PALETTE, ID::WALL, ID::GROUND, ID::CHAIR, ID::BED, ID::TRAMPOLINE, ID::BALLPIT})
    EXPECT_TRUE(kid->onReleaseFilter.IsMatch(place)) << place;
  EXPECT_FALSE(kid->onReleaseFilter.IsMatch(ID::SIMPLE));
  // The hands follow their bones.
  Step();
  EXPECT_EQ(left->transform().Position(), left->followHand->transform().Position());
}

TEST_F(CharacterTest, TheCharacterRecordRoundTripsWhatTheHandsHold) {
  CharacterBehaviour* kid = SpawnKid();
  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {4, -3.5f, -2});
  ASSERT_TRUE(Hand(*kid, true)->OnHandleInteractee(ball));
  Step(30);

  json record = json(kid->ToJSON(nullptr));
  std::vector<std::string> keys;
  // A plain json sorts its keys, which would put "guid" before "name", so the written order can
  // only be checked on an ordered_json. The sorted copy above serves the lookups by key.
  const nlohmann::ordered_json ordered = kid->ToJSON(nullptr);
  for (auto& [key, value] : ordered.items()) keys.push_back(key);
  EXPECT_EQ(keys, (std::vector<std::string>{"name", "path", "guid", "pos", "rot", "parts", "wearables", "skin"}));
  EXPECT_EQ(record["name"], "Kids/Kid");
  EXPECT_EQ(record["guid"], "demo-kid");
  EXPECT_EQ(record["parts"].size(), 1u) << "the empty hand and the mouth write nothing";
  EXPECT_EQ(record["parts"]["LHand_Script"]["child"]["guid"], "demo-ball");
  EXPECT_EQ(record["skin"].size(), 24u);
  EXPECT_EQ(record["wearables"]["headWear"], json({{"guid", "none"}}));
  EXPECT_TRUE(record["wearables"].contains("bandAidWear1"));

  // The record names the ball only by guid, so the copy's left hand has to get its child from that
  // guid. The first kid still exists at this point, which is why the parent is compared with the
  // copy's own hand.
  CharacterBehaviour* copy = RestoreKid(record, {3, -3.5f, -2});
  Core::Entities::IObject* held = Hand(*copy, true)->Child();
  ASSERT_NE(held, nullptr);
  EXPECT_EQ(held->Owner().Name(), "Ball");
  EXPECT_EQ(held->Parent(), Hand(*copy, true));
  EXPECT_EQ(held->LocalPosition(), (engine::Vec3{0, 0, 0})) << "a restored object is placed at once";
  EXPECT_EQ(Hand(*copy, false)->Child(), nullptr);
  EXPECT_TRUE(copy->partsData.is_null()) << "the parts data is applied once";
  EXPECT_EQ(json(copy->ToJSON(nullptr))["parts"]["LHand_Script"]["child"]["guid"], "demo-ball");
}

// Damaged records: each is logged and skipped, the rest restored, and the character still stands.
TEST_F(CharacterTest, DamagedCharacterRecordsAreSkippedAndTheRestRestored) {
  // One damaged record with its expected outcome. An empty logLine skips the log check, so such a
  // row claims only the pose, the hand and a record that can still be written.
  struct Case {
    const char* record;
    const char* logLine;  // "" when nothing needs reporting
    bool ballInLeftHand;
  };
  // The rows go from a record that is no object at all down to a single bad field inside a part.
  // The rows with a true last field pair the damage with a good "LHand_Script" entry: an unknown
  // part or an unknown hat must not keep the ball from reaching the left hand.
  const Case cases[] = {
      {R"("not an object")", "its record is no object", false},
      {R"({"parts": null, "skin": null, "wearables": null})", "", false},
      {R"({"parts": 5})", "\"parts\" is no object", false},
      {R"({"parts": {"NoSuchPart": {"child": {"guid": "demo-ball"}},
                     "LHand_Script": {"child": {"guid": "demo-ball"}}}})", "it has no part \"NoSuchPart\"", true},
      {R"({"parts": {"LHand_Script": {"child": {"guid": "no-such-guid"}}}})", "no-such-guid Not found", false},
      {R"({"parts": {"LHand_Script": {"child": {"guid": 7}}}})", " Not found \n JSON : ", false},
      {R"({"parts": {"LHand_Script": {"child": "ball"}}})", "", false},
      {R"({"parts": {"LHand_Script": 3}, "skin": "pale", "wearables": [1, 2]})", "", false},
      {R"({"wearables": {"headWear": {"guid": "no-such-hat"}}, "parts": {"LHand_Script": {"child": {"guid": "demo-ball"}}}})",
       "no-such-hat Not found", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record);
    CharacterBehaviour* kid = RestoreKid(json::parse(c.record));
    ASSERT_NE(kid, nullptr);
    EXPECT_EQ(Pose(*kid), "Stand");
    EXPECT_EQ(Hand(*kid, true)->Child() != nullptr, c.ballInLeftHand);
    if (*c.logLine) {
      EXPECT_TRUE(LogHas(c.logLine));
    }
    // A kid restored from damaged data must itself be savable again.
    EXPECT_TRUE(json(kid->ToJSON(nullptr)).is_object());
  }
}

TEST_F(CharacterTest, TheSceneStateKeepsThePoseAndWhereItSleeps) {
  auto* wrapper = Spawn<Core::Entities::IObject>("demo-bed", {5, -2.2f, -1});
  ASSERT_NE(wrapper, nullptr);
  // The bed component sits on the child "Mattress", not on the spawned object. The kid is
  // therefore dropped on the mattress, while the saved state further down names the bed by the
  // spawned object's guid, "demo-bed".
  auto* mattress = wrapper->Owner().FindChild("Mattress")->GetComponent<Core::Entities::IEBed>();
  mattress->SetISystem(hub);
  CharacterBehaviour* kid = SpawnKid({5, -3.5f, -2});
  Step();

  json standing = kid->GetSceneStateData(nullptr);
  EXPECT_TRUE(standing.contains("pos_x") && standing["pos_x"].is_string());
  EXPECT_EQ(standing["CharacterState"], json({{"name", "Stand"}}));

  ASSERT_TRUE(kid->OnHandleInteractor(mattress));
  EXPECT_EQ(Pose(*kid), "Sleep");
  EXPECT_EQ(kid->currentBed(), mattress);
  json sleeping = kid->GetSceneStateData(nullptr)["CharacterState"];
  EXPECT_EQ(sleeping, json({{"name", "Sleep"}, {"bed", "demo-bed"}, {"orientation", "sleep-left"}}));
  Step(60);

  // A fresh kid near the bed, given that state, lies down in it again after 0.2 s and a frame.
  CharacterBehaviour* back = SpawnKid({5.3f, -2.5f, -2});
  // The pick-up takes the first kid out of the bed. Without it the bed would still be taken and
  // the next kid could not lie down in it.
  kid->OnSelected();
  kid->Owner().SetActive(false);
  back->PlaceInsideScene(json{{"pos_x", "5.3"}, {"pos_y", "-2.5"}, {"pos_z", "-2"}, {"CharacterState", sleeping}});
  // Ten steps are still too early and twenty are enough. If a step is 1/60 s, the 0.2 s delay is
  // 12 frames, which falls between the two checks.
  Step(10);
  EXPECT_EQ(Pose(*back), "Stand");
  Step(10);
  EXPECT_EQ(Pose(*back), "Sleep");
  EXPECT_EQ(back->Parent(), mattress);

  // A second kid restored into the same, now taken, bed lands in the room instead of hanging at the
  // drag depth.
  CharacterBehaviour* late = SpawnKid({5.3f, -2.5f, -2});
  late->PlaceInsideScene(json{{"pos_x", "5.3"}, {"pos_y", "-2.5"}, {"pos_z", "-2"}, {"CharacterState", sleeping}});
  Step(60);
  EXPECT_EQ(Pose(*late), "Stand");
  // DRAG_Z_ORDER is the depth of a dragged object. A z more than 1 above it shows that the kid was
  // put down, and the log line names the ground as what took it.
  EXPECT_GT(late->transform().Position().z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER + 1);
  EXPECT_TRUE(LogHas("Kid handled By MainGround"));

  // A special animation is kept by the standing pose.
  CharacterBehaviour* dancer = SpawnKid({-5, -3.5f, -2});
  dancer->CurrentState()->SetAnimation("Dancing");
  EXPECT_EQ(dancer->GetSceneStateData(nullptr)["CharacterState"], json({{"name", "Stand"}, {"animation", "Dancing"}}));
}

TEST_F(CharacterTest, UnknownPosesAreLoggedAndTheCharacterStands) {
  CharacterBehaviour* kid = SpawnKid();
  // In order: a pose name that does not exist, a name that is no string, a known pose whose chair
  // is a number, and a state that is no object.
  for (const char* state : {R"({"name": "Flying"})", R"({"name": 3})", R"({"name": "Sit", "chair": 9})", R"("Sleep")"}) {
    SCOPED_TRACE(state);
    kid->PlaceInsideScene(json{{"pos", {1, -3.5, -2}}, {"CharacterState", json::parse(state)}});
    // Twenty steps outlast the delay before a saved pose is applied. Checked earlier, the kid
    // would stand whatever the state said, and the test would prove nothing.
    Step(20);
    EXPECT_EQ(Pose(*kid), "Stand");
  }
  EXPECT_TRUE(LogHas("Character state \"Flying\" is unknown"));
  // Asked directly instead of through a saved state, an unknown pose leaves the current one in
  // place and logs a different line.
  kid->ChangeStateTo("Flying");
  EXPECT_EQ(Pose(*kid), "Stand");
  EXPECT_TRUE(LogHas("Character Kid has no state \"Flying\""));
}

TEST_F(CharacterTest, ACustomisedGuidIsMadeOnceAndKept) {
  CharacterBehaviour* kid = SpawnKid();
  std::string templ, custom, again;
  json data;
  kid->GetCustomizableData(templ, custom, data);
  EXPECT_EQ(templ, "demo-kid");
  ASSERT_TRUE(custom.starts_with("CharacterBehaviour/"));
  const std::string guid = custom.substr(std::string("CharacterBehaviour/").size());
  // The fixed 4 is the version digit. The fourth group starts with 8, 9, a or b because the top
  // two bits of that digit are always 10 in this GUID variant: 8 is 1000 and b is 1011.
  EXPECT_TRUE(std::regex_match(guid, std::regex("[0-9a-f]{8}-[0-9a-f]{4}-4[0-9a-f]{3}-[89ab][0-9a-f]{3}-[0-9a-f]{12}")))
      << "a lower-case version 4 GUID: " << guid;
  EXPECT_TRUE(data.contains("wearables") && data.contains("skin"));
  // The second call must return the GUID made by the first. A new one on each call would cut the
  // tie between the kid and data already stored under the old name.
  kid->GetCustomizableData(templ, again, data);
  EXPECT_EQ(again, custom);
  EXPECT_EQ(kid->PreferredGuid(), custom);
}

}  // namespace
}  // namespace character_test
