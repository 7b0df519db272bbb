/*
 * Loads a menu scene from a content bundle and clicks its objects by path through engine::ClickUi.
 * SetUp loads the bundle, then the scene, and keeps the receiver component that comes with the
 * scene. A click on an object with a rectangle is queued as pointer input, so its effect shows
 * after the next Step; a click on an object without one takes effect inside the call. The tests
 * read the outcome from the receiver, the state of the controls and the log.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/ClickUi.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "tests/engine/ui/UiTestSupport.h"

namespace testing_support {

// Notes the messages sent to it by name, and takes clicks when it is clicked directly.
class UiTestReceiver : public engine::Component, public engine::PointerClickHandler {
 public:
  // Returning false reports the message as unhandled, which the "Unknown" check below relies on. A
  // "Play" message with the text "level1" is kept as "Play(level1)".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override {
    if (name != "Play") return false;
    received.push_back(std::string(name) + "(" + arg.text + ")");
    return true;
  }
  void OnPointerClick(const engine::PointerEvent&) override { ++clicks; }
  std::vector<std::string> received;
  int clicks = 0;
};
ENGINE_REGISTER_TYPE(UiTestReceiver, "UiTestReceiver");

}  // namespace testing_support

namespace {

using testing::ElementsAre;
using testing_support::UiTestReceiver;

class ClickUiTest : public testing_support::UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    // A fatal failure here ends SetUp and skips the test body, so no test goes on to use a null
    // receiver.
    ASSERT_NE(world().GetContent().LoadBundle("bundles/ui"), nullptr);
    ASSERT_NE(LoadScene("UIMenu"), nullptr);
    receiver = world().FindByName("Receiver")->GetComponent<UiTestReceiver>();
  }
  UiTestReceiver* receiver = nullptr;
};

TEST_F(ClickUiTest, ContentBuildsTheUi) {
  auto* canvas = world().FindByName("Canvas")->GetComponent<engine::Canvas>();
  EXPECT_FLOAT_EQ(canvas->ScaleFactor(), 2);
  EXPECT_EQ(canvas->sortingOrder, 2);
  auto* play = world().FindByPath("Canvas/Panel/Play");
  ASSERT_NE(play, nullptr);
  // Centred 100 units above the middle of a 960 x 540 canvas, drawn twice as large.
  const engine::Rect r = play->GetComponent<engine::RectTransform>()->ScreenRect();
  // The centre is at (480, 270 + 100) in canvas units, which scale 2 turns into (960, 740) on
  // screen. Taking off half of 600 x 160 gives the corner (660, 660).
  EXPECT_FLOAT_EQ(r.x, 660);
  EXPECT_FLOAT_EQ(r.y, 660);
  EXPECT_FLOAT_EQ(r.width, 600);
  EXPECT_FLOAT_EQ(r.height, 160);
  EXPECT_FLOAT_EQ(play->GetComponent<engine::Image>()->FillAmount(), 0.5f);
  EXPECT_FLOAT_EQ(play->GetComponent<engine::Image>()->EffectiveColor().a, 0.5f);
  EXPECT_EQ(world().FindByPath("Canvas/Panel/Play/Label")->GetComponent<engine::Text>()->ShownText(), "Play");

  auto* slider = world().FindByPath("Canvas/Panel/Volume")->GetComponent<engine::Slider>();
  EXPECT_FLOAT_EQ(slider->Value(), 10);  // 14 from the content, brought into the range
  EXPECT_FLOAT_EQ(world().FindByPath("Canvas/Panel/Volume/Handle")->GetComponent<engine::RectTransform>()->anchorMin.x,
                  1);
  auto* sound = world().FindByPath("Canvas/Panel/Sound");
  EXPECT_TRUE(sound->GetComponent<engine::Toggle>()->IsOn());
  EXPECT_FLOAT_EQ(sound->GetComponent<engine::RawImage>()->uvRect.x, 0.5f);
}

TEST_F(ClickUiTest, ClicksAButtonByPathThroughThePointer) {
  ASSERT_TRUE(engine::ClickUi(world(), "Canvas/Panel/Play"));
  EXPECT_TRUE(receiver->received.empty());  // the press and release arrive in the next frame
  Step();
  EXPECT_THAT(receiver->received, ElementsAre("Play(level1)"));
  // The same button also sends a message the receiver refuses, and that refusal does not stop
  // "Play" from arriving.
  EXPECT_TRUE(LogHas("nothing on Receiver handles click message \"Unknown\""));

  // The content starts this toggle on, so one click must leave it off.
  ASSERT_TRUE(engine::ClickUi(world(), "Canvas/Panel/Sound"));
  Step();
  EXPECT_FALSE(world().FindByPath("Canvas/Panel/Sound")->GetComponent<engine::Toggle>()->IsOn());
}

TEST_F(ClickUiTest, ReportsWhatCannotBeClicked) {
  EXPECT_FALSE(engine::ClickUi(world(), "Canvas/Panel/Missing"));
  EXPECT_TRUE(LogHas("ClickUi: no object at \"Canvas/Panel/Missing\""));
  EXPECT_FALSE(engine::ClickUi(world(), "Canvas/Panel/Locked"));
  EXPECT_TRUE(LogHas("\"Canvas/Panel/Locked\" is not interactable"));
  EXPECT_FALSE(engine::ClickUi(world(), "Canvas/Cover"));
  EXPECT_TRUE(LogHas("\"Canvas/Cover\" is inactive"));
  // Receiver exists, so this shows that a path whose last part is not found fails as a whole.
  EXPECT_FALSE(engine::ClickUi(world(), "Receiver/Nope"));

  world().FindByPath("Canvas/Panel")->GetComponent<engine::CanvasGroup>()->interactable = false;
  EXPECT_FALSE(engine::ClickUi(world(), "Canvas/Panel/Play"));

  // Restored first, so that the cover is the one reason left for the next refusal.
  world().FindByPath("Canvas/Panel")->GetComponent<engine::CanvasGroup>()->interactable = true;
  world().FindScene("UIMenu")->FindPath("Canvas/Cover")->SetActive(true);
  EXPECT_FALSE(engine::ClickUi(world(), "Canvas/Panel/Play"));
  EXPECT_TRUE(LogHas("\"Canvas/Panel/Play\" is covered by \"Canvas/Cover\""));
  // Gives a wrongly queued press the frame it would need to arrive.
  Step();
  EXPECT_TRUE(receiver->received.empty());
}

TEST_F(ClickUiTest, ObjectWithoutARectIsClickedDirectly) {
  auto* tool = world().FindByName("Tool")->GetComponent<UiTestReceiver>();
  // No Step follows: the handler has already run when ClickUi returns.
  EXPECT_TRUE(engine::ClickUi(world(), "Tool"));
  EXPECT_EQ(tool->clicks, 1);
}

}  // namespace
