#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <set>
#include <string>
#include <vector>

#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/services/Analytics.h"
#include "game/bases/town/MergerSystem.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/IComboSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/storage/AssetLoader.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IEntity;
using Core::Entities::IObject;

// An entity under the dropped object that writes what it was asked into a shared journal.
class DropTarget : public IEntity {
 public:
  int targetId = 4;
  bool accept = false;
  bool obstruct = false;
  bool hangOnObject = false;  // parents itself to the object while accepting
  std::function<void()> whenAsked;  // runs while the entity is asked to take the object
  std::vector<std::string>* journal = nullptr;

  void Init() override { id = targetId; }
  bool OnHandleInteractee(IObject* object) override {
    journal->push_back("take:" + Owner().Name());
    if (whenAsked) whenAsked();
    if (hangOnObject) transform().SetParent(&object->transform(), true);
    return accept;
  }
  bool OnObstructInteractee(IObject*) override {
    journal->push_back("obstruct:" + Owner().Name());
    return obstruct;
  }
};

// A recipe table that combines the dropped object with the entities it names.
class NamedCombos : public Core::Systems::IComboSystem {
 public:
  std::set<std::string> partners;
  std::vector<std::string>* journal = nullptr;
  bool HandleCombination(IObject*, IEntity* interactor) override {
    journal->push_back("recipe:" + interactor->Owner().Name());
    return partners.contains(interactor->Owner().Name());
  }
};

// The dropped object: partners of ids 4 and 7 only; it hovers over entities it is told to.
class Dropped : public IObject {
 public:
  std::set<std::string> hoverOver;
  int hoverEnters = 0, hoverExits = 0;
  void Init() override {
    id = 8;
    onReleaseFilter.AddInteractors({4, 7});
  }
  bool OnHoverEnter(IEntity* entity) override {
    if (!hoverOver.contains(entity->Owner().Name())) return false;
    ++hoverEnters;
    return true;
  }
  void OnHoverExit(IEntity*) override { ++hoverExits; }
};

struct Candidate {
  const char* name;
  engine::Vec3 position;
  int id = 4;
  bool accept = false;
  bool obstruct = false;
  bool recipe = false;
  bool hang = false;
};

struct DropCase {
  const char* title;
  std::vector<Candidate> candidates;
  std::vector<std::string> hoverOver;
  std::vector<std::string> journal;  // what the entities were asked, in order
  std::string logLine;               // empty: the main ground took it
  const char* reportedTo = "";       // the taker or obstructor the drop's analytics event names
  bool mainGround = false;
  bool recipeEnded = false;
};

void PrintTo(const DropCase& c, std::ostream* os) { *os << c.title; }

class DropProtocolTest : public hub_test::HubTest, public ::testing::WithParamInterface<DropCase> {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    ground = AddMainGround({0, -8, 10}, hub_test::GroundSize{60, 4, 4});
    engine::SceneObject* comboObject = world().CreateObject("ComboSystem", &hub->Owner());
    combos = comboObject->AddComponent<NamedCombos>();
    combos->journal = &journal;
    hub->ComboSystem = combos;
    object = AddObject<Dropped>("Cup", {0, 0, 0});
    // The hub's sound player knows the sounds of picking up and dropping, once its first silence is over.
    auto* sounds = world().CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    sounds->requiredAssetBundles = {"bundles/objectsounds"};
    sounds->Init();
    Step();
    for (std::string key : {"release", "pick up", "groundHit"}) ASSERT_EQ(hub->Audio->GetAudioKey(key, ""), key);
    world().StepSeconds(Core::Systems::SoundManager::StartSilence + 0.1);
  }

  template <class T>
  T* AddObject(const char* name, engine::Vec3 position) {
    T* made = AddEntity<T>(name, position);
    made->SetISystem(hub);
    return made;
  }

  DropTarget* AddTarget(const Candidate& c) {
    engine::SceneObject* o = world().CreateObject(c.name, &hub->Owner());
    o->transform().SetPosition(c.position);
    // Large boxes, so that targets a few units apart all lie under the 1 x 1 object.
    o->AddComponent<engine::BoxCollider2D>()->SetSize({6, 6});
    auto* target = o->AddComponent<DropTarget>();
    target->targetId = c.id;
    target->accept = c.accept;
    target->obstruct = c.obstruct;
    target->hangOnObject = c.hang;
    target->journal = &journal;
    target->SetISystem(hub);
    if (c.recipe) combos->partners.insert(c.name);
    return target;
  }

  // A finger presses on the object's centre and lets go one frame later without moving.
  void PickAndDrop(int pointer = 0) {
    engine::Vec2 screen = ToScreen(object->Position());
    Press(pointer, screen);
    Step();
    Release(pointer, screen);
    Step();
  }
  // The parameters of the one event sent under the name; none when it was not sent.
  std::vector<engine::AnalyticsParam> EventParams(const char* name) {
    auto events = world().System<engine::AnalyticsService>().EventsNamed(name);
    EXPECT_LE(events.size(), 1u) << name;
    return events.empty() ? std::vector<engine::AnalyticsParam>{} : events.front()->params;
  }
  int Plays(const char* sound) { return world().System<engine::AudioSystem>().CountPlays(sound); }
  engine::Vec2 ToScreen(engine::Vec3 world) const {
    // The test camera shows 10 units of height on a 1920 x 1080 screen centred on the origin.
    return {960 + world.x * 108, 540 + world.y * 108};
  }

  Core::Entities::IEMainGround* ground = nullptr;
  NamedCombos* combos = nullptr;
  Dropped* object = nullptr;
  std::vector<std::string> journal;
};

TEST_P(DropProtocolTest, EachBranchDecidesWhoTakesTheObject) {
  const DropCase& c = GetParam();
  for (const Candidate& candidate : c.candidates) AddTarget(candidate);
  object->hoverOver.insert(c.hoverOver.begin(), c.hoverOver.end());

  PickAndDrop();

  EXPECT_FALSE(object->IsSelected());
  // The hub's scroll object spans the scene and is asked last; only the case's entities count here.
  std::erase_if(journal, [](const std::string& line) { return line.ends_with(":ScrollingObject"); });
  EXPECT_EQ(journal, c.journal);
  if (!c.logLine.empty()) {
    EXPECT_TRUE(LogHas(c.logLine)) << c.logLine;
  }
  EXPECT_EQ(LogHas("obstructed By"), c.logLine.find("obstructed") != std::string::npos);
  float z = object->Position().z;
  if (c.mainGround) EXPECT_FLOAT_EQ(z, ground->GetZOrder(object->Bottom()));
  else EXPECT_FLOAT_EQ(z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER);
  EXPECT_EQ(LogHas("handled By"), !c.logLine.empty() && c.logLine.find("handled") != std::string::npos);
  EXPECT_FALSE(object->hoverInteractor);
  EXPECT_EQ(object->hoverExits, c.hoverOver.empty() ? 0 : 1);

  // The drop reports who took or stopped it; only a taker sounds "release" (a recipe ends silently).
  const bool obstructed = c.logLine.find("obstructed") != std::string::npos;
  const bool taken = !c.logLine.empty() && !obstructed;
  using Params = std::vector<engine::AnalyticsParam>;
  const std::string cup = "Cup", partner = c.reportedTo;
  const Params interaction = taken ? Params{{"Interactee", cup}, {"Interactor", partner}} : Params{};
  const Params obstruction = obstructed ? Params{{"Interactee", cup}, {"Obstructor", partner}} : Params{};
  EXPECT_EQ(EventParams("Interaction"), interaction);
  EXPECT_EQ(EventParams("Obstruction"), obstruction);
  EXPECT_EQ(Plays("release"), taken ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(
    Branches, DropProtocolTest,
    ::testing::Values(
        DropCase{"HoverPartnerTakesFirst",
                 {{"Shelf", {0, 0, 1}, 4, true}, {"Bin", {0, 0, 2}, 7, true}},
                 {"Bin"},
                 {"take:Bin"},
                 "Cup handled By Bin DropProtocolTarget",
                 "Bin"},
        DropCase{"NearestAcceptingCandidateTakes",
                 {{"Far", {0, 0, 3}, 4, true}, {"Near", {0, 0, 1}, 4, true}},
                 {},
                 {"take:Near"},
                 "Cup handled By Near DropProtocolTarget",
                 "Near"},
        DropCase{"AnIdOutsideTheFilterIsNeverOffered",
                 {{"Stranger", {0, 0, 1}, 99, true}, {"Shelf", {0, 0, 2}, 4, true}},
                 {},
                 {"recipe:Stranger", "obstruct:Stranger", "take:Shelf"},
                 "Cup handled By Shelf DropProtocolTarget",
                 "Shelf"},
        DropCase{"ARecipeEndsTheDropAtOnce",
                 {{"Pan", {0, 0, 1}, 4, false, false, true}, {"Shelf", {0, 0, 2}, 4, true}},
                 {},
                 {"take:Pan", "recipe:Pan"},
                 "",
                 "",
                 false,
                 true},
        DropCase{"AnObstructorEndsTheWalk",
                 {{"Wall", {0, 0, 1}, 99, false, true}, {"Shelf", {0, 0, 2}, 4, true}},
                 {},
                 {"recipe:Wall", "obstruct:Wall"},
                 "Cup obstructed By Wall",
                 "Wall"},
        DropCase{"ACandidateHangingItselfOnTheObjectDoesNotTakeIt",
                 {{"Hook", {0, 0, 1}, 4, true, false, false, true}, {"Shelf", {0, 0, 2}, 4, true}},
                 {},
                 {"take:Hook", "take:Shelf"},
                 "Cup handled By Shelf DropProtocolTarget",
                 "Shelf"},
        DropCase{"NobodyTakesItSoTheMainGroundDoes",
                 {{"Rug", {0, 0, 1}, 4}},
                 {},
                 {"take:Rug", "recipe:Rug", "obstruct:Rug"},
                 "",
                 "",
                 true},
        DropCase{"CloseDepthsAreOrderedByDistance",
                 {{"Beside", {2.5f, 0, 1.00f}, 4}, {"Under", {0, 0, 1.05f}, 4}},
                 {},
                 {"take:Under", "recipe:Under", "obstruct:Under", "take:Beside", "recipe:Beside", "obstruct:Beside"},
                 "",
                 "",
                 true},
        DropCase{"DistantDepthsKeepTheQueryOrder",
                 {{"Beside", {2.5f, 0, 1.00f}, 4}, {"Under", {0, 0, 1.10f}, 4}},
                 {},
                 {"take:Beside", "recipe:Beside", "obstruct:Beside", "take:Under", "recipe:Under", "obstruct:Under"},
                 "",
                 "",
                 true}),
    [](const ::testing::TestParamInfo<DropCase>& info) { return std::string(info.param.title); });

// A candidate's answer may let go of another object: that drop walks its own candidates, and the
// first drop then goes on through the rest of its own, nearest first, as if nothing had happened.
TEST_F(DropProtocolTest, ADropStartedByACandidateLeavesTheFirstDropsCandidatesAsTheyWere) {
  DropTarget* under = AddTarget({"Under", {0, 0, 1}, 4});
  AddTarget({"Shelf", {0, 0, 2}, 4, true});
  auto* saucer = AddObject<Dropped>("Saucer", {20, 0, 0});
  AddTarget({"Rug", {20, 0, 1}, 4});
  AddTarget({"Mat", {20, 0, 2}, 4});
  int saucerDrops = 0;
  under->whenAsked = [&] {
    ++saucerDrops;
    saucer->OnReleased();
  };

  PickAndDrop();

  std::erase_if(journal, [](const std::string& line) { return line.ends_with(":ScrollingObject"); });
  const std::vector<std::string> asked = {"take:Under", "take:Rug",   "recipe:Rug",   "obstruct:Rug",
                                          "take:Mat",   "recipe:Mat", "obstruct:Mat", "recipe:Under",
                                          "obstruct:Under", "take:Shelf"};
  EXPECT_EQ(journal, asked);
  EXPECT_EQ(saucerDrops, 1);
  EXPECT_TRUE(LogHas("Cup handled By Shelf DropProtocolTarget"));
  EXPECT_EQ(EventParams("Interaction"),
            (std::vector<engine::AnalyticsParam>{{"Interactee", std::string("Cup")}, {"Interactor", std::string("Shelf")}}));
}

TEST_F(DropProtocolTest, TheHoverPartnerIsForgottenOnceTheBoxesPartAndTheNextIsFound) {
  AddTarget({"Bin", {0, 0, 1}, 7});
  object->hoverOver = {"Bin"};
  Press(0, ToScreen(object->Position()));
  Step();
  ASSERT_TRUE(object->hoverInteractor);
  EXPECT_EQ(object->hoverInteractor->Owner().Name(), "Bin");
  // Carried far away, the boxes no longer overlap.
  object->transform().SetPosition({20, 0, -45});
  object->IUpdate();
  EXPECT_FALSE(object->hoverInteractor);
  EXPECT_EQ(object->hoverExits, 1);
  EXPECT_EQ(object->hoverEnters, 1);
}

TEST_F(DropProtocolTest, PickingUpReportsTheObjectAndSounds) {
  Press(0, ToScreen(object->Position()));
  Step();
  EXPECT_EQ(EventParams("Object_Selected"),
            (std::vector<engine::AnalyticsParam>{{"Name", std::string("Cup")}, {"Hierarchy", std::string("Hub.Cup")}}));
  EXPECT_EQ(Plays("pick up"), 1);
  EXPECT_EQ(Plays("release"), 0);
}

TEST_F(DropProtocolTest, AFallLandsWithOneGroundHit) {
  object->DropTo(-9.5f, 0);  // more than 2 units below: it falls and bounces once
  Step(30);
  EXPECT_EQ(Plays("groundHit"), 1);
}

TEST_F(DropProtocolTest, AStaticObjectOwningAPointerIsNotSelectedAndHoversNothing) {
  AddTarget({"Bin", {0, 0, 1}, 7});
  object->hoverOver = {"Bin"};
  object->SetIsStatic(true);
  Press(0, ToScreen(object->Position()));
  Step(5);
  ASSERT_TRUE(object->IsSelected()) << "it owns the pointer";
  EXPECT_FALSE(object->hoverInteractor);
  EXPECT_EQ(object->hoverEnters, 0);
  EXPECT_TRUE(EventParams("Object_Selected").empty());
  EXPECT_EQ(Plays("pick up"), 0);
}

TEST_F(DropProtocolTest, TheHoverIsTrackedAtEachMoveBeforeTheMoveIsApplied) {
  AddTarget({"Bin", {20, 0, 1}, 7});
  object->hoverOver = {"Bin"};
  Press(0, ToScreen(object->Position()));
  Step();
  ASSERT_FALSE(object->hoverInteractor);
  object->SetPosition({20, 0, -45});
  EXPECT_FALSE(object->hoverInteractor) << "looked for where the object was";
  object->SetPosition({20, 0, -45});
  ASSERT_TRUE(object->hoverInteractor);
  EXPECT_EQ(object->hoverInteractor->Owner().Name(), "Bin");
}

// The merge rules of the hub test bundle: cheese (5) on tomato (16) makes a salad.
class DropMergeTest : public hub_test::HubWithAssetsTest {};

TEST_F(DropMergeTest, AMergeMakesTheThirdObjectAndCountsAsTaken) {
  MakeHub();
  hub->mergerSystem = world().CreateObject("mergerSystem", &hub->Owner())->AddComponent<MergerSystem>();
  auto* tomato = Spawn<Core::Entities::IOSimple>("hub-tomato", {0, 0, 1});
  auto* cheese = Spawn<Core::Entities::IOSimple>("hub-cheese", {0.5f, 0, 0});
  ASSERT_TRUE(tomato && cheese);
  // The tomato is not respawnable: the merge throws it away.
  std::string handled = cheese->Owner().Name() + " handled By " + tomato->Owner().Name() + " IOSimple";
  engine::Vec2 screen{960 + 0.5f * 108, 540};
  Press(0, screen);
  Step();
  Release(0, screen);
  Step();
  EXPECT_TRUE(LogHas(handled)) << handled;
  int salads = 0;
  for (auto* simple : hub->Owner().GetComponentsInChildren<Core::Entities::IOSimple>())
    if (simple->templateGuid == "hub-salad") ++salads;
  EXPECT_EQ(salads, 1);
}

}  // namespace

ENGINE_REGISTER_TYPE(DropTarget, "DropProtocolTarget");

namespace {

// Candidates at one depth, listed in the order the query hands them out (their creation order):
// the walk offers them nearest first, and equal distances keep the order the exchange sort leaves.
std::vector<std::string> ExchangeSorted(std::vector<std::pair<std::string, float>> run) {
  for (size_t i = 0; i + 1 < run.size(); ++i)
    for (size_t j = i + 1; j < run.size(); ++j)
      if (run[j].second < run[i].second) std::swap(run[i], run[j]);
  std::vector<std::string> names;
  for (auto& [name, distance] : run) names.push_back(name);
  return names;
}

TEST_F(DropProtocolTest, ALongRunOfCloseDepthsIsOfferedNearestFirstWithTiesAsTheExchangeSortLeavesThem) {
  for (bool withTies : {false, true}) {
    SCOPED_TRACE(withTies ? "with equal distances" : "all distances differ");
    TearDown();
    SetUp();
    std::vector<std::pair<std::string, float>> made;
    for (int i = 0; i < 24; ++i) {
      // Spread over x in an order that is not the distance order; mirrored pairs tie.
      float x = withTies ? ((i % 2) ? 1 : -1) * 0.1f * static_cast<float>(i / 2 + 1) * ((i / 2) % 3 == 0 ? 1 : 2)
                         : 0.11f * static_cast<float>((i * 7) % 24) - 1.3f;
      std::string name = fmt::format("Near{}", i);
      DropTarget* target = AddTarget({name.c_str(), {x, 0, 1}, 4});
      made.emplace_back(name, engine::Vec3::Distance(object->Position(), target->transform().Position()));
    }
    std::vector<std::string> offered;
    for (IEntity* e : object->GetCastedInteractors())
      if (e->Owner().Name().starts_with("Near")) offered.push_back(e->Owner().Name());
    EXPECT_EQ(offered, ExchangeSorted(made));
  }
}


// More candidates than the query hands out: the query keeps the nearest depths (equal depths in the
// order the colliders were made), and only then are runs of close depths ordered by distance, so a
// run cut by the query is ordered among what the query kept. A candidate the query leaves out is
// never asked, however near it stands in space. The hub's own colliders under the object take
// places among the results like any other, and a drop measures distances from where the object is
// let go (at the drag depth), not from where it was made.
TEST_F(DropProtocolTest, ACrowdLargerThanTheQueryIsCutByDepthBeforeItsRunsAreOrderedByDistance) {
  constexpr int kCrowd = 130;
  struct Made {
    std::string name;
    engine::Vec3 at;
  };
  // What already lies under the object before the crowd comes (the hub's scene box, its scroll
  // object...), as an unbounded query sees it, in the order it was made.
  std::vector<Made> made;
  {
    std::vector<engine::Ref<engine::Collider2D>> all(4 * kCrowd);
    int count = world().System<engine::Physics2D>().OverlapCollider(*object->InteracteeCollider(), object->contactFilter, all);
    ASSERT_LT(count, static_cast<int>(all.size()));
    for (int i = 0; i < count; ++i) made.push_back({"", all[i]->transform().Position()});
  }
  ASSERT_LT(made.size(), static_cast<size_t>(IObject::CollidersCapacity));
  for (int i = 0; i < kCrowd; ++i) {
    // Depths in pairs 0.02 apart, with a wider step every 20 pairs so that the crowd falls into runs;
    // the run around the 100th depth straddles the cut. Positions spread over x in another order.
    int pair = ((i * 7) % kCrowd) / 2;
    float z = 1 + 0.02f * static_cast<float>(pair) + 0.1f * static_cast<float>(pair / 20);
    float x = 0.02f * static_cast<float>((i * 31) % kCrowd) - 1.3f;
    std::string name = fmt::format("Crowd{}", i);
    DropTarget* target = AddTarget({name.c_str(), {x, 0, z}, 4});
    made.push_back({name, target->transform().Position()});
  }
  // The query: nearest depth first, equal depths in the order made, cut to its capacity.
  std::stable_sort(made.begin(), made.end(), [](const Made& a, const Made& b) { return a.at.z < b.at.z; });
  // The cut falls inside a run: the first depth left out is close to the last one kept.
  ASSERT_LT(made[IObject::CollidersCapacity].at.z - made[IObject::CollidersCapacity - 1].at.z, IObject::CloseDepth);
  made.resize(IObject::CollidersCapacity);
  const auto keptOfCrowd = std::count_if(made.begin(), made.end(), [](const Made& m) { return !m.name.empty(); });
  // Some of the hub's own lie nearer than the crowd and take places of the cut.
  ASSERT_LT(keptOfCrowd, static_cast<long>(IObject::CollidersCapacity));
  // Then each run of close depths, nearest in space to where the object stands first; only the
  // crowd's entries are followed.
  auto expectedFrom = [&made](engine::Vec3 from) {
    std::vector<std::string> expected;
    for (size_t first = 0; first < made.size();) {
      size_t end = first + 1;
      while (end < made.size() && made[end].at.z - made[end - 1].at.z < IObject::CloseDepth) ++end;
      std::vector<std::pair<std::string, float>> run;
      for (size_t k = first; k < end; ++k) run.emplace_back(made[k].name, engine::Vec3::Distance(from, made[k].at));
      for (std::string& name : ExchangeSorted(run))
        if (!name.empty()) expected.push_back(name);
      first = end;
    }
    return expected;
  };
  const std::vector<std::string> expectedWhereMade = expectedFrom(object->Position());
  ASSERT_EQ(expectedWhereMade.size(), static_cast<size_t>(keptOfCrowd));
  std::vector<std::string> offered;
  for (IEntity* e : object->GetCastedInteractors())
    if (e->Owner().Name().starts_with("Crowd")) offered.push_back(e->Owner().Name());
  EXPECT_EQ(offered, expectedWhereMade);

  // A drop walks them in the order seen from where it is let go: each is offered the object, asked
  // for a recipe and whether it is in the way; nobody takes it, so the main ground does.
  engine::Vec2 screen = ToScreen(object->Position());
  Press(0, screen);
  Step();
  const engine::Vec3 letGo = object->Position();
  ASSERT_FLOAT_EQ(letGo.z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER);
  const std::vector<std::string> expectedWhereLetGo = expectedFrom(letGo);
  ASSERT_NE(expectedWhereLetGo, expectedWhereMade) << "the two orders should differ for the test to tell them apart";
  Release(0, screen);
  Step();
  std::vector<std::string> walked;
  for (const std::string& line : journal)
    if (line.starts_with("take:Crowd")) walked.push_back(line.substr(5));
  EXPECT_EQ(walked, expectedWhereLetGo);
  EXPECT_EQ(std::count_if(journal.begin(), journal.end(), [](const std::string& line) { return line.find(":Crowd") != std::string::npos; }),
            3 * static_cast<long>(expectedWhereLetGo.size()));
  EXPECT_FLOAT_EQ(object->Position().z, ground->GetZOrder(object->Bottom()));
}

}  // namespace
