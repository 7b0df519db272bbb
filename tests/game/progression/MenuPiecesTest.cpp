/*
 * Drives small menu components in a simulated world and checks what the player would notice: which
 * page opens and when, how a button's scale moves, how a panel is sized, and what is shown or
 * selected. The link tests share one path: read the count of opened pages, trigger the link,
 * expect the parental gate, type a birth year, then compare the count and the last address.
 * Animations advance as a test steps frames or seconds, so the order of stepping and checking
 * matters.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/progression/BuyConfirmationDialog.h"
#include "game/progression/DynamicURLHandler.h"
#include "game/progression/IconLoader.h"
#include "game/progression/ImageExtension.h"
#include "game/progression/SetCanvas.h"
#include "game/progression/TovikGlobeUrl.h"
#include "game/progression/legacy/FablewickCreator.h"
#include "engine/ui/Button.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

class MenuPiecesTest : public testing_support::PluginWorldTest {};

// The store links of the menus open their pages only once the parental gate passes.
TEST_F(MenuPiecesTest, StoreLinksOpenOnlyBehindTheGate) {
  auto* links = world().CreateObject("Links")->AddComponent<DynamicURLHandler>();
  links->urlList = {{"a", "https://play.google.com/store/apps/details?id=one", ""},
                    {"b", "https://play.google.com/store/apps/details?id=two", ""}};
  engine::SceneObject* globeObject = world().CreateObject("Globe");
  globeObject->SetActive(false);
  auto* globeButton = globeObject->AddComponent<engine::Button>();
  globeObject->AddComponent<TovikGlobeUrl>();
  globeObject->SetActive(true);
  auto* icon = world().CreateObject("Icon")->AddComponent<IconLoader>();
  icon->url_For_GP = "https://play.google.com/store/apps/details?id=three";
  struct Case {
    const char* name;
    std::function<void()> open;
    std::string page;
  };
  // OpenURL counts links from 1, so OpenURL(2) must open urlList[1]. The icon's address already
  // carries "?id=three", so its referrer is joined with '&'; inside the referrer '=' and '&' are
  // written %3D and %26, which keeps the whole text one parameter.
  const Case cases[] = {
      {"numbered link", [&] { links->OpenURL(2); }, links->urlList[1].gp_url},
      {"globe", [&] { globeButton->Click(); }, std::string(TovikGlobeUrl::STORE_PAGE) + TovikGlobeUrl::REFERRER},
      {"icon", [&] { icon->OnButtonClick(); },
       icon->url_For_GP + "&referrer=utm_source%3Dtovikworld%26utm_campaign%3Dmoreapps"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The count is taken afresh for each case, so pages opened by earlier cases don't matter.
    const int before = native().OpenedCount();
    c.open();
    ASSERT_NE(Gate(), nullptr);
    EXPECT_EQ(native().OpenedCount(), before);
    TypeYear(ThisYear() - 40);
    EXPECT_EQ(native().OpenedCount(), before + 1);
    EXPECT_EQ(native().LastOpened(), c.page);
  }
  // The list holds two links, so 3 lies just past its end and 0 just before its start. Neither may
  // raise the gate.
  links->OpenURL(3);
  links->OpenURL(0);
  EXPECT_TRUE(LogHas("There is no link number 3; nothing opens"));
  EXPECT_EQ(Gate(), nullptr);
}

// The test link punches the button's scale in and out and back to rest, with the button held off
// meanwhile; only then does the iOS page open, behind the gate.
TEST_F(MenuPiecesTest, TheTestLinkPunchesTheButtonThenOpensTheIosPage) {
  engine::SceneObject* object = world().CreateObject("Icon");
  auto* button = object->AddComponent<engine::Button>();
  auto* icon = object->AddComponent<IconLoader>();
  icon->url_For_iOS = "https://quillet.example/apps/ios/id42";
  const engine::Vec3 rest = object->transform().LocalScale();
  icon->TestOnButtonClick();
  // Both extremes start at the resting scale, so they move only if the animation really goes below
  // or above it.
  float smallest = rest.x, largest = rest.x;
  // For about 0.45 seconds the scale is sampled after each frame, while the button must stay off
  // and the gate must stay away.
  for (double t = 0; t < 0.45; t += world().DeltaTime()) {
    world().StepFrames(1);
    smallest = std::min(smallest, object->transform().LocalScale().x);
    largest = std::max(largest, object->transform().LocalScale().x);
    EXPECT_FALSE(button->interactable);
    EXPECT_EQ(Gate(), nullptr);
  }
  // With a resting scale of 1, the button must shrink below 0.93 and grow beyond 1.04 at some
  // sampled frame.
  EXPECT_LT(smallest, rest.x - 0.07f);
  EXPECT_GT(largest, rest.x + 0.04f);
  world().StepSeconds(0.2);
  EXPECT_TRUE(button->interactable);
  // The comparison is exact, so the animation has to restore the stored scale and not merely come
  // close to it.
  EXPECT_EQ(object->transform().LocalScale(), rest);
  const int before = native().OpenedCount();
  TypeYear(ThisYear() - 40);
  EXPECT_EQ(native().OpenedCount(), before + 1);
  EXPECT_EQ(native().LastOpened(), icon->url_For_iOS);
}

TEST_F(MenuPiecesTest, TheCanvasKeepsItsReferenceHeightAtTheScreensAspect) {
  world().Device().screenWidth = 2400;
  world().Device().screenHeight = 1080;
  engine::SceneObject* canvas = world().CreateObject("Canvas");
  canvas->AddComponent<engine::Canvas>()->referenceResolution = {1920, 1080};
  engine::SceneObject* panel = world().CreateObject("Panel", canvas);
  panel->SetActive(false);
  auto* rect = panel->AddComponent<engine::RectTransform>();
  panel->AddComponent<SetCanvas>();
  panel->SetActive(true);
  // The screen's aspect is 2400 / 1080, and the reference height of 1080 times that gives a width
  // of 2400; the reference width of 1920 plays no part.
  EXPECT_FLOAT_EQ(rect->sizeDelta.x, 2400);
  EXPECT_FLOAT_EQ(rect->sizeDelta.y, 1080);
}

TEST_F(MenuPiecesTest, SmallPiecesShowHideAndSelect) {
  // The fade-in shows the image at once.
  engine::SceneObject* pictureObject = world().CreateObject("Picture");
  pictureObject->SetActive(false);
  auto* picture = pictureObject->AddComponent<engine::Image>();
  ImageExtension::FadeIn(picture, *host, 5);
  EXPECT_TRUE(pictureObject->ActiveSelf());
  // The spend dialog's close hides it.
  auto* dialog = world().CreateObject("Dialog")->AddComponent<BuyConfirmationDialog>();
  EXPECT_TRUE(dialog->OnMessage("DisableOwnObject", {}));
  EXPECT_FALSE(dialog->Owner().ActiveSelf());
  // The creator's size slider shows the picked object's size, only while it is shown.
  auto* creator = world().CreateObject("Creator")->AddComponent<FablewickCreator>();
  EXPECT_EQ(FablewickCreator::instance(), creator);
  creator->sizeSlider = world().CreateObject("Size")->AddComponent<engine::Slider>();
  creator->sizeSlider->SetMaxValue(5);
  engine::SceneObject* picked = world().CreateObject("Picked");
  picked->transform().SetLocalScale({2.5f, 1, 1});
  creator->setSelectObject(picked);
  EXPECT_FLOAT_EQ(creator->sizeSlider->Value(), 2.5f);
  // With the slider hidden, picking an object of scale 4 leaves the value at 2.5, yet the
  // selection itself still goes through.
  creator->sizeSlider->Owner().SetActive(false);
  picked->transform().SetLocalScale({4, 1, 1});
  creator->setSelectObject(picked);
  EXPECT_FLOAT_EQ(creator->sizeSlider->Value(), 2.5f);
  EXPECT_EQ(creator->selectedObject.Get(), picked);
}

}  // namespace
