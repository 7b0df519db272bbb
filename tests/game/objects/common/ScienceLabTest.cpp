/*
 * Drives the lab vessels and machines frame by frame in a small hub world and checks how liquid
 * travels between them. A tilted flask pours into a funnel, the funnel drains along linked
 * beakers, and a stand turns five full beakers into one filled flask, while a machine turns an
 * emptied flask into a toy. The fixture builds objects unattached so that their fields can be set
 * before SetISystem ties them to the hub. Pouring and filling take frames, so the tests step the
 * world between an action and its result.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/objects/common/IOApparatusExperiment.h"
#include "game/objects/common/IOBeaker.h"
#include "game/objects/common/IOExperimentMachine.h"
#include "game/objects/common/IOFlask.h"
#include "game/objects/common/IOFunnel.h"
#include "support/HubWorld.h"

namespace {

using namespace Core::Entities;

// Each channel may differ by just under 0.001, as colours that went through float arithmetic need
// not come back bit for bit.
bool Same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
         std::abs(a.a - b.a) < 1e-3f;
}

class ScienceLabTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{60, 4, 4});
  }
  // A vessel with a liquid sprite of its own, bound to the hub.
  template <class T>
  T* Vessel(const char* name, engine::Vec3 at) {
    T* vessel = AddEntity<T>(name, at);
    // The liquid hangs under the vessel's own object, so destroying the vessel takes its sprite
    // along.
    engine::SceneObject* liquid = world().CreateObject("Liquid", &vessel->Owner());
    vessel->fillerRenderer = liquid->AddComponent<engine::SpriteRenderer>();
    // Returned before SetISystem on purpose: the caller still has links or start values to set.
    return vessel;
  }
  // The tilt is in degrees around z, and its sign gives the side the flask leans to; -30 is the
  // same pose as 330. The fill flag, tilt and colour are all in place before SetISystem.
  IOFlask* Flask(bool full, float tilt = -30) {
    auto* flask = Vessel<IOFlask>("Flask", {0, 0, -1});
    flask->fillAtStart = full;
    flask->fillerRotation = tilt;
    flask->liquidColor = {1, 0, 0, 1};
    flask->templateGuid = "flask-guid";
    flask->SetISystem(hub);
    return flask;
  }
  // Hovers the flask over the partner for the given frames, as a drag step does each frame.
  static void Pour(IOFlask& flask, IEntity& partner, int frames, engine::World& w) {
    // The hover call comes before the step, so each simulated frame follows a fresh hover.
    // Stepping all the frames after a single hover would not imitate a drag.
    for (int i = 0; i < frames; ++i) {
      flask.OnHover(&partner);
      w.StepFrames(1);
    }
  }
};

TEST_F(ScienceLabTest, AVesselPoursOnceItIsTiltedToItsOwnAngle) {
  // Angles are given from 0 to 360, so they must be compared with a signed tilt across the wrap.
  // For -30 (330), 336.5 is 6.5 degrees short and counts, 337.5 is 7.5 short and does not, and 300
  // is past the tilt and counts. For 30, 350 means -10, the wrong side.
  struct Case {
    float tilt, angle;
    bool reached;
  };
  // 7 degrees short of the tilt counts; an upright vessel, or one tilted the other way, does not.
  for (const Case& c : {Case{-30, 336.5f, true}, Case{-30, 337.5f, false}, Case{-30, 0, false}, Case{-30, 300, true},
                        Case{30, 23.5f, true}, Case{30, 22.5f, false}, Case{30, 0, false}, Case{30, 350, false}}) {
    SCOPED_TRACE(fmt::format("tilt {} at {}", c.tilt, c.angle));
    IOFlask* flask = Flask(true, c.tilt);
    flask->SetLocalRotation(engine::Quat::Euler(0, 0, c.angle));
    EXPECT_EQ(flask->TiltReached(), c.reached);
    // The flask goes at the end of its case, so flasks do not pile up at the same spot.
    world().Destroy(&flask->Owner());
  }
}

TEST_F(ScienceLabTest, AFlaskPoursIntoTheFunnelUntilTheFunnelIsFullOrTheFlaskEmpty) {
  IOFlask* flask = Flask(true);
  auto* funnel = Vessel<IOFunnel>("Funnel", {0, -1, -0.5f});
  funnel->SetISystem(hub);
  EXPECT_EQ(funnel->id, Core::ID::FUNNEL);
  EXPECT_TRUE(funnel->IsCarrierEmpty());
  EXPECT_TRUE(flask->IsCarrierFull());
  // Entering the hover marks the funnel as receiving, which holds back its own draining until
  // OnHoverExit clears the mark.
  EXPECT_TRUE(flask->OnHoverEnter(funnel));
  EXPECT_TRUE(funnel->isLiquidAdding);
  Pour(*flask, *funnel, 30, world());  // half a second: still tilting, nothing poured
  EXPECT_TRUE(funnel->IsCarrierEmpty());
  Pour(*flask, *funnel, 120, world());
  // By now 150 frames have been hovered. The bounds are loose, since the exact level depends on
  // how long the tilting took; they show that what the funnel gained, the flask lost.
  EXPECT_GT(funnel->GetFilledValue(), 0.3f);
  EXPECT_LT(flask->GetFilledValue(), 0.7f);
  EXPECT_TRUE(Same(funnel->GetLiquidColor(), {1, 0, 0, 1}));
  // 200 more frames are enough to use up the rest, so the flask runs dry while it is still over
  // the funnel.
  Pour(*flask, *funnel, 200, world());
  EXPECT_TRUE(flask->IsCarrierEmpty());
  // Empty, it rights itself.
  flask->OnHover(funnel);
  // Two seconds of frames for the turn back; the result may be off by up to one degree.
  Step(120);
  EXPECT_NEAR(flask->transform().LocalRotation().EulerAngles().z, 0, 1);
  flask->OnHoverExit(funnel);
  EXPECT_FALSE(funnel->isLiquidAdding);
}

TEST_F(ScienceLabTest, TheFunnelDrainsIntoTheChainAndEachFullBeakerPassesItOn) {
  auto* stand = AddEntity<IOApparatusExperiment>("Stand", {8, -2, -1});
  // A single colour in the list makes the draw predictable: whatever is picked, it is blue.
  stand->colors = {{0, 0, 1, 1}};
  stand->SetISystem(hub);
  // The chain is built from its far end, because each link needs the next vessel to exist: second,
  // then first pointing to it, then the funnel pointing to first.
  auto* second = Vessel<IOBeaker>("Beaker2", {4, -2, -1});
  second->apparatus = stand;
  second->SetISystem(hub);
  auto* first = Vessel<IOBeaker>("Beaker1", {2, -2, -1});
  first->apparatus = stand;
  first->beaker = second;
  first->SetISystem(hub);
  auto* funnel = Vessel<IOFunnel>("Funnel", {0, -2, -1});
  funnel->apparatus = stand;
  funnel->beaker = first;
  funnel->SetISystem(hub);
  // Sets the level to full and the colour to red directly, without a flask. Red differs from the
  // stand's blue, so the colour check below can tell which of the two the beaker took.
  funnel->SetFillerPropertyBlock(1, {1, 0, 0, 1});
  funnel->isLiquidAdding = true;  // a flask still pours: nothing drains
  Step(10);
  EXPECT_TRUE(first->IsCarrierEmpty());
  funnel->isLiquidAdding = false;
  // 70 frames drain a whole funnel, so the first beaker ends almost full.
  Step(70);
  EXPECT_TRUE(funnel->IsCarrierEmpty());
  EXPECT_GT(first->GetFilledValue(), 0.95f);
  EXPECT_TRUE(Same(first->GetLiquidColor(), {0, 0, 1, 1}));  // drawn from the stand's colours
  // The funnel empty, nothing arrives any more: the full first beaker passes nothing on.
  const float second0 = second->GetFilledValue();
  // The second beaker's level is compared with the value read just before, not with zero, so the
  // check holds even if a little liquid had already reached it.
  Step(30);
  EXPECT_FLOAT_EQ(second->GetFilledValue(), second0);
  // Poured again, the liquid runs through the full first beaker into the second.
  funnel->SetFillerPropertyBlock(1, {1, 0, 0, 1});
  Step(30);
  // Half a second moves more than 0.4 of a level, in keeping with a full funnel emptying within
  // the 70 frames above. The first beaker stays full, so the gain came through it.
  EXPECT_GT(second->GetFilledValue(), second0 + 0.4f);
  EXPECT_GT(first->GetFilledValue(), 0.95f);
}

TEST_F(ScienceLabTest, TheStandFillsItsFlaskWithRainbowOnceTheFifthBeakerIsFull) {
  auto* stand = AddEntity<IOApparatusExperiment>("Stand", {8, -2, -1});
  stand->restPoint = {0, 0.5f, -0.1f};
  stand->templateGuid = "stand-guid";
  stand->SetISystem(hub);
  // These beakers have no link to each other or to the stand's colours; their levels change only
  // where the test sets them or the stand empties them.
  std::vector<IOBeaker*> chain;
  for (int i = 0; i < 5; ++i) {
    auto* beaker = Vessel<IOBeaker>("Beaker", {static_cast<float>(i), -2, -1});
    beaker->SetISystem(hub);
    chain.push_back(beaker);
    stand->beakers.emplace_back(beaker);
  }
  IOFlask* flask = Flask(false);
  // The stand takes a flask but refuses a beaker, even one that belongs to its own chain.
  EXPECT_FALSE(stand->OnHandleInteractee(chain[0]));
  EXPECT_TRUE(stand->OnHandleInteractee(flask));
  EXPECT_EQ(stand->child.Get(), flask);
  Step(60);
  EXPECT_TRUE(flask->IsCarrierEmpty());  // the last beaker is not full
  // All five are filled, not just the last, so that the emptying of the whole chain can be checked
  // afterwards.
  for (IOBeaker* beaker : chain) beaker->SetFillerPropertyBlock(1, {0, 1, 0, 1});
  Step(2);
  EXPECT_TRUE(flask->isMultiColorFlask);
  // While the flask fills, its touch collider is off, so it cannot be picked up halfway; it is
  // enabled again once the flask is full.
  EXPECT_FALSE(flask->TouchCollider()->Enabled());
  Step(90);
  EXPECT_TRUE(flask->IsCarrierFull());
  EXPECT_TRUE(flask->TouchCollider()->Enabled());
  for (IOBeaker* beaker : chain) EXPECT_TRUE(beaker->IsCarrierEmpty());
  // Ten more seconds let the stand's routine run to its end. The full flask alone does not prove
  // that, so the handle is checked separately.
  Step(600);
  EXPECT_FALSE(stand->fillRoutine);

  // The flask on the stand is kept in the stand's record.
  const nlohmann::ordered_json record = stand->ToJSON(nullptr);
  // These two are assertions, because the lookup of the first child below would be invalid without
  // them.
  ASSERT_TRUE(record.contains("children"));
  ASSERT_EQ(record["children"].size(), 1u);
  EXPECT_EQ(record["children"][0]["guid"], "flask-guid");
}

TEST_F(ScienceLabTest, AFewerThanFiveBeakerChainNeverFillsTheFlask) {
  auto* stand = AddEntity<IOApparatusExperiment>("Stand", {8, -2, -1});
  stand->SetISystem(hub);
  auto* beaker = Vessel<IOBeaker>("Beaker", {0, -2, -1});
  beaker->SetISystem(hub);
  // The only beaker is full, so a missing fill can come only from the length of the chain.
  beaker->SetFillerPropertyBlock(1, {0, 1, 0, 1});
  stand->beakers.emplace_back(beaker);
  IOFlask* flask = Flask(false);
  stand->OnHandleInteractee(flask);
  Step(120);
  EXPECT_TRUE(flask->IsCarrierEmpty());
  EXPECT_FALSE(stand->fillRoutine);
}

TEST_F(ScienceLabTest, EmptyingAFlaskOverTheMachineMakesExactlyOneToyAndLeavingEarlyMakesNone) {
  // The listed toy serves as a pattern and stands far from the machine, so it cannot be mistaken
  // for the one that is made.
  auto* toy = AddEntity<IOSimple>("Toy", {20, 5, -1});
  auto* machine = AddEntity<IOExperimentMachine>("Machine", {5, -2, -1});
  machine->toysList = {engine::Ref<IOSimple>(toy)};
  // With one toy and one colour to choose from, the outcome does not depend on a random pick.
  machine->liquidColors = {{0, 1, 0, 1}};
  machine->tubeliquid = world().CreateObject("Tube", &machine->Owner())->AddComponent<engine::SpriteRenderer>();
  machine->bowlLiquid = world().CreateObject("Bowl", &machine->Owner())->AddComponent<engine::SpriteRenderer>();
  machine->SetISystem(hub);
  EXPECT_EQ(machine->id, Core::ID::APPARATUS);

  IOFlask* flask = Flask(true);
  EXPECT_TRUE(flask->OnHoverEnter(machine));
  // After 90 frames the flask still holds liquid, so leaving now is the case of an experiment
  // broken off.
  Pour(*flask, *machine, 90, world());
  EXPECT_FALSE(flask->IsCarrierEmpty());
  flask->OnHoverExit(machine);  // taken away before it is empty
  Step(5);
  EXPECT_FALSE(LogHas("Spawning"));

  EXPECT_TRUE(flask->OnHoverEnter(machine));
  // The same flask goes on with what it has left. The 300 frames run well past the moment it
  // empties, so a machine that spawned on each frame over an empty flask would be caught by the
  // count of one.
  Pour(*flask, *machine, 300, world());
  Step(3);
  EXPECT_TRUE(flask->IsCarrierEmpty());
  EXPECT_EQ(log().Count("Spawning"), 1);
  ASSERT_TRUE(machine->toy);
  // The toy is a new object and a child of the machine; the listed one stays untouched.
  EXPECT_NE(machine->toy.Get(), toy);
  EXPECT_EQ(machine->toy->Parent(), machine);
  EXPECT_GT(machine->tubeliquid->GetColor().g, 0.9f);
  EXPECT_LT(machine->tubeliquid->GetColor().r, 0.1f);
  // An empty flask starts no experiment.
  EXPECT_FALSE(flask->OnHoverEnter(machine));
  // Taking the toy resets the colours.
  machine->toy->SetParent(nullptr);
  Step(60);
  EXPECT_TRUE(Same(machine->bowlLiquid->GetColor(), engine::Color::White()));
  EXPECT_TRUE(Same(machine->tubeliquid->GetColor(), engine::Color::White()));
}

TEST_F(ScienceLabTest, TheLevelAndColourAreSavedAndBadRecordsLeaveThemAsTheyAre) {
  IOFlask* flask = Flask(true);
  flask->FromJSON(nlohmann::json::parse(R"({"fillValue": 0.5, "R": 1, "G": 0, "B": 0})"));
  EXPECT_FLOAT_EQ(flask->GetFilledValue(), 0.5f);
  EXPECT_TRUE(Same(flask->GetLiquidColor(), {1, 0, 0, 1}));
  const nlohmann::ordered_json record = flask->ToJSON(nullptr);
  // Exact comparison works here because 0.5, 1 and 0 have exact float values.
  EXPECT_EQ(record["fillValue"], 0.5);
  EXPECT_EQ(record["R"], 1.0);
  EXPECT_EQ(record["G"], 0.0);
  EXPECT_EQ(record["guid"], "flask-guid");

  // This flask starts empty, so a level of 0.5 can come only from the record.
  IOFlask* again = Flask(false);
  again->FromJSON(nlohmann::json::parse(record.dump()));
  EXPECT_FLOAT_EQ(again->GetFilledValue(), 0.5f);
  // One value has the wrong type and the other is null. Neither may throw or reset the level,
  // which stays at the 0.5 restored before.
  for (const char* bad : {R"({"fillValue": "half"})", R"({"fillValue": null})"}) {
    SCOPED_TRACE(bad);
    again->FromJSON(nlohmann::json::parse(bad));
    EXPECT_FLOAT_EQ(again->GetFilledValue(), 0.5f);
  }
  EXPECT_TRUE(LogHas("saved fillValue"));
}

}  // namespace
