/*
 * Drives the hub's input system with simulated fingers and checks which object gets a press, drag,
 * tap or release. Probes under the hub write what they are offered into one shared log, so a test
 * can compare who was asked and in what order. A press goes down the objects under the point until
 * one takes it; that object then owns the pointer's slot until it is released or lets go, and the
 * scrolling object stands in when nobody accepts. Tests call Step after sending events and before
 * reading the slots.
 */
#include "game/core/interaction/IInputSystem.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

#include "support/HubWorld.h"
#include "engine/platform/Preferences.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/objects/common/IOUnlockableWrapper.h"

namespace {

using Core::Entities::IObject;
using Core::Systems::IInputSystem;
using Core::Systems::TouchStatus;

using hub_test::kCentre;
using hub_test::ScreenOf;

// An object that can refuse the pointer and the tap, and logs what it was offered.
class InputProbe : public hub_test::HubProbe {
 public:
  bool takePointer = true;
  bool letGoOnDrag = false;
  bool takeTap = true;
  std::vector<std::string>* log = nullptr;
  // Counts tap offers, refused ones included, since OnTap adds one before it answers.
  int taps = 0;

  // The offer is logged before the answer, so a refusal shows up too. Accepting is left to the
  // base method, because this override does not set draggingPointerId itself.
  IObject* OnPointerDown(engine::Vec2 point, int pointerId) override {
    Note("down");
    return takePointer ? IObject::OnPointerDown(point, pointerId) : nullptr;
  }
  // Replaces the base drag: it stores touchPoint and leaves the position alone. Null answers both
  // a finger that does not hold the probe and a probe told to let go.
  IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override {
    Note("drag");
    if (pointerId != draggingPointerId || letGoOnDrag) return nullptr;
    touchPoint = point;
    return this;
  }
  // Counted only: where a released object goes is not the input's business.
  void OnReleased() override { ++releases; }
  bool OnTap(engine::Vec2, int) override {
    Note("tap");
    ++taps;
    return takeTap;
  }

 private:
  void Note(const char* what) {
    if (log) log->push_back(Owner().Name() + ":" + what);
  }
};

class InputSystemTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    input = hub->iInputSystem();
    scroll = hub->ScrollingListner();
  }

  // Places the probe in world coordinates, also under a parent: at {0, 0, 0} below a shelf at x =
  // 20 it still lies at the screen centre. The log is set before SetISystem binds the probe to the
  // hub.
  InputProbe* AddInputProbe(std::string name, engine::Vec3 position, engine::SceneObject* parent = nullptr) {
    engine::SceneObject* object = world().CreateObject(std::move(name), parent ? parent : &hub->Owner());
    object->transform().SetPosition(position);
    object->AddComponent<engine::BoxCollider2D>();
    auto* probe = object->AddComponent<InputProbe>();
    probe->log = &offers;
    probe->SetISystem(hub);
    return probe;
  }

  IInputSystem* input = nullptr;
  Core::Entities::IOScrollingObject* scroll = nullptr;
  std::vector<std::string> offers;
};

// Smaller z is nearer to the camera, so Front at -5 is asked before Back at 5. Its refusal passes
// the press on, and Back both owns pointer 0 and becomes the selected object.
TEST_F(InputSystemTest, APressIsOfferedNearestFirstAndTheScrollObjectTakesWhatNobodyTook) {
  InputProbe* back = AddInputProbe("Back", {0, 0, 5});
  InputProbe* front = AddInputProbe("Front", {0, 0, -5});
  front->takePointer = false;
  Press(0, kCentre);
  Step();
  EXPECT_EQ(offers, (std::vector<std::string>{"Front:down", "Back:down"}));
  EXPECT_EQ(input->GetPointerEventListener(0), back);
  EXPECT_EQ(hub->SelectedIObject(), back);

  // The object taken up now lies in front.
  back->takePointer = false;
  offers.clear();
  // Back is asked although finger 0 still holds it. Both probes now refuse, so the scrolling
  // object gets pointer 1.
  Press(1, kCentre);
  Step();
  EXPECT_EQ(offers, (std::vector<std::string>{"Back:down", "Front:down"}));
  EXPECT_EQ(input->GetPointerEventListener(1), scroll);
  EXPECT_EQ(input->noOFTouches(), 2);
}

TEST_F(InputSystemTest, OneFingerPerObject) {
  InputProbe* probe = AddInputProbe("P", {0, 0, 0});
  Press(0, kCentre);
  Step();
  Press(1, kCentre);
  Step();
  EXPECT_EQ(input->GetPointerEventListener(0), probe);
  EXPECT_EQ(probe->draggingPointerId, 0);
  // The second finger finds the object taken and goes on to the background.
  EXPECT_EQ(input->GetPointerEventListener(1), scroll);
  Move(1, {kCentre.x + 50, kCentre.y});
  Step();
  EXPECT_EQ(probe->draggingPointerId, 0);
  EXPECT_EQ(input->GetPointerEventListener(0), probe);
}

// Released within 0.25 s with summed squared movement under 10 pixels is a tap.
struct TapCase {
  const char* name;
  // A frame is 1/60 s here: 14 frames are 0.233 s and still a tap, 16 are 0.267 s and too long.
  int heldFrames;
  std::vector<engine::Vec2> moves;  // offsets from the press, one event each
  bool tap;
};
void PrintTo(const TapCase& c, std::ostream* os) { *os << c.name; }

class InputTapRuleTest : public InputSystemTest, public ::testing::WithParamInterface<TapCase> {};

TEST_P(InputTapRuleTest, TheTapRule) {
  const TapCase& c = GetParam();
  InputProbe* probe = AddInputProbe("P", {0, 0, 0});
  Press(0, kCentre);
  // Offsets are measured from the press, so the movement counted is the difference between
  // neighbours. {2, 0} then {0, 0} sums to 4 + 4 = 8 and is a tap; {2, 1} then {0, 0} sums to 5 +
  // 5 = 10 and is not.
  for (engine::Vec2 m : c.moves) Move(0, kCentre + m);
  for (int i = 0; i < c.heldFrames; ++i) Step();
  engine::Vec2 end = c.moves.empty() ? kCentre : kCentre + c.moves.back();
  Release(0, end);
  Step();
  EXPECT_EQ(probe->taps, c.tap ? 1 : 0);
  EXPECT_EQ(input->GetPointerEvent(0).status, TouchStatus::Up);
  EXPECT_EQ(input->GetPointerEventListener(0), nullptr);
}

INSTANTIATE_TEST_SUITE_P(
    Table, InputTapRuleTest,
    ::testing::Values(TapCase{"SameFrame", 0, {}, true}, TapCase{"HeldFourteenFrames", 14, {}, true},
                      TapCase{"HeldSixteenFrames", 16, {}, false}, TapCase{"HeldThreeTenths", 18, {}, false},
                      TapCase{"MovedNine", 1, {{3, 0}}, true}, TapCase{"MovedTen", 1, {{3, 1}}, false},
                      // Back where it began, but the movement is summed step by step.
                      TapCase{"ThereAndBack", 1, {{2, 0}, {0, 0}}, true},
                      TapCase{"ThereAndBackFarther", 1, {{2, 1}, {0, 0}}, false}),
    [](const ::testing::TestParamInfo<TapCase>& info) { return std::string(info.param.name); });

TEST_F(InputSystemTest, ATapIsOfferedUnderThePressPointInOrderUntilOneAccepts) {
  InputProbe* back = AddInputProbe("Back", {0, 0, 5});
  InputProbe* front = AddInputProbe("Front", {0, 0, -5});
  front->takeTap = false;
  Tap(kCentre);
  Step();
  // Back saw no press, since Front took it, yet it is offered the tap once Front refuses. Tap
  // offers therefore do not depend on who owned the pointer.
  EXPECT_EQ(offers, (std::vector<std::string>{"Front:down", "Front:tap", "Back:tap"}));
  EXPECT_EQ(back->taps, 1);

  // The tap goes to the press point, not to where the finger was lifted.
  offers.clear();
  Press(0, ScreenOf({5, 0}));
  Release(0, ScreenOf({0, 0}));
  Step();
  EXPECT_TRUE(offers.empty());
  EXPECT_EQ(front->taps, 1);
}

TEST_F(InputSystemTest, ADragOrReleaseOfAPointerNeverPressedIsIgnored) {
  InputProbe* probe = AddInputProbe("P", {0, 0, 0});
  engine::PointerEvent stray;
  stray.pointerId = 3;
  stray.position = kCentre;
  stray.delta = {1, 1};
  EXPECT_EQ(hub->iInputSystem()->OnDrag(stray), nullptr);
  EXPECT_EQ(hub->iInputSystem()->OnPointerUp(stray), nullptr);
  EXPECT_TRUE(offers.empty());
  EXPECT_EQ(input->LastPointerEvent(), nullptr);
  EXPECT_EQ(input->GetPointerEventData(3), nullptr);

  // A press the hub dropped (while the camera shook) leaves its drag and release unanswered.
  hub->ignoreCamControlAndPopinterEvents = true;
  Press(0, kCentre);
  Step();
  hub->ignoreCamControlAndPopinterEvents = false;
  // The flag is down again by now, so it cannot be what stops these two; they fail for want of a
  // press in slot 0.
  Move(0, {kCentre.x + 1, kCentre.y});
  Release(0, {kCentre.x + 1, kCentre.y});
  Step();
  EXPECT_TRUE(offers.empty());
  EXPECT_EQ(probe->taps, 0);
  EXPECT_EQ(scroll->pointerId, Core::Entities::IEntity::EMPTY);
  EXPECT_EQ(input->noOFTouches(), 0);

  // After a release the slot takes no further drag either.
  Tap(kCentre);
  Step();
  offers.clear();
  EXPECT_EQ(input->OnDrag(input->GetPointerEvent(0).eventData), nullptr);
  EXPECT_TRUE(offers.empty());
}

TEST_F(InputSystemTest, ADragTheOwnerLetsGoIsOfferedToTheObjectsUnderThePoint) {
  InputProbe* probe = AddInputProbe("P", {0, 0, 0});
  Press(0, kCentre);
  Step();
  probe->letGoOnDrag = true;
  offers.clear();
  Move(0, {kCentre.x + 20, kCentre.y});
  Step();
  // The first entry is the owner's own drag, the second the new search under the point, where P is
  // still found 20 pixels on and refuses again. The scrolling object then inherits the pointer.
  EXPECT_EQ(offers, (std::vector<std::string>{"P:drag", "P:drag"}));
  EXPECT_EQ(input->GetPointerEventListener(0), scroll);
  EXPECT_EQ(input->GetPointerEvent(0).status, TouchStatus::Dragged);
}

TEST_F(InputSystemTest, SlotsRecordThePressAndTheLatestDrag) {
  AddInputProbe("P", {0, 0, 0});
  Press(12, kCentre);  // not a touch id: the engine ignores it
  Press(9, kCentre);
  Step();
  // The press was handled in the frame just stepped, so the move lands one frame later. The
  // second, idle frame shows that lastDragFrame keeps the drag's frame and not the current one.
  int pressFrame = static_cast<int>(world().FrameCount());
  Move(9, ScreenOf({1, 2}));
  Step(2);
  const IInputSystem::PointerEvent& slot = input->GetPointerEvent(42);  // clamped to 9
  EXPECT_EQ(&slot, &input->GetPointerEvent(9));
  EXPECT_EQ(slot.startScreenPos, kCentre);
  EXPECT_EQ(slot.currentScreenPos, ScreenOf({1, 2}));
  EXPECT_NEAR(slot.startWorldPos.x, 0, 1e-4);
  EXPECT_NEAR(slot.currentWorldPos.y, 2, 1e-4);
  EXPECT_EQ(slot.startFrame, pressFrame);
  EXPECT_EQ(slot.lastDragFrame, pressFrame + 1);
  // 1080 pixels cover 10 world units, so one unit is 108 pixels and a drag of (1, 2) is (108,
  // 216). The stored distance is the squared length, 11664 + 46656 = 58320.
  EXPECT_FLOAT_EQ(slot.dragDistance, 108 * 108 + 216 * 216);
  EXPECT_EQ(input->LastPointerEvent(), &slot);
  ASSERT_NE(input->GetPointerEventData(9), nullptr);
  EXPECT_EQ(input->GetPointerEventData(8), nullptr);
  engine::Vec2 w = input->GetCurrentWorldPosition(9);
  EXPECT_NEAR(w.x, 1, 1e-4);
  EXPECT_NEAR(w.y, 2, 1e-4);
}

TEST_F(InputSystemTest, PausingReleasesEveryHeldPointer) {
  InputProbe* a = AddInputProbe("A", {0, 0, 0});
  InputProbe* b = AddInputProbe("B", {5, 0, 0});
  Press(0, kCentre);
  Press(1, ScreenOf({5, 0}));
  Step();
  EXPECT_EQ(input->noOFTouches(), 2);
  // The pause takes effect inside the call; no Step is needed before the pointers read as
  // released.
  hub->OnApplicationPause(true);
  EXPECT_EQ(a->draggingPointerId, Core::Entities::IEntity::EMPTY);
  EXPECT_EQ(b->draggingPointerId, Core::Entities::IEntity::EMPTY);
  EXPECT_EQ(input->noOFTouches(), 0);
  // The finger lifted later finds nothing to release.
  Release(0, kCentre);
  Step();
  EXPECT_EQ(a->releases, 1);
}

TEST_F(InputSystemTest, TheApplicationsPauseReachesTheHubOnlyWhileItIsEnabled) {
  InputProbe* a = AddInputProbe("A", {0, 0, 0});
  Press(0, kCentre);
  Step();
  hub->SetEnabled(false);
  world().PauseApplication();
  EXPECT_EQ(a->draggingPointerId, 0) << "a disabled hub does not listen";
  world().ResumeApplication();
  EXPECT_EQ(a->draggingPointerId, 0) << "resuming releases nothing";

  hub->SetEnabled(true);
  world().PauseApplication();
  EXPECT_EQ(a->draggingPointerId, Core::Entities::IEntity::EMPTY);
  EXPECT_EQ(a->releases, 1);
  EXPECT_EQ(input->noOFTouches(), 0);
}

TEST_F(InputSystemTest, ALockedWrapperHidesItsObjectsFromTouches) {
  engine::SceneObject* shelf = world().CreateObject("Shelf", &hub->Owner());
  shelf->transform().SetPosition({20, 0, 0});
  auto* wrapper = shelf->AddComponent<IOUnlockableWrapper>();
  wrapper->IsUnlockable = true;
  // The unlock state is looked up in the preferences under the template guid plus "_unlockable".
  // Writing 1 to that key later opens the shelf without touching the wrapper again.
  wrapper->templateGuid = "shelf-guid";
  InputProbe* inside = AddInputProbe("Inside", {0, 0, 0}, shelf);
  Tap(kCentre);
  Step();
  EXPECT_TRUE(offers.empty());
  EXPECT_EQ(inside->taps, 0);

  world().Prefs().SetInt("shelf-guid_unlockable", 1);
  Tap(kCentre);
  Step();
  EXPECT_EQ(offers, (std::vector<std::string>{"Inside:down", "Inside:tap"}));
}

TEST_F(InputSystemTest, TheHubTakesWorldPointerEventsOnlyWhileEnabled) {
  InputProbe* probe = AddInputProbe("P", {0, 0, 0});
  hub->SetEnabled(false);
  Tap(kCentre);
  Step();
  EXPECT_TRUE(offers.empty());
  hub->SetEnabled(true);
  // The tap sent while the hub was disabled is lost, not queued, so the count ends at 1.
  Tap(kCentre);
  Step();
  EXPECT_EQ(probe->taps, 1);
}

}  // namespace
