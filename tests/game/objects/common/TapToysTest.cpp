/*
 * Checks the toys that change state on a tap or when laid somewhere: origami, a TV with its
 * remote, a book and a fan. Small fixtures build each toy with its states and colliders, set its
 * start state and then attach it to the hub. The tests tap, drop or pick up the toy and compare
 * its state number with what is visible, its collider shapes and where other objects end up. Saved
 * records are fed back as well, including broken ones, which must leave the state alone.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IOBook.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IETableTop.h"
#include "game/objects/common/IOFan.h"
#include "game/objects/common/IOOragami.h"
#include "game/objects/common/IOTV.h"
#include "game/objects/common/IOTVRemote.h"
#include "support/HubWorld.h"

namespace {

using _Brindlewood::Scripts::IOBook;
using _Brindlewood::Scripts::IOFan;
using Core::Entities::IObject;
using Core::Entities::IOOragami;
using Core::Entities::IOSimple;
using Core::Entities::IOTV;
using Core::Entities::IOTVRemote;
using ID = Core::ID;

class TapToysTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    ground = AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
  }
  template <class T>
  T* WithStates(T* tap, int states) {
    // Each state is a child object of the toy, added in order, so an index in States is also the
    // state number.
    for (int i = 0; i < states; ++i)
      tap->States.emplace_back(world().CreateObject(fmt::format("State{}", i), &tap->Owner()));
    return tap;
  }
  // Gives the index of the active state object only if exactly one is active. With none or several
  // it gives -2, so a toy showing two states at once, say 0 and 1, fails the comparison instead of
  // passing as 1.
  static int ActiveState(const Core::IOSimpleTap& tap) {
    int active = -1, count = 0;
    for (size_t i = 0; i < tap.States.size(); ++i)
      if (tap.States[i]->ActiveSelf()) {
        active = static_cast<int>(i);
        ++count;
      }
    return count == 1 ? active : -2;
  }
  // A null collider or one that is not a box gives -1 by -1, which no real box in these tests has,
  // so the comparison fails without a crash.
  static engine::Vec2 BoxSize(engine::Collider2D* collider) {
    auto* box = dynamic_cast<engine::BoxCollider2D*>(collider);
    return box ? box->Size() : engine::Vec2{-1, -1};
  }
  IOSimple* Loose(const char* name, engine::Vec3 at) {
    auto* prop = AddEntity<IOSimple>(name, at);
    prop->SetISystem(hub);
    return prop;
  }
  // The world runs 60 steps a second. The added half rounds to the nearest step: 1.5 seconds give
  // 90.5, cut to 90, and a product slightly below a whole number does not lose a step.
  void Seconds(float s) { Step(static_cast<int>(s * 60 + 0.5f)); }

  Core::Entities::IEMainGround* ground = nullptr;
};

TEST_F(TapToysTest, EachKindTakesItsIdAndItsPartners) {
  struct Case {
    const char* kind;
    IObject* made;
    int id;
    int accepts;    // an id it must accept
    bool ordinary;  // it also takes the ordinary prop's places
  };
  // A partner id of -1 means there is none to check, as for the TV. The wall stands for the
  // ordinary prop's places: a toy that keeps those must accept it.
  const Case cases[] = {
      {"origami", AddEntity<IOOragami>("Origami", {0, 0, 0}), ID::ORAGAMI, ID::POSTERBOARD, true},
      {"tv", AddEntity<IOTV>("TV", {0, 0, 0}), ID::TV, -1, false},
      {"remote", AddEntity<IOTVRemote>("Remote", {0, 0, 0}), ID::TV_REMOTE, ID::CHARACTER_HAND, true},
      {"book", AddEntity<IOBook>("Book", {0, 0, 0}), ID::SIMPLE, ID::GROUND, true},
      {"fan", AddEntity<IOFan>("Fan", {0, 0, 0}), ID::FAN, ID::GROUND, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.kind);
    // The id and filter are read after the toy is attached to the hub.
    c.made->SetISystem(hub);
    EXPECT_EQ(c.made->id, c.id);
    if (c.accepts >= 0) {
      EXPECT_TRUE(c.made->onReleaseFilter.IsMatch(c.accepts));
    }
    EXPECT_EQ(c.made->onReleaseFilter.IsMatch(ID::WALL), c.ordinary);
    EXPECT_EQ(c.made->onReleaseFilter.IsEmpty(), !c.ordinary) << "the TV adds no partners";
  }
}

class OrigamiTest : public TapToysTest {
 protected:
  IOOragami* MakeOrigami(int sprites, int totalStates, int start = 0, const char* name = "Origami") {
    auto* origami = AddEntity<IOOragami>(name, {0, 0, 0});
    origami->Owner().AddComponent<engine::SpriteRenderer>();
    for (int i = 0; i < sprites; ++i) {
      // The sprites differ in their red part, but Shown tells them apart by pointer. The looks
      // list keeps them in order, so an index there equals the sprite's number as long as the list
      // was empty before.
      looks.push_back(engine::Sprite::CreateSolid(world(), {0.1f * static_cast<float>(i), 0, 0, 1}, 10, 10));
      origami->sprites.emplace_back(looks.back());
    }
    origami->totalStates = totalStates;
    // Set before SetISystem, which then brings the look in line with the start state without any
    // tap.
    origami->currentState = start;
    origami->SetISystem(hub);
    return origami;
  }
  int Shown(const IOOragami& origami) const {
    const engine::Sprite* shown = origami.Owner().GetComponent<engine::SpriteRenderer>()->GetSprite();
    for (size_t i = 0; i < looks.size(); ++i)
      if (looks[i] == shown) return static_cast<int>(i);
    // Reached when the renderer has no sprite or one that is not in the list, as with an origami
    // made without sprites.
    return -1;
  }
  std::vector<engine::Sprite*> looks;
};

// Each tap folds the next shape; a template with more states than sprites keeps the last look for
// the states it cannot show, and one without sprites never changes its look.
TEST_F(OrigamiTest, TapsFoldThroughTheSpritesAndAStateWithoutASpriteKeepsTheLook) {
  struct Case {
    int sprites, totalStates, start, taps;
    int state, shown;
  };
  // States wrap at the total: from 2, four taps give 6, which is 0 among three states. A start of
  // -1 wraps to the last state, 2. With two sprites for three states, the second tap reaches state
  // 2 but still shows sprite 1.
  for (const Case& c : {Case{3, 3, 0, 0, 0, 0}, Case{3, 3, 0, 1, 1, 1}, Case{3, 3, 0, 2, 2, 2}, Case{3, 3, 0, 3, 0, 0},
                        Case{3, 3, 2, 4, 0, 0}, Case{3, 3, -1, 0, 2, 2}, Case{2, 3, 0, 2, 2, 1},
                        Case{0, 2, 0, 1, 1, -1}}) {
    SCOPED_TRACE(fmt::format("{} sprites, {} states, from {} after {} taps", c.sprites, c.totalStates, c.start,
                             c.taps));
    // Without this, sprites of earlier cases would shift the indices that Shown returns.
    looks.clear();
    IOOragami* origami = MakeOrigami(c.sprites, c.totalStates, c.start);
    int raised = 0;
    origami->OnTapped.Add([&raised] { ++raised; });
    for (int i = 0; i < c.taps; ++i) EXPECT_TRUE(origami->OnTap({0, 0}, 0));
    EXPECT_EQ(origami->CurrentState(), c.state);
    EXPECT_EQ(Shown(*origami), c.shown);
    // Each tap is handled and returns true, yet listeners are not told, unlike with the TV.
    EXPECT_EQ(raised, 0) << "the origami raises no OnTapped";
    world().Destroy(&origami->Owner());
    Step();
  }
  EXPECT_TRUE(LogHas("no sprite for state 2"));
}

TEST_F(OrigamiTest, TheFoldIsSavedAndComesBackAndBadStatesAreLoggedAndLeftAlone) {
  IOOragami* origami = MakeOrigami(3, 3);
  origami->OnTap({0, 0}, 0);
  origami->OnTap({0, 0}, 0);
  const nlohmann::ordered_json record = origami->ToJSON(nullptr);
  // The state is saved as text, not as a number.
  EXPECT_EQ(record["state"], "2");

  // Made with no sprites of its own and then given the first one's, so looks gains no entries and
  // Shown can be used for both.
  IOOragami* again = MakeOrigami(0, 3, 0, "Origami2");
  again->sprites.assign(origami->sprites.begin(), origami->sprites.end());
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  EXPECT_EQ(again->CurrentState(), 2);
  EXPECT_EQ(Shown(*again), 2);
  // With three states, "3" is just past the end and "-2" is below the range; "crane" is no number
  // and the last value is not even text. State and look both stay at 2.
  for (const char* bad : {R"({"state": "3"})", R"({"state": "-2"})", R"({"state": "crane"})", R"({"state": {}})"}) {
    SCOPED_TRACE(bad);
    again->FromJSON(nlohmann::json::parse(bad));
    EXPECT_EQ(again->CurrentState(), 2);
    EXPECT_EQ(Shown(*again), 2);
  }
  EXPECT_TRUE(LogHas("Origami2: saved state"));
}

// The remote switches its TV through the TV's own states; the TV is never set up as a tap object,
// so its state count is the template's.
TEST_F(TapToysTest, TheRemoteSwitchesItsTvAndATapWithoutATvOnlyClicks) {
  auto* tv = WithStates(AddEntity<IOTV>("TV", {0, 2, 0}), 3);
  tv->totalStates = 3;
  // The test itself makes state 0 the only visible one, so that ActiveState has a valid start.
  tv->States[0]->SetActive(true);
  tv->States[1]->SetActive(false);
  tv->States[2]->SetActive(false);
  tv->SetISystem(hub);
  auto* remote = AddEntity<IOTVRemote>("Remote", {2, 0, -1});
  remote->tv = tv;
  remote->SetISystem(hub);
  int raised = 0;
  tv->OnTapped.Add([&raised] { ++raised; });
  // Four taps on three states, so the third wraps to 0 and the fourth shows that counting goes on
  // from there.
  for (int expected : {1, 2, 0, 1}) {
    EXPECT_TRUE(remote->OnTap({2, 0}, 0));
    EXPECT_EQ(tv->CurrentState(), expected);
    EXPECT_EQ(ActiveState(*tv), expected);
  }
  // The TV raises its event once for each switch, although the tap landed on the remote.
  EXPECT_EQ(raised, 4);
  EXPECT_TRUE(LogHas("Remote switches TV to state 1"));

  const nlohmann::ordered_json record = tv->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "1");
  // Restoring a record also switches the visible state object, not just the number.
  tv->FromJSON(nlohmann::json::parse(R"({"state": "2"})"));
  EXPECT_EQ(ActiveState(*tv), 2);

  // With the reference cleared, the tap is still reported as handled and only a log entry tells of
  // the missing TV.
  remote->tv.Reset();
  EXPECT_TRUE(remote->OnTap({2, 0}, 0));
  EXPECT_TRUE(LogHas("Remote: no TV to switch"));
}

TEST_F(TapToysTest, ThingsLetGoOverTheTvFallToItsFootInFrontOfIt) {
  auto* tv = AddEntity<IOTV>("TV", {0, 1, 0.5f});
  // Two units high and centred at y 1, the TV spans y 0 to 2.
  tv->Owner().GetComponent<engine::BoxCollider2D>()->SetSize({3, 2});
  tv->SetISystem(hub);  // bottom at y 0
  struct Case {
    bool handleObstruct;
    float y;  // centre of a 1 x 1 ball
    bool handled;
  };
  // A ball at 0.5 has its bottom exactly at 0, level with the TV's foot, and is still handled. At
  // 0.2 its bottom is at -0.3, below the foot, and it is left alone. The last case shows that the
  // flag switches the behaviour off.
  for (const Case& c : {Case{true, 1, true}, Case{true, 0.5f, true}, Case{true, 0.2f, false}, Case{false, 1, false}}) {
    SCOPED_TRACE(fmt::format("handleObstruct {} at y {}", c.handleObstruct, c.y));
    tv->handleObstruct = c.handleObstruct;
    IOSimple* ball = Loose("Ball", {0.5f, c.y, -1});
    EXPECT_EQ(tv->OnObstructInteractee(ball), c.handled);
    // The fall takes time; for a refused ball the same second shows that nothing moves it later.
    Seconds(1);
    if (c.handled) {
      EXPECT_NEAR(ball->Bottom(), 0, 1e-3);
      // The TV stands at z 0.5, so one unit in front is -0.5.
      EXPECT_NEAR(ball->Position().z, -0.5f, 1e-4) << "one unit in front of the TV";
    } else {
      EXPECT_NEAR(ball->Position().y, c.y, 1e-4);
    }
    world().Destroy(&ball->Owner());
    Step();
  }
}

class BookTest : public TapToysTest {
 protected:
  IOBook* MakeBook(int start = 0, const char* name = "Book") {
    auto* book = WithStates(AddEntity<IOBook>(name, {0, 0, -1}), 2);
    // The open shape is a separate collider on an inactive child. It lends its size to the book's
    // colliders, and being inactive it does not act as a second one.
    auto* open = world().CreateObject("OpenShape", &book->Owner())->AddComponent<engine::BoxCollider2D>();
    open->SetSize({2, 0.5f});
    open->Owner().SetActive(false);
    book->openTouchCollider = open;
    book->openState = 1;
    book->currentState = start;
    book->templateGuid = "book-guid";
    book->SetISystem(hub);
    return book;
  }
};

// Laid on the floor or a table the book opens; on anything else it stays as it is; picked up it
// closes; taps do nothing. Its three colliders always share the shape of its state.
TEST_F(BookTest, ItOpensOnTheFloorOrATableAndClosesWhenPickedUp) {
  auto* table = AddEntity<Core::Entities::IETableTop>("TableTop", {4, -1, -0.5f});
  table->SetISystem(hub);
  // The shelf is a surface too, but neither the floor nor a table top, so it shows that not every
  // surface opens the book.
  auto* shelf = AddEntity<Core::Entities::IEGroundSurface>("Shelf", {-4, 1, -0.5f});
  shelf->SetISystem(hub);
  struct Case {
    const char* target;
    Core::Entities::IEntity* entity;
    bool opens;
  };
  for (const Case& c : {Case{"floor", ground, true}, Case{"table", table, true}, Case{"shelf", shelf, false}}) {
    SCOPED_TRACE(c.target);
    IOBook* book = MakeBook();
    ASSERT_FALSE(book->IsOpen());
    // The shape is read before the book is laid down, to compare with after it has been picked up
    // again.
    const engine::Vec2 closed = BoxSize(book->TouchCollider());
    EXPECT_EQ(closed, engine::Vec2(1, 1));
    EXPECT_FALSE(book->OnTap({0, 0}, 0));
    EXPECT_EQ(book->CurrentState(), 0);
    // Called on the book with the target as argument: the book reacts to what it was laid on.
    book->OnHandleInteractor(c.entity);
    EXPECT_EQ(book->IsOpen(), c.opens);
    EXPECT_EQ(ActiveState(*book), c.opens ? 1 : 0);
    const engine::Vec2 shape = c.opens ? engine::Vec2(2, 0.5f) : closed;
    // The cast is needed because a braced list in a range loop must have elements of one type, and
    // MainCollider has the more specific one.
    for (engine::Collider2D* collider : {book->TouchCollider(), book->InteracteeCollider(),
                                         static_cast<engine::Collider2D*>(book->MainCollider())})
      EXPECT_EQ(BoxSize(collider), shape);
    book->OnPointerDown({0, 0}, 0);
    EXPECT_FALSE(book->IsOpen()) << "picked up it is closed";
    EXPECT_EQ(BoxSize(book->MainCollider()), closed);
    // Ends the press before the book is destroyed.
    book->OnPointerUp({0, 0}, 0);
    world().Destroy(&book->Owner());
    Step();
  }
}

TEST_F(BookTest, AnOpenBookIsSavedOpenAndComesBackWithItsOpenShape) {
  IOBook* book = MakeBook();
  book->OnHandleInteractor(ground);
  const nlohmann::ordered_json record = book->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "1");
  // Starts closed, so the open state and its shape must both come from the record.
  IOBook* again = MakeBook(0, "Book2");
  again->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  EXPECT_TRUE(again->IsOpen());
  EXPECT_EQ(BoxSize(again->TouchCollider()), engine::Vec2(2, 0.5f));
  // The word is not a state number, so the book stays open and the refusal is logged.
  again->FromJSON(nlohmann::json::parse(R"({"state": "open"})"));
  EXPECT_TRUE(again->IsOpen());
  EXPECT_TRUE(LogHas("Book2: saved state"));
}

class FanTest : public TapToysTest {
 protected:
  // A fan at the origin whose wind area runs 4 units to its right, from y -1 to 1.
  IOFan* MakeFan(int start = 0, const char* name = "Fan") {
    auto* fan = WithStates(AddEntity<IOFan>(name, {0, 0, -1}), 2);
    auto* wind = world().CreateObject("Wind", &fan->Owner())->AddComponent<engine::BoxCollider2D>();
    wind->SetSize({4, 2});
    // The offset puts the middle at x 2.5, so with a width of 4 the area covers x 0.5 to 4.5.
    wind->SetOffset({2.5f, 0});
    fan->windCollider = wind;
    fan->onState = 1;
    // How far the wind carries an object along x: one at 2 ends at 5.
    fan->offsetX = 3;
    fan->currentState = start;
    fan->SetISystem(hub);
    return fan;
  }
};

// Switched on, the fan blows every loose object in its wind area along at once, bottoms on the
// wind's bottom; static ones and those outside stay. Off, it takes its normal shape again.
TEST_F(FanTest, SwitchedOnItBlowsWhatIsLooseInItsWindArea) {
  IOFan* fan = MakeFan();
  EXPECT_FALSE(fan->windCollider->Owner().ActiveSelf()) << "put away while off";
  IOSimple* ball = Loose("Ball", {2, 0.5f, -1});
  IOSimple* cup = Loose("Cup", {3.5f, 0, -1});
  // The lamp lies inside the wind, so only its static flag keeps it there; the far object is loose
  // but lies outside.
  IOSimple* lamp = Loose("Lamp", {2, 0, -1});
  lamp->isStatic = true;
  IOSimple* far = Loose("Far", {8, 0, -1});
  Step();
  struct Expect {
    IOSimple* object;
    float x, bottom;
  };
  // Ball and cup each move 3 to the right and drop to the wind's bottom at -1. Lamp and far keep
  // their x, and as unit boxes centred at y 0 they keep their bottom at -0.5.
  const Expect expected[] = {{ball, 5, -1}, {cup, 6.5f, -1}, {lamp, 2, -0.5f}, {far, 8, -0.5f}};
  EXPECT_TRUE(fan->OnTap({0, 0}, 0));
  ASSERT_TRUE(fan->IsOn());
  Seconds(1.5f);
  for (const Expect& e : expected) {
    SCOPED_TRACE(e.object->Owner().Name());
    EXPECT_NEAR(e.object->Position().x, e.x, 1e-3);
    EXPECT_NEAR(e.object->Bottom(), e.bottom, 1e-3);
  }
  // The depth is the one the ground gives for y -1, where the ball's bottom now is, so it sorts
  // correctly with other things on the floor.
  EXPECT_NEAR(ball->Position().z, ground->GetZOrder(-1), 1e-4);
  // While on, the main collider takes the size of the wind area, so the fan can catch what is
  // dropped there.
  EXPECT_EQ(fan->MainCollider()->Size(), engine::Vec2(4, 2));

  fan->OnTap({0, 0}, 0);
  EXPECT_FALSE(fan->IsOn());
  EXPECT_EQ(fan->MainCollider()->Size(), engine::Vec2(1, 1));
  EXPECT_EQ(fan->MainCollider()->Offset(), engine::Vec2(0, 0));
}

TEST_F(FanTest, WhatIsDroppedIntoTheWindIsBlownAndOffTheFanRefusesIt) {
  IOFan* fan = MakeFan();
  // At y 2 the ball's bottom is 1.5, above the wind's top at 1. Switching on therefore does not
  // blow it, and the later move comes from the drop alone.
  IOSimple* ball = Loose("Ball", {1, 2, -1});
  EXPECT_FALSE(fan->OnHandleInteractee(ball));
  fan->OnTap({0, 0}, 0);
  EXPECT_TRUE(fan->OnHandleInteractee(ball));
  Seconds(1.5f);
  EXPECT_NEAR(ball->Position().x, 4, 1e-3);
  EXPECT_NEAR(ball->Bottom(), -1, 1e-3);
}

// A fan saved on comes back on without blowing what lies in its wind again (it would move on
// every visit); what is dropped into the wind afterwards is blown.
TEST_F(FanTest, AFanSavedOnComesBackOnWithoutBlowingAgain) {
  IOFan* fan = MakeFan();
  fan->templateGuid = "fan-guid";
  fan->OnTap({0, 0}, 0);
  // The record is taken while the fan is on. It is then switched off before the ball arrives, so
  // only the restore could blow the ball.
  const nlohmann::ordered_json record = fan->ToJSON(nullptr);
  EXPECT_EQ(record["state"], "1");
  fan->OnTap({0, 0}, 0);
  IOSimple* ball = Loose("Ball", {2, 0.5f, -1});
  Step();
  fan->FromJSON(nlohmann::json::parse(nlohmann::ordered_json(record).dump()));
  EXPECT_TRUE(fan->IsOn());
  EXPECT_EQ(fan->MainCollider()->Size(), engine::Vec2(4, 2));
  // As long as a real blow gets, so a delayed one would show up too.
  Seconds(1.5f);
  EXPECT_NEAR(ball->Position().x, 2, 1e-3) << "not blown by the restore";
  EXPECT_TRUE(fan->OnHandleInteractee(ball));
  Seconds(1.5f);
  EXPECT_NEAR(ball->Position().x, 5, 1e-3);
  // The fan has two states, so 9 is out of range: it stays on and the value is logged.
  fan->FromJSON(nlohmann::json::parse(R"({"state": "9"})"));
  EXPECT_TRUE(fan->IsOn());
  EXPECT_TRUE(LogHas("Fan: saved state"));
}

}  // namespace
