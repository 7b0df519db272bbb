/*
 * Drives the UI controls with simulated pointer input and direct calls, and checks their values,
 * their notifications and the rectangles they move. Each fixture's SetUp runs its base first,
 * because the controls are placed under the canvas made there. Tap, Press, Move and Release supply
 * pointer input that the tests follow with Step before reading the result, while setters act at
 * once. Callbacks append to vectors, so a test can check both what was notified and in which
 * order.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace {

using engine::SceneObject;
using engine::Vec2;
using testing::ElementsAre;
using testing::IsEmpty;

// Gives each test a fresh canvas to hang its controls on; the toggle and scroll fixtures build on
// it.
class ControlsTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas();
  }
  engine::Canvas* canvas = nullptr;
};

// --- Slider ----------------------------------------------------------------------------------------

TEST_F(ControlsTest, SliderNotifiesOnlyOnARealChange) {
  SceneObject* o = MakeImage("Volume", &canvas->Owner(), {0, 0, 1000, 40});
  auto* slider = o->AddComponent<engine::Slider>();
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

  // Lambdas without captures convert to plain function pointers, so each row can carry its own
  // action.
  struct Action {
    const char* label;
    void (*act)(engine::Slider&);
    float expectedValue;
    bool notifies;
  };
  // The rows share one slider, so each starts from the value and limits left by the row before.
  // For example, 6.6 becomes 7 because whole numbers are on and the maximum is already 10;
  // lowering the maximum to 5 then brings 7 down to 5 and notifies. The order of the rows is
  // therefore part of the test.
  const Action steps[] = {
      {"same value", [](engine::Slider& s) { s.SetValue(0); }, 0, false},
      {"inside range", [](engine::Slider& s) { s.SetValue(0.25f); }, 0.25f, true},
      {"above max clamps", [](engine::Slider& s) { s.SetValue(7); }, 1, true},
      {"above max again", [](engine::Slider& s) { s.SetValue(9); }, 1, false},
      {"without notify", [](engine::Slider& s) { s.SetValueWithoutNotify(0.4f); }, 0.4f, false},
      {"whole numbers rounds down", [](engine::Slider& s) { s.SetWholeNumbers(true); }, 0, true},
      {"rounds to the same", [](engine::Slider& s) { s.SetValue(0.4f); }, 0, false},
      {"new max keeps the value", [](engine::Slider& s) { s.SetMaxValue(10); }, 0, false},
      {"rounds up", [](engine::Slider& s) { s.SetValue(6.6f); }, 7, true},
      {"lower max clamps", [](engine::Slider& s) { s.SetMaxValue(5); }, 5, true},
      {"non-finite ignored", [](engine::Slider& s) { s.SetValue(std::numeric_limits<float>::quiet_NaN()); }, 5, false},
  };
  for (const Action& step : steps) {
    // Comparing sizes around the action catches a double notification as well as a missing one.
    const size_t before = seen.size();
    step.act(*slider);
    EXPECT_FLOAT_EQ(slider->Value(), step.expectedValue) << step.label;
    EXPECT_EQ(seen.size(), before + (step.notifies ? 1 : 0)) << step.label;
    // The size check above does not stop the test when it fails, so this guards back() against an
    // empty vector.
    if (step.notifies && !seen.empty()) {
      EXPECT_FLOAT_EQ(seen.back(), step.expectedValue) << step.label;
    }
  }
}

TEST_F(ControlsTest, SliderFollowsThePointerAndMovesItsFillAndHandle) {
  SceneObject* o = MakeImage("Volume", &canvas->Owner(), {0, 0, 1000, 40});
  auto* slider = o->AddComponent<engine::Slider>();
  engine::RectTransform* fill = MakeRect("Fill", o, {});
  engine::RectTransform* handle = MakeRect("Handle", o, {});
  slider->fillRect = fill;
  slider->handleRect = handle;
  std::vector<float> seen;
  slider->onValueChanged.Add([&](float v) { seen.push_back(v); });

  // The slider is 1000 wide and runs from 0 to 1, so x = 750 means 0.75. The press alone sets the
  // value, before any drag.
  Press(0, {750, 20});
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 0.75f);
  Move(0, {250, 20});
  Move(0, {-300, 20});  // beyond the start: clamped
  Release(0, {-300, 20});
  Step();
  // Both moves fall in one frame, yet each is notified. The release at the clamped position adds
  // nothing, as the value is already 0.
  EXPECT_THAT(seen, ElementsAre(0.75f, 0.25f, 0.0f));

  slider->SetValue(0.4f);
  // The fill stretches from the start of the slider to the value, here 0 to 0.4, while both handle
  // anchors sit on the value itself.
  EXPECT_FLOAT_EQ(fill->anchorMax.x, 0.4f);
  EXPECT_FLOAT_EQ(fill->anchorMin.x, 0);
  EXPECT_FLOAT_EQ(handle->anchorMin.x, 0.4f);
  EXPECT_FLOAT_EQ(handle->anchorMax.x, 0.4f);

  slider->direction = engine::SliderDirection::TopToBottom;
  // With y growing upwards, a fill that starts at the top and covers 0.1 lies between 0.9 and 1,
  // so here it is the lower anchor that moves.
  slider->SetValue(0.1f);
  EXPECT_FLOAT_EQ(fill->anchorMin.y, 0.9f);
  EXPECT_FLOAT_EQ(fill->anchorMax.y, 1);
}

TEST_F(ControlsTest, NonInteractableSliderIgnoresThePointer) {
  SceneObject* o = MakeImage("Volume", &canvas->Owner(), {0, 0, 1000, 40});
  auto* slider = o->AddComponent<engine::Slider>();
  slider->interactable = false;
  // An interactable slider would go to 0.9 here.
  Tap({900, 20});
  Step();
  EXPECT_FLOAT_EQ(slider->Value(), 0);
}

// --- Toggle and ToggleGroup ------------------------------------------------------------------------

class ToggleGroupTest : public ControlsTest {
 protected:
  // Puts three 100 x 100 tabs side by side under one group. The callbacks are added before the
  // Step, so the change the group makes while settling is recorded too.
  void Build(bool allowSwitchOff) {
    SceneObject* panel = &MakeRect("Tabs", &canvas->Owner(), {0, 0, 300, 100})->Owner();
    group = panel->AddComponent<engine::ToggleGroup>();
    group->allowSwitchOff = allowSwitchOff;
    for (int i = 0; i < 3; ++i) {
      const std::string name = "Tab" + std::to_string(i);
      SceneObject* o = MakeImage(name, panel, {100.0f * static_cast<float>(i), 0, 100, 100});
      auto* t = o->AddComponent<engine::Toggle>();
      t->graphic = MakeImage(name + "Check", o, {0, 0, 10, 10})->GetComponent<engine::Image>();
      t->SetGroup(group);
      // The name is captured by value because the callback outlives this pass of the loop.
      t->onValueChanged.Add([this, name](bool on) { changes.push_back(name + (on ? " on" : " off")); });
      toggles.push_back(t);
    }
    Step();  // the group settles in its first frame
  }
  // Taps the middle of a tab: tab 2 spans x 200 to 300, so the tap lands at x = 250.
  void Click(int i) {
    Tap({100.0f * static_cast<float>(i) + 50, 50});
    Step();
  }
  std::vector<bool> States() const {
    std::vector<bool> s;
    for (auto* t : toggles) s.push_back(t->IsOn());
    return s;
  }
  engine::ToggleGroup* group = nullptr;
  std::vector<engine::Toggle*> toggles;
  // Shared by all three toggles, so it shows the order of changes between them.
  std::vector<std::string> changes;
};

TEST_F(ToggleGroupTest, GroupKeepsExactlyOneOn) {
  // No toggle was switched on in Build. A group that must have one on picks the first, and that
  // choice is notified like any other change.
  Build(false);
  EXPECT_THAT(States(), ElementsAre(true, false, false));
  EXPECT_THAT(changes, ElementsAre("Tab0 on"));
  changes.clear();

  Click(2);
  EXPECT_THAT(States(), ElementsAre(false, false, true));
  // The toggle that gives way reports off before the new one reports on.
  EXPECT_THAT(changes, ElementsAre("Tab0 off", "Tab2 on"));
  changes.clear();

  Click(2);  // the last one on cannot be switched off
  EXPECT_THAT(States(), ElementsAre(false, false, true));
  EXPECT_THAT(changes, IsEmpty());

  // Setting a toggle from code follows the same group rule as a click.
  toggles[1]->SetIsOn(true);
  EXPECT_THAT(States(), ElementsAre(false, true, false));
  EXPECT_THAT(changes, ElementsAre("Tab2 off", "Tab1 on"));

  // Only the toggle that is on shows its check mark.
  EXPECT_FALSE(toggles[0]->graphic->Enabled());
  EXPECT_TRUE(toggles[1]->graphic->Enabled());
}

TEST_F(ToggleGroupTest, GroupAllowingSwitchOffCanBeEmpty) {
  Build(true);
  // With switching off allowed, the group does not pick a toggle when it settles.
  EXPECT_THAT(States(), ElementsAre(false, false, false));
  Click(1);
  Click(1);
  EXPECT_THAT(States(), ElementsAre(false, false, false));
  EXPECT_THAT(changes, ElementsAre("Tab1 on", "Tab1 off"));
  // Being allowed to be empty does not loosen the other half of the rule: switching toggle 2 on
  // still turns toggle 0 off.
  toggles[0]->SetIsOn(true);
  toggles[2]->SetIsOn(true);
  EXPECT_THAT(group->ActiveToggles(), ElementsAre(toggles[2]));
  group->SetAllTogglesOff();
  EXPECT_FALSE(group->AnyTogglesOn());
}

TEST_F(ToggleGroupTest, ToggleLeavingTheGroupIsIndependent) {
  Build(false);
  // Out of the group, toggle 1 can go on while toggle 0 stays on, so two are on at once.
  toggles[1]->SetGroup(nullptr);
  toggles[1]->SetIsOn(true);
  EXPECT_THAT(States(), ElementsAre(true, true, false));
  toggles[0]->Owner().SetActive(false);  // a disabled toggle leaves its group
  EXPECT_THAT(group->Toggles(), ElementsAre(toggles[2]));
}

// --- InputField ------------------------------------------------------------------------------------

TEST_F(ControlsTest, InputFieldLimitsCharactersAndEndsTheEditOnAPressElsewhere) {
  SceneObject* o = MakeImage("Name", &canvas->Owner(), {0, 0, 400, 60});
  auto* field = o->AddComponent<engine::InputField>();
  auto* label = MakeRect("Label", o, {0, 0, 400, 60})->Owner().AddComponent<engine::Text>();
  auto* hint = MakeImage("Hint", o, {0, 0, 400, 60})->GetComponent<engine::Image>();
  field->textComponent = label;
  field->placeholder = hint;
  // The limit counts characters, not bytes. "Zoë" is three characters but four bytes in UTF-8, so
  // a count of bytes would leave no room for the "a" below.
  field->SetCharacterLimit(4);
  std::vector<std::string> changed, ended;
  field->onValueChanged.Add([&](const std::string& s) { changed.push_back(s); });
  field->onEndEdit.Add([&](const std::string& s) { ended.push_back(s); });

  Tap({100, 30});
  Step();
  // A fatal check, since the rest of the test edits the focused field.
  ASSERT_TRUE(field->IsFocused());
  field->TypeText("Zoë");
  field->TypeText("ab");  // only one more character fits
  field->TypeText("c");   // nothing changes
  EXPECT_EQ(field->Value(), "Zoëa");
  EXPECT_EQ(label->text, "Zoëa");
  EXPECT_FALSE(hint->Enabled());
  field->Backspace();  // removes the whole last character
  field->Backspace();
  EXPECT_EQ(field->Value(), "Zo");
  // Five edits give four entries, because typing "c" into the full field changed nothing and so
  // was not notified.
  EXPECT_THAT(changed, ElementsAre("Zoë", "Zoëa", "Zoë", "Zo"));

  Tap({1000, 1000});  // a press outside the field
  Step();
  EXPECT_FALSE(field->IsFocused());
  // The edit ends once, with the final text, even though the press landed on no other element.
  EXPECT_THAT(ended, ElementsAre("Zo"));
}

TEST_F(ControlsTest, InputFieldTextHelpersCountCodePoints) {
  // The é takes two bytes in UTF-8, so the string has six bytes but five characters.
  EXPECT_EQ(engine::InputField::CountCharacters("héllo"), 5);
  EXPECT_EQ(engine::InputField::Truncate("héllo", 2), "hé");
  // A limit of 0 means no limit, not an empty result.
  EXPECT_EQ(engine::InputField::Truncate("héllo", 0), "héllo");
  EXPECT_EQ(engine::InputField::Truncate("ab", 5), "ab");
}

TEST_F(ControlsTest, ReadOnlyInputFieldRefusesTyping) {
  SceneObject* o = MakeImage("Name", &canvas->Owner(), {0, 0, 400, 60});
  auto* field = o->AddComponent<engine::InputField>();
  field->readOnly = true;
  // The refusal shows in three ways: the false return, the unchanged value and the log line naming
  // the object.
  EXPECT_FALSE(field->TypeText("x"));
  EXPECT_EQ(field->Value(), "");
  EXPECT_TRUE(LogHas("InputField Name: cannot be edited"));
}

// --- Image and Text --------------------------------------------------------------------------------

// --- Button ------------------------------------------------------------------------------------------

// Keeps what every message it handles brought.
class MessageLog : public engine::Component {
 public:
  // Owns copies of the strings, since a string_view may not outlive the call. The object is kept
  // as a bare pointer and compared by identity.
  struct Seen {
    std::string name, text;
    engine::Object* object;
  };
  std::vector<Seen> seen;
  // Accepts each message whatever its name, so a test can check the name it was sent under.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override {
    seen.push_back({std::string(name), arg.text, arg.object});
    return true;
  }
};

TEST_F(ControlsTest, ClickMessagesBringTheirArgumentAndTheClickedButtonsObject) {
  SceneObject* receiver = world().CreateObject("Receiver");
  auto* log = receiver->AddComponent<MessageLog>();
  SceneObject* tabs[] = {MakeImage("Shirt", &canvas->Owner(), {0, 0, 100, 40}),
                         MakeImage("Hat", &canvas->Owner(), {0, 50, 100, 40})};
  for (SceneObject* tab : tabs) {
    auto* button = tab->AddComponent<engine::Button>();
    // Both buttons send the same name and text to the same receiver, so the object in the argument
    // is all that tells them apart.
    button->clickMessages.push_back({engine::Ref<SceneObject>(receiver), "OnCategorySelected", "2"});
  }
  // Click() sends the messages directly, with no pointer input and no Step. The second tab goes
  // first, so a fixed or stale object would show up in the entries.
  ASSERT_TRUE(tabs[1]->GetComponent<engine::Button>()->Click());
  ASSERT_TRUE(tabs[0]->GetComponent<engine::Button>()->Click());
  ASSERT_EQ(log->seen.size(), 2u);
  EXPECT_EQ(log->seen[0].object, tabs[1]);
  EXPECT_EQ(log->seen[1].object, tabs[0]);
  EXPECT_EQ(log->seen[1].name, "OnCategorySelected");
  EXPECT_EQ(log->seen[1].text, "2");
}

TEST_F(ControlsTest, ImageFillCoverageTable) {
  SceneObject* o = MakeImage("Bar", &canvas->Owner(), {0, 0, 100, 100});
  auto* image = o->GetComponent<engine::Image>();
  image->type = engine::ImageType::Filled;
  // Points are normalized to the image: (0, 0) is the lower left corner and (1, 1) the upper
  // right.
  struct Case {
    engine::FillMethod method;
    int origin;
    bool clockwise;
    float amount;
    Vec2 point;
    bool covered;
  };
  using FM = engine::FillMethod;
  // A linear fill compares one coordinate with the amount. Horizontal from origin 0 at 0.3 covers
  // x up to 0.3, so 0.2 is in and 0.4 is out; from origin 1 it covers x from 0.7, so 0.8 is in.
  // Vertical from origin 1 at 0.5 covers the upper half, which leaves out y = 0.4.
  const Case cases[] = {
      {FM::Horizontal, 0, true, 0.3f, {0.2f, 0.5f}, true},
      {FM::Horizontal, 0, true, 0.3f, {0.4f, 0.5f}, false},
      {FM::Horizontal, 1, true, 0.3f, {0.8f, 0.5f}, true},
      {FM::Vertical, 1, true, 0.5f, {0.5f, 0.4f}, false},
      {FM::Radial360, 2, true, 0.25f, {0.75f, 0.75f}, true},   // from the top, clockwise: upper right quarter
      {FM::Radial360, 2, true, 0.25f, {0.25f, 0.75f}, false},
      {FM::Radial360, 2, false, 0.25f, {0.25f, 0.75f}, true},  // counter-clockwise: upper left quarter
      {FM::Radial360, 0, true, 0.5f, {0.25f, 0.5f}, true},     // from the bottom, clockwise: left half
      {FM::Radial360, 0, true, 0.5f, {0.75f, 0.5f}, false},
      {FM::Radial180, 0, true, 0.5f, {0.25f, 0.25f}, true},    // about the bottom middle, from the left
      {FM::Radial180, 0, true, 0.5f, {0.75f, 0.25f}, false},
      {FM::Radial90, 0, true, 0.5f, {0.2f, 0.8f}, true},       // about the lower left, from the top
      {FM::Radial90, 0, true, 0.5f, {0.8f, 0.2f}, false},
      {FM::Radial90, 0, true, 0, {0.2f, 0.8f}, false},
      {FM::Radial90, 0, true, 1, {0.8f, 0.2f}, true},
  };
  // One image serves all the cases, so each pass sets every field that a case varies. For Radial90
  // at 0.5 the fill sweeps 45 degrees down from the vertical: (0.2, 0.8) lies about 14 degrees
  // from it and is covered, (0.8, 0.2) about 76 degrees and is not.
  for (const Case& c : cases) {
    image->fillMethod = c.method;
    image->fillOrigin = c.origin;
    image->fillClockwise = c.clockwise;
    image->SetFillAmount(c.amount);
    EXPECT_EQ(image->CoversNormalized(c.point), c.covered)
        << static_cast<int>(c.method) << " origin " << c.origin << " amount " << c.amount << " at " << c.point.x
        << "," << c.point.y;
  }
  // Amounts outside 0 to 1 are clamped, not refused.
  image->SetFillAmount(3);
  EXPECT_FLOAT_EQ(image->FillAmount(), 1);
  image->SetFillAmount(-1);
  EXPECT_FLOAT_EQ(image->FillAmount(), 0);
}

TEST_F(ControlsTest, TextStripsKnownMarkupAndMeasuresWhatIsShown) {
  auto* text = MakeRect("Label", &canvas->Owner(), {0, 0, 1000, 1000})->Owner().AddComponent<engine::Text>();
  // The "<3" at the end is not a known tag, so it has to survive the stripping.
  text->text = "<b>Unlocked</b> At \n<color=#ff0000>Level</color> <3";
  EXPECT_EQ(text->ShownText(), "Unlocked At \nLevel <3");
  text->fontSize = 20;
  const engine::Vec2 marked = text->PreferredSize();
  // The bold tag stays in both versions, so the colour tag is the one difference between the two
  // measurements.
  text->text = "<b>Unlocked</b> At \nLevel <3";
  EXPECT_EQ(text->PreferredSize(), marked);  // the colour tag takes no room
  // Keeps the space at the end, as the first line had it, so the widths can match exactly. One
  // line must then be well under the height of two.
  text->text = "<b>Unlocked</b> At ";
  EXPECT_FLOAT_EQ(text->PreferredWidth(), marked.x);  // the first line is the wider
  EXPECT_LT(text->PreferredHeight(), marked.y * 0.6f);
  // With rich text off the tags are shown as ordinary characters.
  text->richText = false;
  EXPECT_EQ(text->ShownText(), text->text);
  text->text = "";
  EXPECT_EQ(text->PreferredSize(), (Vec2{0, 0}));
}

// --- ScrollRect ------------------------------------------------------------------------------------

class ScrollRectTest : public ControlsTest {
 protected:
  void SetUp() override {
    ControlsTest::SetUp();
    SceneObject* view = MakeImage("View", &canvas->Owner(), {100, 100, 400, 400});
    scroll = view->AddComponent<engine::ScrollRect>();
    scroll->horizontal = false;
    // The anchors stretch the content across the view's top edge, and a width delta of 0 gives it
    // the view's 400. At 1600 high in a 400 high view it can scroll by 1200: anchoredPosition.y is
    // 0 at the top and 1200 at the bottom.
    content = MakeRect("Content", view, {});
    // A list four views high, pinned to the top of the view.
    content->anchorMin = {0, 1};
    content->anchorMax = {1, 1};
    content->pivot = {0.5f, 1};
    content->sizeDelta = {0, 1600};
    scroll->content = content;
    // The top row of the list: 1500 to 1600 within the content, which is y 400 to 500 on screen
    // before any scrolling.
    SceneObject* first = MakeImage("First", &content->Owner(), {0, 1500, 400, 100});
    auto* button = first->AddComponent<engine::Button>();
    button->onClick.Add([this] { ++clicks; });
  }
  engine::ScrollRect* scroll = nullptr;
  engine::RectTransform* content = nullptr;
  int clicks = 0;
};

TEST_F(ScrollRectTest, StartsAtTheTopAndClampsAtTheEnds) {
  EXPECT_FLOAT_EQ(scroll->VerticalNormalizedPosition(), 1);
  Press(0, {300, 450});
  Move(0, {300, 400});  // dragging down at the top: clamped
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 0);

  // The content moves by 750 - 400, not 750 - 450: the 50 dragged against the top end was lost and
  // is not owed back.
  Move(0, {300, 750});  // up by 350 (the first 10 px are the drag threshold's, still applied)
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 350);
  EXPECT_NEAR(scroll->VerticalNormalizedPosition(), 1 - 350.0f / 1200, 1e-5);
  Release(0, {300, 750});
  Step();

  scroll->SetVerticalNormalizedPosition(0);
  EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3);
  // Reaching an end also clears the speed, so the list does not keep pushing against it.
  scroll->SetVelocity({0, 5000});  // pushing past the bottom end
  Step();
  EXPECT_NEAR(content->anchoredPosition.y, 1200, 1e-3);
  EXPECT_FLOAT_EQ(scroll->Velocity().y, 0);
}

TEST_F(ScrollRectTest, ScrollingFromAButtonDoesNotClickIt) {
  // Without inertia the content stays exactly where the drag left it, so the 50 below can be
  // checked.
  scroll->inertia = false;
  Press(0, {300, 450});
  Step();
  Move(0, {300, 500});
  Step();
  Release(0, {300, 500});
  Step();
  EXPECT_EQ(clicks, 0);
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, 50);
  // The list has moved up by 50, so the button now spans y 450 to 550 and this tap hits it. It
  // shows that the button does work when it is not dragged.
  Tap({300, 500});
  Step();
  EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollRectTest, InertiaCarriesOnAfterTheReleaseAndDies) {
  std::vector<Vec2> positions;
  scroll->onValueChanged.Add([&](Vec2 p) { positions.push_back(p); });
  Press(0, {300, 200});
  Step();
  // One move of 20 per frame gives the list a steady speed to carry on with after the release.
  for (int i = 1; i <= 5; ++i) {
    Move(0, {300, 200 + 20.0f * static_cast<float>(i)});
    Step();
  }
  Release(0, {300, 300});
  Step();
  const float atRelease = content->anchoredPosition.y;
  EXPECT_GT(scroll->Velocity().y, 0);
  Step(10);
  EXPECT_GT(content->anchoredPosition.y, atRelease);
  Step(600);
  // The speed has to reach exactly zero, not just become small, so that the list truly comes to
  // rest.
  EXPECT_EQ(scroll->Velocity(), (Vec2{0, 0}));
  const float rest = content->anchoredPosition.y;
  Step();
  EXPECT_FLOAT_EQ(content->anchoredPosition.y, rest);
  EXPECT_FALSE(positions.empty());
}

}  // namespace
