/*
 * Checks which element or world listener receives each pointer event, by writing them all into one
 * ordered log. Watched elements, ClickOnly components and the three world listeners append to the
 * same events vector, so the expected lists also fix the order between UI and world. Input calls
 * queue up and are handled in order at the next Step, which is why several gestures can share a
 * frame. TopAt asks the UI system directly for the topmost element and needs no Step.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/input/Input.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/InputBlocker.h"
#include "engine/ui/RectMask.h"
#include "engine/ui/UiSystem.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

// Takes clicks only, to show that each kind of event finds its own nearest handler.
class ClickOnly : public engine::Component, public engine::PointerClickHandler {
 public:
  // Borrows the log, so the vector has to outlive the component.
  explicit ClickOnly(std::vector<std::string>* events) : events_(events) {}
  // The prefix sets these entries apart from the "click:" entries of watched elements.
  void OnPointerClick(const engine::PointerEvent&) override { events_->push_back("click-only:" + Owner().Name()); }

 private:
  std::vector<std::string>* events_;
};

class PointerRoutingTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
    // The listeners capture the fixture, so they write to the same log as the UI elements.
    input().WorldPointerDown.Add([this](const engine::PointerEvent&) { events.push_back("world-down"); });
    input().WorldPointerDrag.Add([this](const engine::PointerEvent&) { events.push_back("world-drag"); });
    input().WorldPointerUp.Add([this](const engine::PointerEvent&) { events.push_back("world-up"); });
  }
  // Turns a miss into an empty string, so a table can expect "no element" without a null check.
  std::string TopAt(Vec2 p) {
    engine::Graphic* g = world().System<engine::UiSystem>().Raycast(p);
    return g ? g->Owner().Name() : "";
  }
  engine::Canvas* canvas = nullptr;
};

TEST_F(PointerRoutingTest, UiTakesPressesOverItAndTheWorldGetsTheRest) {
  Watch(MakeImage("Panel", &canvas->Owner(), {0, 0, 200, 200}));
  Tap({100, 100});
  Step();
  // The exit comes although the pointer did not move away: a released pointer no longer hovers
  // over anything.
  EXPECT_THAT(events, ElementsAre("enter:Panel", "down:Panel", "up:Panel", "click:Panel", "exit:Panel"));
  events.clear();
  Tap({300, 100});
  Step();
  EXPECT_THAT(events, ElementsAre("world-down", "world-up"));
}

TEST_F(PointerRoutingTest, AnElementWithoutHandlersStillKeepsThePressFromTheWorld) {
  MakeImage("Backdrop", &canvas->Owner(), {0, 0, 200, 200});
  Press(0, {100, 100});
  Step();
  // Moves far enough to count as a drag, so the test also covers world-drag and not just the
  // press.
  Move(0, {150, 100});
  Release(0, {150, 100});
  Step();
  EXPECT_THAT(events, IsEmpty());
  // The claim on the pointer ends with its release, so the next press starts afresh.
  EXPECT_FALSE(input().PressTakenByUi(0));
}

TEST_F(PointerRoutingTest, TopmostElementTable) {
  SceneObject* back = MakeImage("Back", &canvas->Owner(), {0, 0, 500, 500});
  MakeImage("BackChild", back, {50, 50, 100, 100});
  MakeImage("Front", &canvas->Owner(), {100, 100, 300, 300});  // a later sibling of Back
  // This and the next two images come after Front and cover the same area, so each would win if it
  // were not skipped: one is no raycast target, one has its component disabled and one is on an
  // inactive object.
  SceneObject* quiet = MakeImage("NotATarget", &canvas->Owner(), {0, 0, 500, 500});
  quiet->GetComponent<engine::Image>()->raycastTarget = false;
  SceneObject* off = MakeImage("Disabled", &canvas->Owner(), {0, 0, 500, 500});
  off->GetComponent<engine::Image>()->SetEnabled(false);
  MakeImage("Inactive", &canvas->Owner(), {0, 0, 500, 500})->SetActive(false);
  engine::Canvas* upper = MakeCanvas("Upper", 5);
  MakeImage("OnUpperCanvas", &upper->Owner(), {350, 350, 200, 200});
  // An order of -1 puts this canvas below the first one although it was made later, so its large
  // image shows only where nothing else is hit.
  engine::Canvas* lower = MakeCanvas("Lower", -1);
  MakeImage("OnLowerCanvas", &lower->Owner(), {0, 0, 1000, 1000});

  struct Case {
    Vec2 point;
    const char* expected;
  };
  const Case cases[] = {
      {{10, 10}, "Back"},             // only Back (and the lower canvas) there
      {{60, 60}, "BackChild"},        // a child over its parent
      {{120, 120}, "Front"},          // a later sibling over an earlier one's child
      {{370, 370}, "OnUpperCanvas"},  // a higher sorting order over hierarchy order
      {{700, 700}, "OnLowerCanvas"},  // nothing else there
      {{1500, 700}, ""},
  };
  for (const Case& c : cases) EXPECT_EQ(TopAt(c.point), c.expected) << c.point.x << "," << c.point.y;

  // The list runs from the topmost element down, across canvases. OnUpperCanvas is missing because
  // it starts at (350, 350).
  const auto all = world().System<engine::UiSystem>().RaycastAll({120, 120});
  std::vector<std::string> names;
  for (auto* g : all) names.push_back(g->Owner().Name());
  EXPECT_THAT(names, ElementsAre("Front", "BackChild", "Back", "OnLowerCanvas"));
}

TEST_F(PointerRoutingTest, EachEventGoesToItsNearestHandlerUpTheHierarchy) {
  SceneObject* row = MakeImage("Row", &canvas->Owner(), {0, 0, 400, 100});
  Watch(row);
  SceneObject* icon = MakeImage("Icon", row, {10, 10, 80, 80});
  // The icon takes clicks but no other event, so the search for each kind of event has to run on
  // its own. If one handler were chosen for the whole gesture, the row would lose its press or the
  // icon its click.
  icon->AddComponent<ClickOnly>(&events);
  MakeImage("Label", row, {100, 10, 200, 80});

  Tap({50, 50});  // on the icon: click stops at the icon, the rest bubbles to the row
  Step();
  EXPECT_THAT(events, ElementsAre("enter:Row", "down:Row", "up:Row", "click-only:Icon", "exit:Row"));
  events.clear();
  Tap({150, 50});  // on the label: everything bubbles to the row
  Step();
  EXPECT_THAT(events, ElementsAre("enter:Row", "down:Row", "up:Row", "click:Row", "exit:Row"));
}

TEST_F(PointerRoutingTest, ReleasingElsewhereSendsUpToThePressedHandlerButNoClick) {
  Watch(MakeImage("A", &canvas->Owner(), {0, 0, 100, 100}));
  Watch(MakeImage("B", &canvas->Owner(), {200, 0, 100, 100}));
  Press(0, {50, 50});
  Step();
  // Hover follows the pointer to B, but the drag, the up and the end stay with A, which took the
  // press. No click is sent, since the release is over another handler.
  Move(0, {250, 50});
  Release(0, {250, 50});
  Step();
  EXPECT_THAT(events, ElementsAre("enter:A", "down:A", "exit:A", "enter:B", "begin:A", "drag:A", "up:A", "end:A",
                                  "exit:B"));
}

TEST_F(PointerRoutingTest, DragTakenByAnotherObjectCancelsTheClick) {
  SceneObject* list = MakeImage("List", &canvas->Owner(), {0, 0, 400, 400});
  Watch(list);
  SceneObject* item = MakeImage("Item", list, {0, 0, 400, 100});
  // The nearest click handler is the item, while the nearest drag handler is the list around it.
  item->AddComponent<ClickOnly>(&events);
  Press(0, {50, 50});
  Step();
  Move(0, {50, 80});
  Step();
  Release(0, {50, 80});
  Step();
  // The release is still over the item, so a click would be due; the drag that the list took is
  // what cancels it.
  EXPECT_THAT(events, ElementsAre("enter:List", "down:List", "begin:List", "drag:List", "up:List", "end:List",
                                  "exit:List"));
}

TEST_F(PointerRoutingTest, DraggingAClickableObjectItselfKeepsTheClick) {
  Watch(MakeImage("Card", &canvas->Owner(), {0, 0, 400, 400}));
  Press(0, {50, 50});
  Move(0, {50, 90});
  Release(0, {50, 90});
  Step();
  // One object handles both the drag and the click here, so a release inside it still clicks. The
  // click falls between the up and the end of the drag.
  EXPECT_THAT(events, ElementsAre("enter:Card", "down:Card", "begin:Card", "drag:Card", "up:Card", "click:Card",
                                  "end:Card", "exit:Card"));
}

TEST_F(PointerRoutingTest, BlockedWorldInputLeavesTheUiWorking) {
  Watch(MakeImage("Panel", &canvas->Owner(), {0, 0, 200, 200}));
  input().BlockWorldInput();
  Tap({100, 100});
  // Lands beside the panel, where it would reach the world if that were not blocked.
  Tap({500, 500});
  Step();
  EXPECT_THAT(events, ElementsAre("enter:Panel", "down:Panel", "up:Panel", "click:Panel", "exit:Panel"));
}

TEST_F(PointerRoutingTest, AnActiveInputBlockerSwallowsEverything) {
  Watch(MakeImage("Panel", &canvas->Owner(), {0, 0, 200, 200}));
  SceneObject* loading = world().CreateObject("Loading");
  loading->AddComponent<engine::InputBlocker>();
  Tap({100, 100});
  Tap({500, 500});
  Step();
  EXPECT_THAT(events, IsEmpty());
  // Blocking all input counts as blocking the world's input too.
  EXPECT_TRUE(input().WorldInputBlocked());

  loading->SetActive(false);
  Tap({500, 500});
  Step();
  EXPECT_THAT(events, ElementsAre("world-down", "world-up"));
  // Destroying a blocker that is already inactive must leave the input unblocked.
  world().DestroyNow(loading);
  EXPECT_FALSE(input().AllInputBlocked());
}

TEST_F(PointerRoutingTest, CanvasGroupThatDoesNotBlockRaycastsLetsPressesThrough) {
  Watch(MakeImage("Below", &canvas->Owner(), {0, 0, 200, 200}));
  SceneObject* overlay = MakeImage("Overlay", &canvas->Owner(), {0, 0, 200, 200});
  Watch(overlay);
  SceneObject* inner = MakeImage("Inner", overlay, {0, 0, 50, 50});
  auto* group = overlay->AddComponent<engine::CanvasGroup>();

  EXPECT_EQ(TopAt({20, 20}), "Inner");
  // The setting reaches down to the children, so Inner lets the pointer through along with
  // Overlay.
  group->blocksRaycasts = false;
  EXPECT_EQ(TopAt({20, 20}), "Below");
  // A lower group that ignores its parents can block again.
  auto* innerGroup = inner->AddComponent<engine::CanvasGroup>();
  innerGroup->ignoreParentGroups = true;
  EXPECT_EQ(TopAt({20, 20}), "Inner");
  // The inner group answers for Inner's own 50 x 50 area; the rest of Overlay still lets the
  // pointer through.
  EXPECT_EQ(TopAt({100, 100}), "Below");
  // A disabled group counts for nothing, so Inner falls under Overlay's setting again.
  innerGroup->SetEnabled(false);
  EXPECT_EQ(TopAt({20, 20}), "Below");

  // With nothing under it the press falls through to the world.
  overlay->GetComponent<engine::RectTransform>()->anchoredPosition = {600, 0};
  // Overlay now spans x 600 to 800, so the tap is over both it and Inner, and Below is out of
  // reach.
  Tap({620, 20});
  Step();
  EXPECT_THAT(events, ElementsAre("world-down", "world-up"));
}

TEST_F(PointerRoutingTest, NonInteractableGroupStopsButtonsButStillTakesThePress) {
  SceneObject* panel = MakeImage("Panel", &canvas->Owner(), {0, 0, 400, 400});
  auto* group = panel->AddComponent<engine::CanvasGroup>();
  SceneObject* play = MakeImage("Play", panel, {0, 0, 100, 100});
  auto* button = play->AddComponent<engine::Button>();
  int clicks = 0;
  button->onClick.Add([&] { ++clicks; });

  // Set on the panel, not on the button, so the button has to take its state from a parent.
  group->interactable = false;
  EXPECT_FALSE(button->IsInteractable());
  Tap({50, 50});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_THAT(events, IsEmpty());  // the world did not get it either

  group->interactable = true;
  Tap({50, 50});
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(PointerRoutingTest, RectMaskClipsHitsToItsRectangle) {
  SceneObject* viewport = MakeImage("Viewport", &canvas->Owner(), {0, 0, 200, 200});
  viewport->AddComponent<engine::RectMask>();
  // The row spans y 150 to 250 and the mask ends at 200, so 175 is inside and 225 is cut off
  // although the row itself reaches there.
  MakeImage("Row", viewport, {0, 150, 200, 100});  // half of it sticks out above the viewport
  EXPECT_EQ(TopAt({100, 175}), "Row");
  EXPECT_EQ(TopAt({100, 225}), "");
}

TEST_F(PointerRoutingTest, HoverFollowsThePointerBetweenElements) {
  SceneObject* a = MakeImage("A", &canvas->Owner(), {0, 0, 100, 100});
  Watch(a);
  MakeImage("AChild", a, {0, 0, 50, 50});  // inside A: no exit and enter between them
  Watch(MakeImage("B", &canvas->Owner(), {100, 0, 100, 100}));
  // Set higher than any move below, so that no drag events mix with the hover events.
  input().SetDragThreshold(1000);
  Press(0, {75, 75});
  Move(0, {25, 25});
  Move(0, {150, 50});
  Move(0, {500, 50});
  Release(0, {500, 50});
  Step();
  // The move onto AChild leaves no trace, because its events bubble to A, which is already
  // hovered. The up goes to A from empty space, and the world gets no up for a press the UI took.
  EXPECT_THAT(events, ElementsAre("enter:A", "down:A", "exit:A", "enter:B", "exit:B", "up:A"));
}

TEST_F(PointerRoutingTest, ButtonDestroyingItselfOnClickIsSafe) {
  SceneObject* close = MakeImage("Close", &canvas->Owner(), {0, 0, 100, 100});
  Watch(close);
  auto* button = close->AddComponent<engine::Button>();
  // Destroys the object in the middle of its own click, while the rest of the gesture is still to
  // be handled.
  button->onClick.Add([this, close] { world().DestroyNow(close); });
  Tap({50, 50});
  Step();
  EXPECT_EQ(world().FindByName("Close"), nullptr);
  // No exit follows the click, as there is no longer an object to send it to.
  EXPECT_THAT(events, ElementsAre("enter:Close", "down:Close", "up:Close", "click:Close"));
}

TEST_F(PointerRoutingTest, SeparatePointersKeepSeparateGestures) {
  Watch(MakeImage("Left", &canvas->Owner(), {0, 0, 100, 100}));
  Watch(MakeImage("Right", &canvas->Owner(), {200, 0, 100, 100}));
  // Pointer 0 is on Left, pointer 1 on Right and pointer 2 over the world, with their presses and
  // releases interleaved. Each release has to find the target of its own pointer's press: pointer
  // 1 still clicks Right although pointer 2 went down in between.
  Press(0, {50, 50});
  Press(1, {250, 50});
  Release(0, {50, 50});
  Press(2, {900, 900});
  Release(1, {250, 50});
  Release(2, {900, 900});
  Step();
  EXPECT_THAT(events, ElementsAre("enter:Left", "down:Left", "enter:Right", "down:Right", "up:Left", "click:Left",
                                  "exit:Left", "world-down", "up:Right", "click:Right", "exit:Right", "world-up"));
}

}  // namespace
