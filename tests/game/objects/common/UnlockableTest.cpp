/*
 * Checks that lockable objects stay grey and refuse use until coins are paid, and that a purchase
 * outlasts a restart, a second ask or the loss of the object. The fixture keeps a world on its own
 * data folder, with a coin store and two dialog buttons. A test usually makes a locked object,
 * taps it, clicks a button and steps the world past the wait. Typed tests put a list of kinds
 * through the same checks, while the others look at timing, the stored record and locked groups. A
 * purchase leaves its mark in the coin count, in a preference named after the template GUID and in
 * the sprite tint.
 */
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <memory>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Preferences.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Button.h"
#include "game/objects/common/IOUnlockableKinds.h"
#include "game/objects/common/IOUnlockableWrapper.h"
#include "support/HubWorld.h"
#include "tests/game/progression/ProgressFixture.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;

constexpr engine::Color kGrey{0.35f, 0.33f, 0.37f, 1};

// Colours that went through float arithmetic need not match bit for bit, so each channel may
// differ by up to 1e-4.
bool Same(engine::Color a, engine::Color b) {
  return std::abs(a.r - b.r) < 1e-4f && std::abs(a.g - b.g) < 1e-4f && std::abs(a.b - b.b) < 1e-4f &&
         std::abs(a.a - b.a) < 1e-4f;
}

// A hub with a progress store holding 5 coins, whose spend dialog has a buy and a cancel button.
class UnlockTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    // One folder per test process: typed tests share their names, and the suite runs in parallel.
    data = std::filesystem::temp_directory_path() / fmt::format("tovik-unlock-{}", ::getpid());
    // Process ids are used again by the system, so a folder left by a run that never reached
    // TearDown could otherwise bring old coins and unlocks into this one.
    std::filesystem::remove_all(data);
    StartWorld();
  }
  void TearDown() override {
    // The base goes first, so that anything it still writes into the folder is removed with it.
    HubTest::TearDown();
    std::filesystem::remove_all(data);
  }
  // A world on the fixture's own data folder, which a restart keeps.
  void StartWorld() {
    engine::WorldOptions options = Options();
    options.dataRoot = data;
    world_ = std::make_unique<engine::World>(options);
    MakeHub();
    MakeStore();
  }
  // The game quits (preferences and progress written as on any quit) and starts again.
  void Restart() {
    // The old world has to go first. Assigning in StartWorld alone would build the new world while
    // the old one still lived, and so before its progress was written. Object pointers taken
    // before a restart dangle afterwards; keeper, buy and cancel are set anew by MakeStore.
    world_.reset();
    StartWorld();
  }
  void MakeStore() {
    keeper = world().CreateObject("Progress")->AddComponent<CatDataManager>();
    ASSERT_TRUE(keeper->Open(progress_test::kShipped));
    buy = world().CreateObject("Buy")->AddComponent<engine::Button>();
    cancel = world().CreateObject("Cancel")->AddComponent<engine::Button>();
    keeper->confirmButton = buy;
    keeper->cancelButton = cancel;
  }
  int Coins() { return keeper->Statistics().Coins; }
  // UpdateCoins takes a difference, not a total: going from 5 to 12 passes 7, going from 50 to 9
  // passes -41.
  void SetCoins(int coins) { ASSERT_TRUE(keeper->UpdateCoins(coins - Coins())); }

  // A kind behind the lock with a sprite of its own, bound to the hub.
  template <class T>
  T* MakeLocked(const char* guid, engine::Vec3 at = {0, 0, -1}) {
    T* object = AddEntity<T>(guid, at);
    object->Owner().template AddComponent<engine::SpriteRenderer>();
    object->templateGuid = guid;
    // Binding comes last. It is here that the record named after the GUID is read and the tint is
    // set, so both the GUID and the sprite must already be in place.
    object->SetISystem(hub);
    return object;
  }
  static engine::Color Tint(IObject& object) {
    return object.Owner().GetComponent<engine::SpriteRenderer>()->GetColor();
  }
  // Confirms the running ask and lets the 2 s before the unlock pass.
  void Confirm() {
    // One step lets the ask come up before its button is clicked. The 2 * 60 + 10 = 130 steps
    // afterwards cover the 2 s at 60 steps a second, with 10 to spare.
    Step();
    buy->Click();
    Step(2 * 60 + 10);
  }

  std::filesystem::path data;
  CatDataManager* keeper = nullptr;
  engine::Button* buy = nullptr;
  engine::Button* cancel = nullptr;
};

// Typed tests derive from this template, which makes the fixture a dependent base. Its members are
// therefore found only through this-> in the test bodies.
template <class T>
class LockedKind : public UnlockTest {};

using Kinds = ::testing::Types<IOUnlockableSimple, IOUnlockableSimpleTap, IOUnlockableRotatingFiller,
                               IOUnlockableEatableItem, UnlockableScarf, IOUnlockableAnimatedDoor,
                               IOUnlockableTrolly_Princess, IOUnlockableRocket, IOUnlockableMagnifyingGlass,
                               UnlockableEyeWear,
                               UnlockableHeadWear>;
TYPED_TEST_SUITE(LockedKind, Kinds);

// A true result from OnTap means that the tap was taken, not that something was bought: the first
// tap returns true although its ask fails for lack of coins.
TYPED_TEST(LockedKind, LockedItIsGreyUntouchableAndATapOffersItsPrice) {
  TypeParam* object = this->template MakeLocked<TypeParam>("kind-guid");
  auto* prop = this->template AddEntity<IOSimple>("Prop", {3, 0, -1});
  prop->SetISystem(this->hub);
  this->Step();
  EXPECT_TRUE(object->IsUnlockable);
  EXPECT_FALSE(object->IsUnlocked());
  EXPECT_TRUE(Same(this->Tint(*object), kGrey));
  // Null says that the object does not take the pointer. After the purchase the same call returns
  // the object itself.
  EXPECT_EQ(object->OnPointerDown({0, 0}, 0), nullptr);
  EXPECT_EQ(object->OnPointerUp({0, 0}, 0), nullptr);
  EXPECT_FALSE(object->OnHandleInteractee(prop));
  object->OnHandleInteractor(prop);  // the simple prop's one settling
  EXPECT_FALSE(object->OnHandleInteractor(prop));

  EXPECT_TRUE(object->OnTap({0, 0}, 0));
  this->Confirm();
  EXPECT_EQ(this->Coins(), 5);  // the shipped 5 coins cannot pay 10
  EXPECT_FALSE(object->IsUnlocked());

  // No price is set in this test, so the default of 10 applies and 12 - 10 = 2 coins are left.
  this->SetCoins(12);
  EXPECT_TRUE(object->OnTap({0, 0}, 0));
  this->Confirm();
  EXPECT_EQ(this->Coins(), 2);
  EXPECT_TRUE(object->IsUnlocked());
  EXPECT_TRUE(Same(this->Tint(*object), engine::Color::White()));
  EXPECT_EQ(object->OnPointerDown({0, 0}, 0), object);
  object->OnPointerUp({0, 0}, 0);
  // Bought once: the next tap is the kind's own and costs nothing.
  object->OnTap({0, 0}, 0);
  this->Confirm();
  EXPECT_EQ(this->Coins(), 2);
}

// TypeParam::Kind is the plain class that the lockable one is measured against. Equal ids and
// release filters show that the lock does not skip the set-up of that class, and a locked object
// can still be saved.
TYPED_TEST(LockedKind, TheKindsOwnSetUpRunsWhileLocked) {
  TypeParam* locked = this->template MakeLocked<TypeParam>("kind-guid");
  auto* plain = this->template AddEntity<typename TypeParam::Kind>("Plain", {3, 0, -1});
  plain->SetISystem(this->hub);
  EXPECT_EQ(locked->id, plain->id);
  EXPECT_EQ(locked->onReleaseFilter.interactors, plain->onReleaseFilter.interactors);
  EXPECT_TRUE(locked->ToJSON(nullptr).is_object());
}

// The first accepted placement uses up the one allowance, and Init gives it back, hence the
// sequence true, false, Init, true.
TEST_F(UnlockTest, ALockedPropSettlesOnceAndThenRefusesEveryPlacement) {
  auto* ground = AddMainGround({0, -3, 0});
  auto* prop = MakeLocked<IOUnlockableSimple>("toy-guid");
  EXPECT_TRUE(prop->OnHandleInteractor(ground));
  EXPECT_FALSE(prop->OnHandleInteractor(ground));
  prop->Init();  // the room set up again
  EXPECT_TRUE(prop->OnHandleInteractor(ground));
}

TEST_F(UnlockTest, TheSpendWritesWhatItBuysBeforeItIsCommitted) {
  SetCoins(30);
  int coinsWhenRecorded = -1, recorded = 0, unlocked = 0;
  // The second argument is the action run after the wait, the third the recorder that runs while
  // the coins are still untouched. The recorder therefore sees 30, and 30 - 25 = 5 remain
  // afterwards.
  keeper->TryUnlocking(25, [&] { ++unlocked; }, [&] {
    ++recorded;
    coinsWhenRecorded = Coins();
  });
  Confirm();
  EXPECT_EQ(recorded, 1);
  EXPECT_EQ(coinsWhenRecorded, 30);  // a crash here keeps the coins, and the record is written
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(Coins(), 5);

  // Too few coins: nothing is recorded, nothing spent, the action never runs.
  keeper->TryUnlocking(25, [&] { ++unlocked; }, [&] { ++recorded; });
  // Only 5 coins face a price of 25, so both counters must still stand at 1 from the first round.
  Confirm();
  EXPECT_EQ(recorded, 1);
  EXPECT_EQ(unlocked, 1);
  EXPECT_EQ(Coins(), 5);
}

// Another locked object tapped in the 2 s after a spend replaces the ask; what was paid for
// still completes.
TEST_F(UnlockTest, APaidAskCompletesWhenAnotherReplacesIt) {
  SetCoins(30);
  int first = 0, second = 0;
  keeper->TryUnlocking(20, [&] { ++first; });
  Step();
  buy->Click();
  // Half a second in, the coins are already down to 30 - 20 = 10 but the first action is still
  // owed. That is the moment at which the second ask arrives.
  Step(30);
  EXPECT_EQ(Coins(), 10);
  keeper->TryUnlocking(5, [&] { ++second; });
  // These 3 s outlast the wait of the first ask, so its action must have run once. The second ask
  // has had no click and must not have cost anything yet.
  Step(3 * 60);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(second, 0);  // not yet confirmed
  buy->Click();
  Step(2 * 60 + 10);
  EXPECT_EQ(second, 1);
  EXPECT_EQ(first, 1);
  EXPECT_EQ(Coins(), 5);
}

TEST_F(UnlockTest, TheUnlockIsOnDiskWhenTheCoinsAreSpentAndTheLookFollows) {
  SetCoins(30);
  auto* prop = MakeLocked<IOUnlockableSimple>("toy-guid");
  prop->lock.coinsToUnlock = 25;
  prop->OnTap({0, 0}, 0);
  Step();
  buy->Click();
  // The spend may need a few frames after the click. Stopping at the first change of the count
  // leaves nearly all of the 2 s wait for the grey check below.
  for (int i = 0; i < 5 && Coins() == 30; ++i) Step();
  EXPECT_EQ(Coins(), 5);
  // A second Preferences on the same files starts from what has been written out, so the record is
  // shown to be on disk and not just in the memory of the running world.
  engine::Preferences reread(world().Files(), log());
  EXPECT_EQ(reread.GetInt("toy-guid_unlockable", 0), 1);
  EXPECT_TRUE(Same(Tint(*prop), kGrey));  // the look changes 2 s later
  Step(2 * 60 + 5);
  EXPECT_TRUE(Same(Tint(*prop), engine::Color::White()));
}

TEST_F(UnlockTest, ARecordOfAnotherTypeIsLoggedAndCountsAsLocked) {
  for (const auto& [name, write] : std::vector<std::pair<const char*, std::function<void(engine::Preferences&)>>>{
           {"text", [](engine::Preferences& p) { p.SetString("bad-guid_unlockable", "1"); }},
           {"float", [](engine::Preferences& p) { p.SetFloat("bad-guid_unlockable", 1.f); }}}) {
    SCOPED_TRACE(name);
    write(world().Prefs());
    auto* prop = MakeLocked<IOUnlockableSimple>("bad-guid");
    EXPECT_TRUE(LogHas("the preference 'bad-guid_unlockable' is not a whole number"));
    EXPECT_FALSE(prop->IsUnlocked());
    EXPECT_TRUE(Same(Tint(*prop), kGrey));
    // This is exactly the default price. The purchase must replace the bad record with the whole
    // number 1, so that the next start finds it.
    SetCoins(10);
    prop->OnTap({0, 0}, 0);
    Confirm();
    EXPECT_TRUE(prop->IsUnlocked());
    EXPECT_EQ(world().Prefs().GetInt("bad-guid_unlockable", 0), 1);
    // Without this the next round would begin with the whole number bought here instead of an
    // unset key.
    world().Prefs().DeleteKey("bad-guid_unlockable");
  }
}

TEST_F(UnlockTest, CancelOrTooFewCoinsLeaveItLockedAndTheCoinsAsTheyWere) {
  auto* prop = MakeLocked<IOUnlockableSimple>("toy-guid");
  SetCoins(50);
  prop->OnTap({0, 0}, 0);
  Step();
  cancel->Click();
  // 150 steps are longer than the 2 s wait, so a purchase that went on in spite of the cancel
  // would show by now.
  Step(150);
  EXPECT_EQ(Coins(), 50);
  EXPECT_FALSE(prop->IsUnlocked());

  SetCoins(9);
  prop->OnTap({0, 0}, 0);
  Confirm();
  EXPECT_EQ(Coins(), 9);
  EXPECT_FALSE(prop->IsUnlocked());
  EXPECT_FALSE(world().Prefs().HasKey("toy-guid_unlockable"));
  // The log names the count that the spend would have led to, 9 - 10 = -1, while the real count
  // stays at 9.
  EXPECT_TRUE(LogHas("Not enough coins, coins count goes to -1"));
}

TEST_F(UnlockTest, AnObjectLeftDuringTheWaitIsStillBoughtAndNothingTouchesIt) {
  auto* prop = MakeLocked<IOUnlockableSimple>("toy-guid");
  SetCoins(10);
  prop->OnTap({0, 0}, 0);
  Step();
  buy->Click();
  Step(5);
  // The coins have been claimed but the 2 s are not over, so the object goes while its unlock is
  // pending. From here on prop dangles, and the result is read from the preference and from a new
  // object with the same GUID.
  world().Destroy(&prop->Owner());
  Step(2 * 60 + 5);
  EXPECT_EQ(Coins(), 0);
  EXPECT_EQ(world().Prefs().GetInt("toy-guid_unlockable", 0), 1);
  auto* again = MakeLocked<IOUnlockableSimple>("toy-guid");
  EXPECT_TRUE(again->IsUnlocked());
  EXPECT_TRUE(Same(Tint(*again), engine::Color::White()));
}

TEST_F(UnlockTest, ALockedGroupAnswersForItsMembersUntilBought) {
  engine::SceneObject* shelf = world().CreateObject("Shelf", &hub->Owner());
  shelf->AddComponent<engine::BoxCollider2D>()->SetSize({4, 2});
  auto* group = shelf->AddComponent<IOUnlockableWrapper>();
  group->templateGuid = "shelf-guid";
  auto* member = AddEntity<IOSimple>("Member", {0.5f, 0, -1}, shelf);
  member->Owner().AddComponent<engine::SpriteRenderer>();
  member->SetISystem(hub);
  group->SetISystem(hub);
  Step(2);
  // While locked, the group keeps all three colliders of its member off, so a touch or a drop
  // cannot reach the member itself.
  EXPECT_FALSE(member->MainCollider()->Enabled());
  EXPECT_FALSE(member->TouchCollider()->Enabled());
  EXPECT_FALSE(member->InteracteeCollider()->Enabled());
  EXPECT_TRUE(Same(member->Owner().GetComponent<engine::SpriteRenderer>()->GetColor(), kGrey));
  // A single locked object answers null here, but a locked group takes the pointer and accepts
  // dropped objects in place of its members. Once bought it does the reverse and refuses both.
  EXPECT_EQ(group->OnPointerDown({0, 0}, 0), group);
  auto* dropped = AddEntity<IOSimple>("Dropped", {0, 0, -2});
  dropped->SetISystem(hub);
  EXPECT_TRUE(group->OnHandleInteractee(dropped));

  SetCoins(10);
  EXPECT_TRUE(group->OnTap({0, 0}, 0));
  Confirm();
  EXPECT_EQ(Coins(), 0);
  EXPECT_TRUE(member->MainCollider()->Enabled());
  EXPECT_TRUE(member->TouchCollider()->Enabled());
  EXPECT_TRUE(member->InteracteeCollider()->Enabled());
  EXPECT_TRUE(Same(member->Owner().GetComponent<engine::SpriteRenderer>()->GetColor(), engine::Color::White()));
  EXPECT_EQ(group->OnPointerDown({0, 0}, 0), nullptr);
  EXPECT_FALSE(group->OnHandleInteractee(dropped));
  EXPECT_FALSE(group->OnTap({0, 0}, 0));
}

TEST_F(UnlockTest, BoughtOnceItStaysBoughtAfterARestartAndIsNeverChargedAgain) {
  SetCoins(15);
  MakeLocked<IOUnlockableSimpleTap>("lamp-guid")->OnTap({0, 0}, 0);
  Confirm();
  // A failed purchase would make the restart meaningless, so the test stops here unless 15 - 10 =
  // 5 coins are left.
  ASSERT_EQ(Coins(), 5);

  Restart();
  EXPECT_EQ(Coins(), 5);
  auto* lamp = MakeLocked<IOUnlockableSimpleTap>("lamp-guid");
  EXPECT_TRUE(lamp->IsUnlocked());
  EXPECT_TRUE(Same(Tint(*lamp), engine::Color::White()));
  lamp->OnTap({0, 0}, 0);
  Confirm();
  EXPECT_EQ(Coins(), 5);
  // Another template stays locked.
  EXPECT_FALSE(MakeLocked<IOUnlockableSimpleTap>("other-guid")->IsUnlocked());
}

}  // namespace
