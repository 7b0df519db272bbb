// The holders of a play room: dustbin and lid, fish tank, ball pit and its dispenser, hoop,
// boundary strip and the drag-only prop.
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/locations/IOInstantiate.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IOSimple.h"
#include "game/objects/common/IEBoundaries.h"
#include "game/objects/common/IOBallPit.h"
#include "game/objects/common/IOBasketBallHoop.h"
#include "game/objects/common/IODustbin.h"
#include "game/objects/common/IOFishTank.h"
#include "game/objects/common/IOSimpleDrag.h"
#include "game/progression/CatDataManager.h"
#include "game/progression/ProgressFixture.h"
#include "support/HubWorld.h"

namespace {

using namespace Core::Entities;
using Fablewick::DidivurAvuvo::IOInstantiate;
using ID = Core::ID;

// Base fixture for the room's holders. Spawn copies a template out of the loaded bundles, while
// Holder builds a bare entity whose fields the test sets itself. Both leave the object bound to
// the hub.
class PlayroomTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::SceneObject* builder = world().CreateObject("SceneBuilder");
    loader = builder->AddComponent<AssetLoader>();
    // The bundles are named before Init, and a frame is run after it, before a template is asked
    // for.
    loader->requiredAssetBundles = {"bundles/hub", "bundles/playroom"};
    loader->Init();
    Step();
    MakeHub();
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  // Gives null when the guid yields no template. The copy is placed under the hub's own object,
  // which is what lets RoomRecords find it when it walks the hub's children.
  template <class T>
  T* Spawn(const char* guid, engine::Vec3 at) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    engine::SceneObject* copy = world().Instantiate(templ->Owner(), &hub->Owner(), at, engine::Quat::Identity());
    T* made = copy->GetComponent<T>();
    made->SetISystem(hub);
    return made;
  }
  // A holder of the size, bound to the hub once the fields are set.
  template <class T>
  T* Holder(const char* name, engine::Vec3 at, engine::Vec2 size, const std::function<void(T&)>& set = {}) {
    T* holder = AddEntity<T>(name, at);
    // The type of holder depends on T, so the template keyword is needed for the compiler to read
    // the angle bracket as a template argument.
    holder->Owner().template GetComponent<engine::BoxCollider2D>()->SetSize(size);
    holder->templateGuid = std::string(name) + "-guid";
    // The callback runs before SetISystem, so limits, children and references are in place when
    // the holder is bound. A field set after Holder returns would come too late for anything
    // worked out while binding.
    if (set) set(*holder);
    holder->SetISystem(hub);
    return holder;
  }
  // The room's records, as the scene writer makes them, read back as a saved file is.
  nlohmann::json RoomRecords() {
    nlohmann::ordered_json items = nlohmann::ordered_json::array();
    Core::Systems::InteractiveSystem::SerializeChildren(hub->transform(), items);
    // Writing to text and parsing again also turns the ordered JSON into the plain kind that
    // FromJSON is given.
    return nlohmann::json::parse(items.dump());
  }
  std::vector<engine::SceneObject*> Named(const char* name) {
    std::vector<engine::SceneObject*> found;
    // Searches the whole world rather than the hub, so an object that has left the room is still
    // counted. A spawned copy is found under its template's name, such as PlayBall for the guid
    // play-ball.
    for (IObject* o : world().FindObjectsOfType<IObject>())
      if (o->Owner().Name() == name) found.push_back(&o->Owner());
    return found;
  }
  int Count(const char* name) { return static_cast<int>(Named(name).size()); }

  AssetLoader* loader = nullptr;
};

// --- Dustbin and lid ----------------------------------------------------------------------------

TEST_F(PlayroomTest, TheDustbinTakesRubbishAndPaysUntilItsLidCloses) {
  auto* keeper = world().CreateObject("Progress")->AddComponent<CatDataManager>();
  ASSERT_TRUE(keeper->Open(progress_test::kShipped));
  // Coins are compared with this starting value, since the opened data need not begin at zero.
  // Each piece of rubbish pays 3.
  const int coinsBefore = keeper->Statistics().Coins;
  auto* bin = Holder<IODustbin>("Bin", {0, -1, -1}, {1.4f, 1.6f}, [this](IODustbin& b) {
    // The particle child is added inside the callback so that it exists before binding. The test
    // never assigns boomBoom, yet the dustbin must end up with it.
    world().CreateObject("Boom", &b.Owner())->AddComponent<engine::ParticleSystem>();
    b.baseLine = {0, 0.8f, -0.1f};
  });
  EXPECT_EQ(bin->id, ID::DUSTBIN);
  EXPECT_TRUE(bin->onReleaseFilter.IsMatch(ID::DUSTBIN_TOP));
  ASSERT_TRUE(bin->boomBoom);
  EXPECT_EQ(bin->OnPointerDown({0, -1}, 0), nullptr) << "a dustbin is never picked up";

  auto* rubbish = Spawn<IOSimple>("play-rubbish", {0, 0, -1.5f});
  EXPECT_TRUE(bin->OnHandleInteractee(rubbish));
  EXPECT_FALSE(bin->boomBoom->IsStopped()) << "what goes, bursts";
  EXPECT_EQ(keeper->Statistics().Coins, coinsBefore + 3);
  // The rubbish is gone only after a frame, so the count waits for one.
  Step();
  EXPECT_EQ(Count("PlayRubbish"), 0);

  // A thing that will not go stays where it is; the bin still answers that it took it.
  IObject* stubborn = AddProbe("Stubborn", {0.2f, 0.3f, -1.5f});
  stubborn->SetISystem(hub);
  EXPECT_TRUE(bin->OnHandleInteractee(stubborn));
  EXPECT_NEAR(stubborn->Position().y, 0.3f, 1e-4);
  EXPECT_EQ(keeper->Statistics().Coins, coinsBefore + 3);

  auto* lid = Spawn<IODustbinTop>("play-lid", {0, 0.5f, -1.5f});
  EXPECT_EQ(lid->id, ID::DUSTBIN_TOP);
  EXPECT_TRUE(lid->onReleaseFilter.IsMatch(ID::DUSTBIN));
  ASSERT_TRUE(bin->OnHandleInteractee(lid));
  EXPECT_TRUE(bin->isClosed);
  // The dustbin counts as closed as soon as the lid is taken, but the lid needs these frames to
  // come down. The rim is at the base line, 0.8 above the centre at y -1, so at y -0.2.
  Step(60);
  EXPECT_EQ(lid->Parent(), bin);
  EXPECT_NEAR(lid->Bottom(), bin->transform().TransformPoint(bin->baseLine).y, 1e-3) << "the lid rests on the rim";

  // Both are offered while the lid is on. The rubbish is kept and offered again once the lid is
  // off, which shows that the refusal came from the lid and not from the piece.
  auto* more = Spawn<IOSimple>("play-rubbish", {0, 0, -1.5f});
  auto* secondLid = Spawn<IODustbinTop>("play-lid", {0, 0.5f, -1.5f});
  EXPECT_FALSE(bin->OnHandleInteractee(more)) << "a closed dustbin takes nothing";
  EXPECT_FALSE(bin->OnHandleInteractee(secondLid));
  EXPECT_EQ(keeper->Statistics().Coins, coinsBefore + 3);

  // Taking the lid's parent away is all that reopens the dustbin, so the closed flag has to follow
  // the change of parent.
  lid->SetParent(nullptr);
  EXPECT_FALSE(bin->isClosed) << "lifting the lid opens the dustbin";
  EXPECT_TRUE(bin->OnHandleInteractee(more));
  EXPECT_EQ(keeper->Statistics().Coins, coinsBefore + 6);
}

TEST_F(PlayroomTest, TheLidIsSavedOnceWithItsDustbinAndPutBack) {
  auto* bin = Holder<IODustbin>("Bin", {0, -1, -1}, {1.4f, 1.6f}, [](IODustbin& b) { b.baseLine = {0, 0.8f, -0.1f}; });
  auto* lid = Spawn<IODustbinTop>("play-lid", {0, 0.5f, -1.5f});
  ASSERT_TRUE(bin->OnHandleInteractee(lid));
  Step(60);
  const nlohmann::json items = RoomRecords();
  // The lid is an object of the room too, so it could have had a row of its own. One row means it
  // is written only inside the dustbin's record and will not come back twice.
  ASSERT_EQ(items.size(), 1u) << "the lid is in its dustbin's record only";
  ASSERT_TRUE(items[0].contains("child"));
  EXPECT_EQ(items[0]["child"]["guid"], "play-lid");

  // The old lid has to be gone before the record is read, or the count of PlayLid at the end would
  // be two.
  world().Destroy(&lid->Owner());
  bin->SetParent(nullptr);
  Step();
  auto* again = Holder<IODustbin>("Bin2", {0, -1, -1}, {1.4f, 1.6f}, [](IODustbin& b) { b.baseLine = {0, 0.8f, -0.1f}; });
  // The record is read straight into a holder with another name, so the lid's return does not
  // depend on the names matching.
  again->FromJSON(items[0]);
  Step();
  EXPECT_TRUE(again->isClosed);
  ASSERT_EQ(Count("PlayLid"), 1);
  EXPECT_EQ(Named("PlayLid")[0]->GetComponent<IODustbinTop>()->Parent(), again);
}

TEST_F(PlayroomTest, ADamagedLidRecordIsLoggedAndTheDustbinStaysOpen) {
  struct Case {
    const char* record;
    const char* logged;
    int rubbishLeft;  // a rebuilt thing that is no lid stays in the room
  };
  // The first two records build nothing: one guid is unknown and one child is not an object. The
  // third names a real template, so the ball is built before it turns out to be no lid, and one
  // PlayBall remains.
  for (const Case& c : {Case{R"({"child": {"guid": "no-such"}})", "Bin: the saved lid is skipped", 0},
                        Case{R"({"child": 5})", "Bin: the saved lid is skipped", 0},
                        Case{R"({"child": {"guid": "play-ball", "pos_x": "3", "pos_y": "0", "pos_z": "-1"}})",
                             "Bin: the saved lid is no lid", 1}}) {
    SCOPED_TRACE(c.record);
    auto* bin = Holder<IODustbin>("Bin", {0, -1, -1}, {1.4f, 1.6f});
    bin->FromJSON(nlohmann::json::parse(c.record));
    EXPECT_TRUE(LogHas(c.logged));
    EXPECT_FALSE(bin->isClosed);
    Step();
    EXPECT_EQ(Count("PlayBall"), c.rubbishLeft);
    // The leftover ball does not belong to the dustbin, so it is destroyed separately to keep it
    // out of the next count.
    for (engine::SceneObject* o : Named("PlayBall")) world().Destroy(o);
    world().Destroy(&bin->Owner());
    Step();
  }
}

// --- Fish tank ----------------------------------------------------------------------------------

TEST_F(PlayroomTest, TheTankTakesAFishOnlyWhollyInsideAndDropsTheRestToItsFloor) {
  struct Case {
    engine::Vec3 at;
    bool taken;
  };
  // The tank is 4 by 2 around the origin, so it reaches from -2 to 2 across and from -1 to 1
  // upwards. A centre at 1.9 or -1.9 leaves only 0.1 to the wall, and one at -1.1 is already below
  // the floor.
  for (const Case& c : {Case{{0, 0, -1.5f}, true}, Case{{1.9f, 0, -1.5f}, false}, Case{{-1.9f, 0, -1.5f}, false},
                        Case{{0, -1.1f, -1.5f}, false}}) {
    SCOPED_TRACE(fmt::format("fish at {}, {}", c.at.x, c.at.y));
    auto* tank = Holder<IOFishTank>("Tank", {0, 0, -1}, {4, 2});
    auto* fish = Spawn<IOFishes>("play-fish", c.at);
    EXPECT_EQ(tank->OnHandleInteractee(fish), c.taken);
    EXPECT_EQ(fish->Parent() == tank, c.taken);
    EXPECT_EQ(tank->child.size(), c.taken ? 1u : 0u);
    // Each fish in the tank has one swim routine. The two lists have to grow and shrink together,
    // or a routine would go on moving a fish that has left.
    EXPECT_EQ(tank->swimRoutines.size(), tank->child.size());
    if (!c.taken) {
      Step(60);
      // This holds for the fish let go at y -1.1 as well, which has to be brought up to the tank's
      // floor at y -1.
      EXPECT_NEAR(fish->Bottom(), tank->Bottom(), 1e-3) << "refused, it drops to the tank's floor";
      EXPECT_NEAR(fish->Position().z, -1.5f, 1e-4) << "in front of the tank";
    }
    // For a refused fish this changes nothing and both lists are empty already, so the same checks
    // serve every row.
    fish->SetParent(nullptr);
    EXPECT_TRUE(tank->child.empty());
    EXPECT_TRUE(tank->swimRoutines.empty());
    world().Destroy(&fish->Owner());
    world().Destroy(&tank->Owner());
    Step();
  }
}

TEST_F(PlayroomTest, FishSwimFromWallToWallAndTheFirstFixesTheLeg) {
  auto* tank = Holder<IOFishTank>("Tank", {0, 0, -1}, {4, 2}, [](IOFishTank& t) { t.localZ = -0.2f; });
  EXPECT_EQ(tank->id, ID::FISHTANK);
  // The limits are half the width of 4 on either side, measured from the tank's centre. The test
  // sets only the size and reads the limits after binding.
  EXPECT_FLOAT_EQ(tank->leftLimit, -2);
  EXPECT_FLOAT_EQ(tank->rightlimit, 2);
  auto* first = Spawn<IOFishes>("play-fish", {0, 0.2f, -1.5f});
  auto* second = Spawn<IOFishes>("play-fish", {0, -0.2f, -1.5f});
  // Set before the fish goes in, because the facing decides which wall it makes for first.
  second->isLeftFaced = true;
  EXPECT_EQ(first->id, ID::FISHES);
  EXPECT_TRUE(first->onReleaseFilter.IsMatch(ID::FISHTANK));
  ASSERT_TRUE(tank->OnHandleInteractee(first));
  // A frame is run before the leg is read, so the first fish's routine has had its turn to set it.
  // The value lies between 2.5 and 5 and differs from run to run, so the test keeps it for the
  // later timing.
  Step();
  const float leg = tank->time;
  EXPECT_GE(leg, 2.5f);
  EXPECT_LE(leg, 5.f);
  ASSERT_TRUE(tank->OnHandleInteractee(second));
  Step();
  EXPECT_EQ(tank->time, leg) << "the first fish fixed the leg for every later one";

  Step(125);  // a leg's way is done once its share reaches 1, after 2 s
  // The turning point is 0.5 short of the wall at 2. Both fish are checked at the same moment, so
  // the different starting directions show as opposite signs.
  EXPECT_NEAR(first->Position().x, 1.5f, 1e-3) << "right-faced, it swims to the right wall first";
  EXPECT_NEAR(second->Position().x, -1.5f, 1e-3) << "left-faced, it swims left first";
  // The tank's z of -1 plus the localZ of -0.2 set above gives -1.2.
  EXPECT_NEAR(first->Position().z, -1.2f, 1e-4) << "at the tank's swimming depth";
  EXPECT_GT(first->LocalScale().x, 0);
  // The wait is worked out from the leg, since that is not a fixed number. With a leg of 3 it is
  // 360 - 125 + 130 = 365 frames. The 125 frames already run are taken off, and 130 are added
  // beyond twice the leg at 60 frames a second.
  Step(static_cast<int>(leg * 120) - 125 + 130);
  // The sign of the x scale is the way the fish faces: positive to the right, negative to the
  // left.
  EXPECT_LT(first->LocalScale().x, 0) << "it turned at the wall";
  EXPECT_LT(first->Position().x, 1.5f) << "and swims back";
}

TEST_F(PlayroomTest, TheFishAreSavedOnceAndSwimInTheTankAgain) {
  // The tank is spawned from a bundle here, so its record carries a guid from which
  // GenerateIObject can build it again.
  auto* tank = Spawn<IOFishTank>("play-tank", {0, 0, -1});
  auto* a = Spawn<IOFishes>("play-fish", {-0.5f, 0, -1.5f});
  auto* b = Spawn<IOFishes>("play-fish", {0.5f, 0.3f, -1.5f});
  ASSERT_TRUE(tank->OnHandleInteractee(a));
  ASSERT_TRUE(tank->OnHandleInteractee(b));
  Step(30);
  const nlohmann::json items = RoomRecords();
  ASSERT_EQ(items.size(), 1u) << "the fish are in their tank's record only";
  ASSERT_EQ(items[0]["children"].size(), 2u);
  EXPECT_EQ(items[0]["name"], "PlayTank");

  world().Destroy(&tank->Owner());
  Step();
  // Only the tank was destroyed, so a count of zero shows that its fish went with it and that
  // those counted later are new.
  ASSERT_EQ(Count("PlayFish"), 0);
  IObject* rebuilt = hub->GenerateIObject(items[0]);
  ASSERT_NE(rebuilt, nullptr);
  // Rebuilding takes two calls: GenerateIObject makes the tank from its template, then FromJSON
  // puts the saved fish into it.
  rebuilt->FromJSON(items[0]);
  auto* again = dynamic_cast<IOFishTank*>(rebuilt);
  ASSERT_NE(again, nullptr);
  ASSERT_EQ(again->child.size(), 2u);
  // The count covers the whole world, so it would also show a fish that was built but never
  // reached the tank.
  EXPECT_EQ(Count("PlayFish"), 2);
  for (const auto& fish : again->child) EXPECT_EQ(fish->Parent(), again);
  EXPECT_EQ(RoomRecords()[0]["children"].size(), 2u) << "saved again, still two";
}

TEST_F(PlayroomTest, BadFishRecordsAreLoggedAndTheRestRestored) {
  auto* tank = Spawn<IOFishTank>("play-tank", {0, 0, -1});
  // The good record comes last, after an unknown guid and a plain string, so it is restored only
  // if each bad entry is passed over by itself.
  tank->FromJSON(nlohmann::json::parse(
      R"({"children": [{"guid": "no-such"}, "fish", {"guid": "play-fish", "pos_x": "0", "pos_y": "0", "pos_z": "-1.5"}]})"));
  EXPECT_TRUE(LogHas("PlayTank: a saved child is skipped"));
  EXPECT_EQ(tank->child.size(), 1u);
  // An object in place of the list is refused as a whole, even though it would be a valid fish
  // record. The fish already in the tank stays.
  tank->FromJSON(nlohmann::json::parse(R"({"children": {"guid": "play-fish"}})"));
  EXPECT_TRUE(LogHas("PlayTank: the saved \"children\" are no list"));
  EXPECT_EQ(tank->child.size(), 1u);
}

// --- Ball pit and dispenser ---------------------------------------------------------------------

class BallPitTest : public PlayroomTest {
 protected:
  void SetUp() override {
    PlayroomTest::SetUp();
    // The dispenser is made before the pit, because the pit's callback below stores a reference to
    // it.
    dispenser = AddEntity<IOInstantiate>("Dispenser", {0, -1, -1});
    // Items holds the template itself, not a copy in the room, so the room starts without a ball.
    dispenser->Items = {loader->LoadAssetByGUID<IObject>("play-ball")};
    dispenser->SetISystem(hub);
    pit = Holder<IOBallPit>("Pit", {0, -1, -1}, {4, 1.5f}, [this](IOBallPit& p) {
      p.initialOffset = 0.2f;
      p.amplitude = 0.1f;
      p.instantiate = dispenser;
      p.particle = world().CreateObject("Splash", &p.Owner())->AddComponent<engine::ParticleSystem>();
    });
  }
  IOInstantiate* dispenser = nullptr;
  IOBallPit* pit = nullptr;
};

TEST_F(BallPitTest, ABallWithinThePitSinksToItsRestHeightAndBobsInStep) {
  EXPECT_EQ(pit->id, ID::BALLPIT);
  EXPECT_TRUE(pit->onReleaseFilter.IsEmpty()) << "the pit is never let go anywhere itself";
  EXPECT_EQ(pit->MergeId, 0);
  struct Case {
    float x;
    bool taken;
  };
  // The pit reaches from -2 to 2. Balls at -1.5 and 1.2 lie wholly inside, while those at 1.9 and
  // -1.9 have 0.1 left and stick out. The rows run in one pit, so two balls are in it afterwards.
  for (const Case& c : {Case{-1.5f, true}, Case{1.2f, true}, Case{1.9f, false}, Case{-1.9f, false}}) {
    SCOPED_TRACE(c.x);
    auto* ball = Spawn<IOSimple>("play-ball", {c.x, 0.5f, -1.5f});
    EXPECT_EQ(pit->OnHandleInteractee(ball), c.taken);
    EXPECT_EQ(ball->Parent() == pit, c.taken);
  }
  EXPECT_FALSE(pit->particle->IsStopped()) << "a ball going in splashes";
  ASSERT_EQ(pit->child.size(), 2u);
  Step(30);
  // The balls went in one after the other in the same frame, and equal heights show that they
  // share one rhythm. The height stays within the amplitude of 0.1 around the offset of 0.2, so
  // from 0.1 to 0.3.
  const float y0 = pit->child[0]->LocalPosition().y, y1 = pit->child[1]->LocalPosition().y;
  EXPECT_NEAR(y0, y1, 1e-5) << "every ball bobs in step";
  EXPECT_NEAR(y0, 0.2f, 0.1f + 1e-4);
  EXPECT_NEAR(pit->child[0]->LocalPosition().x, -1.5f, 1e-4);
  Step(15);
  EXPECT_NE(pit->child[0]->LocalPosition().y, y0) << "and keeps bobbing";

  // Leaving the pit must also end the ball's bobbing, or the routine would go on setting its
  // height elsewhere.
  pit->child[0]->SetParent(nullptr);
  EXPECT_EQ(pit->child.size(), 1u);
  EXPECT_EQ(pit->bobRoutines.size(), 1u);
}

TEST_F(BallPitTest, ATouchOnThePitHandsTheFingerANewBall) {
  IObject* given = nullptr;
  // The listener keeps the ball the dispenser reports, so the test can tell that OnPointerDown
  // returns that very ball.
  dispenser->OnObjectInstantiated.Add([&given](IObject* made) { given = made; });
  const engine::Vec3 dispenserAt = dispenser->Position();
  IObject* owner = pit->OnPointerDown({0.7f, -0.9f}, 3);
  ASSERT_NE(owner, nullptr);
  EXPECT_EQ(owner, given);
  EXPECT_EQ(owner->Owner().Name(), "PlayBall");
  EXPECT_EQ(owner->draggingPointerId, 3) << "the new ball takes the finger";
  EXPECT_EQ(owner->GetISystem(), hub);
  EXPECT_NEAR(owner->Position().x, 0.7f, 1e-4);
  EXPECT_TRUE(dispenser->IsStatic());
  EXPECT_EQ(dispenser->Position(), dispenserAt) << "the dispenser never moves";

  // With no template, and then with no dispenser at all, the touch gives null. The pit does not
  // offer itself to the finger in either case.
  dispenser->Items.clear();
  EXPECT_EQ(pit->OnPointerDown({0.7f, -0.9f}, 4), nullptr);
  EXPECT_TRUE(LogHas("Dispenser: no templates to dispense"));
  pit->instantiate.Reset();
  EXPECT_EQ(pit->OnPointerDown({0.7f, -0.9f}, 4), nullptr);
}

TEST_F(BallPitTest, TheBallsAreSavedOnceAndBobInThePitAgain) {
  for (float x : {-1.f, 1.f}) ASSERT_TRUE(pit->OnHandleInteractee(Spawn<IOSimple>("play-ball", {x, 0.5f, -1.5f})));
  Step(30);
  nlohmann::json items = RoomRecords();
  // The dispenser is part of the room's fixtures and gives no record.
  ASSERT_EQ(items.size(), 1u) << "the balls are in their pit's record only";
  ASSERT_EQ(items[0]["children"].size(), 2u);

  // The loop runs over a copy of the list, so it does not matter whether destroying a ball changes
  // the pit's own list.
  for (const auto& ball : std::vector<engine::Ref<IObject>>(pit->child)) world().Destroy(&ball->Owner());
  Step();
  pit->FromJSON(items[0]);
  // The pit held two balls when they were destroyed. Had it kept their dead references, the list
  // would now have four entries.
  ASSERT_EQ(pit->child.size(), 2u) << "the destroyed balls are forgotten, the saved ones back";
  ASSERT_EQ(pit->bobRoutines.size(), 2u);
  Step();
  for (const auto& ball : pit->child) {
    EXPECT_EQ(ball->Parent(), pit);
    EXPECT_NEAR(ball->LocalPosition().y, 0.2f, 0.1f + 1e-4);
  }
  EXPECT_EQ(RoomRecords()[0]["children"].size(), 2u) << "saved again, still two";
  pit->FromJSON(nlohmann::json::parse(R"({"children": [{"guid": "no-such"}]})"));
  EXPECT_TRUE(LogHas("Pit: a saved child is skipped"));
  EXPECT_EQ(pit->child.size(), 2u);
}

// --- Hoop ---------------------------------------------------------------------------------------

TEST_F(PlayroomTest, AHoopSwallowsABallWithinItsRimAndHandsItBackToTheRoom) {
  auto* hoop = Holder<IOBasketBallHoop>("Hoop", {0, 2, -1}, {1, 0.4f}, [](IOBasketBallHoop& h) {
    h.fallHeight = -1;
    h.isStatic = true;
  });
  EXPECT_EQ(hoop->id, ID::BASKETBALLHOOP);
  // The hoop is 1 wide, so its rim ends at 0.5 and a ball centred at 0.6 is over the edge.
  auto* wide = Spawn<IOSimple>("play-ball", {0.6f, 2, -1.5f});
  EXPECT_FALSE(hoop->OnHandleInteractee(wide)) << "overhanging the rim";
  auto* ball = Spawn<IOSimple>("play-ball", {0.1f, 2, -1.5f});
  const engine::Vec3 start{3, -3, -1};
  // The start is well away from the hoop, so the ball's return there cannot be confused with a
  // drop straight down. Only x is compared at the end.
  ball->StartPosition = start;
  ASSERT_TRUE(hoop->OnHandleInteractee(ball));
  EXPECT_EQ(ball->Parent(), hoop);
  auto* another = Spawn<IOSimple>("play-ball", {0, 2, -1.5f});
  EXPECT_FALSE(hoop->OnHandleInteractee(another)) << "one ball at a time";

  Step(15);
  EXPECT_GT(ball->LocalPosition().y, 1.5f) << "up over the rim";
  const nlohmann::json items = RoomRecords();
  // The record is looked up by its child entry, so the test does not rely on the order in which
  // the room's objects are written.
  const auto saved = std::find_if(items.begin(), items.end(), [](const nlohmann::json& r) { return r.contains("child"); });
  ASSERT_NE(saved, items.end()) << "a ball in the hoop is saved with it";
  EXPECT_EQ((*saved)["child"]["guid"], "play-ball");
  EXPECT_EQ(items.size(), 3u) << "the hoop and the two balls outside it, each once";

  Step(45);
  EXPECT_NEAR(ball->LocalPosition().y, 0, 0.05f) << "dropped through by its fall height";
  // This brings the run to 130 frames since the ball went in, by which time the hoop has let go of
  // it.
  Step(70);
  EXPECT_EQ(ball->Parent(), nullptr) << "back in the room before it is thrown away";
  // Parent gives the holding object and is null here, while the transform still hangs under the
  // hub. Being held by nothing is therefore not the same as being outside the room.
  EXPECT_EQ(ball->transform().Parent(), &hub->transform());
  EXPECT_TRUE(hoop->OnHandleInteractee(another)) << "the hoop is free again";
  // The second ball is taken out again at once, so that its own run does not go on during the long
  // wait.
  another->SetParent(nullptr);
  Step(310);
  EXPECT_NEAR(ball->Position().x, start.x, 1e-4) << "a prop comes back at its start";
  EXPECT_EQ(Count("PlayBall"), 3);
}

TEST_F(PlayroomTest, APickedBallLeavesTheHoopWithItsScale) {
  auto* hoop = Holder<IOBasketBallHoop>("Hoop", {0, 2, -1}, {1, 0.4f});
  auto* ball = Spawn<IOSimple>("play-ball", {0, 2, -1.5f});
  ASSERT_TRUE(hoop->OnHandleInteractee(ball));
  // Stands for a ball caught halfway with its size changed. Taking it out has to bring back the
  // full scale and not leave it at half size.
  ball->SetLocalScale({0.5f, 0.5f, 1});
  Step(5);
  ball->SetParent(nullptr);
  EXPECT_EQ(ball->LocalScale(), engine::Vec3(1, 1, 1));
  const engine::Vec3 at = ball->Position();
  // The wait is longer than the 130 frames after which the hoop had let its ball go in the test
  // above, so a run still alive would have moved this one.
  Step(150);
  EXPECT_EQ(ball->Position(), at) << "its run through the hoop ended";
  EXPECT_TRUE(hoop->OnHandleInteractee(Spawn<IOSimple>("play-ball", {0, 2, -1.5f}))) << "the hoop is free again";
}

// --- Boundary strip and drag-only prop -----------------------------------------------------------

TEST_F(PlayroomTest, ABoundaryStripPutsWhatIsLetGoOnItJustBesideIt) {
  struct Case {
    IEBoundaries::Direction direction;
    engine::Vec2 at;
    const char* side;
  };
  using D = IEBoundaries::Direction;
  // The strip reaches from -1 to 1, and the side depends on where the object is relative to the
  // centre. A tie at 0 goes right. With the gap of 0.25, an object let go at 0.4 ends with its
  // left edge at 1.25.
  for (const Case& c : {Case{D::HORIZONTAL, {-0.3f, 0}, "left"}, Case{D::HORIZONTAL, {0, 0}, "right"},
                        Case{D::HORIZONTAL, {0.4f, 0}, "right"}, Case{D::VERTICAL, {0, -0.2f}, "below"},
                        Case{D::VERTICAL, {0, 0.2f}, "above"}}) {
    SCOPED_TRACE(fmt::format("{} at {}, {}", static_cast<int>(c.direction), c.at.x, c.at.y));
    auto* strip = Holder<IEBoundaries>("Strip", {0, 0, -1}, {2, 2}, [&c](IEBoundaries& s) {
      s.direction = c.direction;
      s.multiplier = 0.25f;
    });
    EXPECT_EQ(strip->id, ID::BOUNDARIES);
    auto* box = Spawn<IOSimple>("play-ball", {c.at.x, c.at.y, -1.5f});
    EXPECT_TRUE(strip->OnHandleInteractee(box));
    // The gap between the strip's edge and the object's facing edge, on the side it went to.
    const std::string side = c.side;
    const float gap = side == "left"    ? strip->Left() - box->Right()
                      : side == "right" ? box->Left() - strip->Right()
                      : side == "below" ? strip->Bottom() - box->Top()
                                        : box->Bottom() - strip->Top();
    EXPECT_NEAR(gap, 0.25f, 1e-4) << c.side;
    EXPECT_FALSE(box->IsOverlapAABB(*strip)) << "nothing rests in the strip";
    EXPECT_EQ(box->Parent(), nullptr);
    world().Destroy(&box->Owner());
    world().Destroy(&strip->Owner());
    Step();
  }
}

TEST_F(PlayroomTest, AStripWithNoGapHandsTheObjectOnInsteadOfTakingItAgain) {
  // The negative gap leaves the object overlapping the strip: with the strip's right edge at 1,
  // the object's left edge comes to 0.5. The log line and the null parent show that it is passed
  // on and not taken by the same strip again.
  auto* strip = Holder<IEBoundaries>("Strip", {0, -3, -3}, {2, 2}, [](IEBoundaries& s) { s.multiplier = -0.5f; });
  auto* box = Spawn<IOSimple>("play-ball", {0.2f, -3, -3.5f});
  EXPECT_TRUE(strip->OnHandleInteractee(box));
  EXPECT_NEAR(box->Left(), strip->Right() - 0.5f, 1e-4) << "put where the content says, overlapping it";
  EXPECT_TRUE(LogHas("PlayBall put beside Strip"));
  EXPECT_EQ(box->Parent(), nullptr);
}

TEST_F(PlayroomTest, ADragOnlyPropGoesOnlyOnGroundWallAndBoundaries) {
  auto* prop = AddEntity<IOSimpleDrag>("Crate", {0, 0, -1});
  // A merge id is given before binding to show that the prop still ends with none.
  prop->mergerID = static_cast<ID::MergeID>(5);
  prop->SetISystem(hub);
  EXPECT_EQ(prop->id, ID::SIMPLE);
  EXPECT_EQ(prop->MergeId, 0) << "it takes part in no merge";
  struct Case {
    int partner;
    bool accepted;
  };
  // The ground surface is refused although the ground is accepted, so the two ids are not
  // interchangeable in the filter.
  for (const Case& c : {Case{ID::GROUND, true}, Case{ID::WALL, true}, Case{ID::BOUNDARIES, true},
                        Case{ID::GROUNDSURFACE, false}, Case{ID::BASKET, false}, Case{ID::DUSTBIN, false},
                        Case{ID::CHARACTER_HAND, false}, Case{ID::BALLPIT, false}}) {
    EXPECT_EQ(prop->onReleaseFilter.IsMatch(c.partner), c.accepted) << c.partner;
  }
}

}  // namespace
