/*
 * Runs the toggle group, the music, the credits and the page carousel in a test world, where time
 * moves only when a test steps it, and reads back the fields they change. Objects whose components
 * read their settings on start are built inactive, filled in and then activated. The credits and
 * carousel fixtures do this in SetUp and end it with a step, so their tests begin with components
 * that have already started.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Camera.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "game/progression/BackGroundSoundPlayer.h"
#include "game/progression/BackgroundSound_.h"
#include "game/progression/Credits.h"
#include "game/progression/CreditsScroller.h"
#include "game/progression/FadeInOutScroll.h"
#include "game/progression/FadeOutSound.h"
#include "game/progression/RadioToggleGroup.h"
#include "game/progression/Section.h"
#include "support/TestWorld.h"

namespace {

class InfoScreensTest : public testing_support::WorldTest {};

TEST_F(InfoScreensTest, ExactlyOneToggleOfTheGroupStaysOn) {
  engine::SceneObject* root = world().CreateObject("Group");
  // The group stays inactive until its list is filled, so that its start sees all three toggles.
  // The first check follows without a step, so the start has to happen within SetActive(true).
  root->SetActive(false);
  std::vector<engine::Toggle*> t;
  for (const char* name : {"A", "B", "C"}) t.push_back(world().CreateObject(name, root)->AddComponent<engine::Toggle>());
  auto* group = root->AddComponent<RadioToggleGroup>();
  group->toggles.assign(t.begin(), t.end());
  root->SetActive(true);
  auto on = [&] { return std::vector<bool>{t[0]->IsOn(), t[1]->IsOn(), t[2]->IsOn()}; };
  EXPECT_EQ(on(), (std::vector<bool>{true, false, false})) << "the first starts on";
  t[2]->SetIsOn(true);
  EXPECT_EQ(on(), (std::vector<bool>{false, false, true}));
  EXPECT_EQ(group->currentOn.Get(), t[2]);
  // Switching off the only toggle that is on must not leave the group empty: C comes back on
  // within the same call, with no step between.
  t[2]->SetIsOn(false);
  EXPECT_EQ(on(), (std::vector<bool>{false, false, true})) << "the only one on turns back on";
  t[1]->SetIsOn(true);
  EXPECT_EQ(on(), (std::vector<bool>{false, true, false}));
}

TEST_F(InfoScreensTest, TheFadeStartsLowWhateverTheSourceHoldsAndEndsExactlyOnTheTarget) {
  engine::SceneObject* object = world().CreateObject("Music");
  object->SetActive(false);
  auto* source = object->AddComponent<engine::AudioSource>();
  // 0.9 lies well above the expected start of about 0.2, so a fade that set out from the source's
  // own volume would fail the first check.
  source->volume = 0.9f;
  object->AddComponent<FadeOutSound>();
  object->SetActive(true);
  Step();
  EXPECT_LT(source->volume, 0.25f);
  EXPECT_GE(source->volume, 0.2f);
  // The numbers fit a rise from 0.2 to 1 in one second: half-way it is 0.2 + 0.8 * 0.5 = 0.6.
  // After 1.1 seconds the same line would give 1.08, so the last check also proves that the fade
  // stops on 1.
  world().StepSeconds(0.5);
  EXPECT_NEAR(source->volume, 0.6f, 0.03f);
  world().StepSeconds(0.6);
  EXPECT_FLOAT_EQ(source->volume, 1.0f);
}

TEST_F(InfoScreensTest, OneMusicPlayerPlaysEachScenesClipAndKeepsTheSameClipGoing) {
  engine::AudioClip song, other;
  song.length = 30;
  other.length = 30;
  // Each call stands for entering a scene: the sound gets its clip and volume while inactive, and
  // activating it hands them to the shared player.
  auto addScene = [&](engine::AudioClip* clip, float volume) {
    engine::SceneObject* object = world().CreateObject("Scene");
    object->SetActive(false);
    auto* sound = object->AddComponent<BackgroundSound_>();
    sound->backgroundSoundClip = clip;
    sound->volume = volume;
    object->SetActive(true);
  };
  addScene(&song, 0.5f);
  // The test creates no player. The first scene's sound brings one into being, even though the
  // prefab is not in the content.
  BackGroundSoundPlayer* player = BackGroundSoundPlayer::Instance();
  ASSERT_NE(player, nullptr);
  EXPECT_TRUE(LogHas("\"Prefabs/BackgroundSoundPlayer\" is not in the content"));
  engine::AudioSource* source = BackGroundSoundPlayer::Source();
  ASSERT_NE(source, nullptr);
  EXPECT_EQ(source->clip.Get(), &song);
  EXPECT_TRUE(source->IsPlaying());
  // Two seconds into a 30-second clip the play position is well away from 0 and from the end. A
  // restart would therefore show, both where it must not happen (the same clip) and where it must
  // (the other clip).
  world().StepSeconds(2);
  const float at = source->Time();
  addScene(&song, 0.8f);
  EXPECT_FLOAT_EQ(source->Time(), at) << "the same clip plays on";
  EXPECT_FLOAT_EQ(source->volume, 0.8f);
  addScene(&other, 1);
  EXPECT_EQ(source->clip.Get(), &other);
  EXPECT_LT(source->Time(), at);
  // A second player gives up its own player part and leaves the first one in place.
  engine::SceneObject* second = world().CreateObject("Second");
  second->AddComponent<BackGroundSoundPlayer>();
  // The extra component is gone only after a step; its object stays alive and can still be asked
  // for components.
  Step();
  EXPECT_EQ(second->GetComponent<BackGroundSoundPlayer>(), nullptr);
  EXPECT_EQ(BackGroundSoundPlayer::Instance(), player);
}

TEST_F(InfoScreensTest, ASectionBuildsItsRichText) {
  Section s;
  // The size goes back to 100% after the category, so the name below it is not left at 60%. The
  // plain text at the end gets no break after it.
  s.AddTitle("Tovik").BR().AddCategory("Art").AddName("Ana").Add("thanks");
  EXPECT_EQ(s.ToString(), "<b>Tovik</b><br><br><size=60%>Art<size=100%><br>Ana<br>thanks");
}

// The credits under a camera at y 0 with orthographic size 5, their label from a template.
class CreditsTest : public InfoScreensTest {
 protected:
  // The camera and the label template exist before the credits object is activated, because the
  // scroll limits come from the camera and the label from the template. The template itself is
  // inactive, so it does not show as a second title.
  void SetUp() override {
    InfoScreensTest::SetUp();
    engine::SceneObject* cam = world().CreateObject("Camera");
    cam->SetTag("MainCamera");
    cam->transform().SetPosition({0, 0, -10});
    cam->AddComponent<engine::Camera>()->SetOrthographicSize(5);
    engine::SceneObject* templ = world().CreateObject("Title");
    templ->AddComponent<engine::Text>()->fontSize = 100;
    templ->SetActive(false);
    engine::SceneObject* root = world().CreateObject("Credits");
    root->SetActive(false);
    credits = root->AddComponent<Credits>();
    credits->titleText = templ;
    credits->title = "Tovik World";
    credits->roles = {{"Art", {"Ana", "Bo"}}};
    root->SetActive(true);
    engine::SceneObject* area = world().CreateObject("Scroller");
    scroller = area->AddComponent<Fablewick::UI::CreditsScroller>();
    scroller->credits = credits;
    Step();
  }
  float Y() { return credits->Owner().transform().Position().y; }
  Credits* credits = nullptr;
  Fablewick::UI::CreditsScroller* scroller = nullptr;
};

TEST_F(CreditsTest, TheCreditsScrollUpUntilAFingerIsDownAndWrapRoundBothWays) {
  ASSERT_NE(credits->label.Get(), nullptr);
  EXPECT_NE(credits->label->text.find("<b>Tovik World</b>"), std::string::npos);
  // bottomLimit holds the upper edge of the view, camera y 0 plus size 5, and topLimit the lower
  // edge, 0 minus 5. The distance of 10 between them is part of the wrap below.
  EXPECT_FLOAT_EQ(credits->bottomLimit, 5);
  EXPECT_FLOAT_EQ(credits->topLimit, -5);
  const float y0 = Y();
  Step(10);
  // Ten steps move the text 0.1 units, so one step moves it 0.01. That is the 0.01 added in both
  // wrap checks.
  EXPECT_NEAR(Y() - y0, 0.1f, 1e-4);
  Press(0, {960, 540});
  Step(10);
  const float held = Y();
  Step(10);
  EXPECT_FLOAT_EQ(Y(), held) << "no auto-scroll under a finger";
  Release(0, {960, 540});
  Step();
  // Wholly above the view: it comes in again from below; wholly below: from above.
  const float wrap = credits->TextHeight() + 10;
  // Move takes a distance, hence the "- Y()". With a text height of 4 the centre goes to 5 + 2 +
  // 0.5 = 7.5, so the text's lower edge is at 5.5, just out of view. The next step gives 7.5 +
  // 0.01 - 14 = -6.49, and its upper edge, at -4.49, is just inside again.
  credits->Move(5 + credits->TextHeight() / 2 + 0.5f - Y());
  const float above = Y();
  Step();
  EXPECT_NEAR(Y(), above + 0.01f - wrap, 1e-3);
  credits->Move(-5 - credits->TextHeight() / 2 - 0.5f - Y());
  const float below = Y();
  Step();
  EXPECT_NEAR(Y(), below + 0.01f + wrap, 1e-3);
}

TEST_F(CreditsTest, OneFingerDragsTheCreditsAndASecondIsIgnored) {
  // 108 pixels a world unit on the 1080-pixel screen at orthographic size 5.
  Press(0, {960, 540});
  // The press is taken in before y0 is read, so that only the drag lies between the two readings.
  Step();
  const float y0 = Y();
  Press(1, {960, 300});
  Move(1, {960, 100});
  Move(0, {960, 756});
  Step();
  // Finger 0 rises 756 - 540 = 216 pixels, which is 2 units. The second finger's 200 pixels
  // downwards and the auto-scroll add nothing.
  EXPECT_NEAR(Y() - y0, 2.0f, 1e-3);
  EXPECT_EQ(scroller->pId, 0);
  Release(0, {960, 756});
  Step();
  EXPECT_EQ(scroller->pId, Fablewick::UI::CreditsScroller::NO_POINTER);
}

// Four pages with a background colour each.
class CarouselTest : public InfoScreensTest {
 protected:
  void SetUp() override {
    InfoScreensTest::SetUp();
    engine::SceneObject* root = world().CreateObject("Carousel");
    root->SetActive(false);
    carousel = root->AddComponent<FadeInOutScroll>();
    carousel->scrollBg = root->AddComponent<engine::Image>();
    carousel->displayImage = world().CreateObject("Picture", root)->AddComponent<engine::Image>();
    carousel->displayText = world().CreateObject("Text", root)->AddComponent<engine::Text>();
    carousel->selectedPage = world().CreateObject("Marker", root)->AddComponent<engine::Image>();
    // Slots, colours and pages are parallel lists: entry i of each belongs to page i, so all three
    // need the same length. The red part is 0.2 * i, which lets the background tell the page; page
    // 3 gives 0.6.
    for (int i = 0; i < 4; ++i) {
      carousel->unselectedPageTransforms.push_back(world().CreateObject(fmt::format("Slot{}", i), root));
      carousel->bgColors.push_back(engine::Color(0.2f * static_cast<float>(i), 0, 0, 1));
      carousel->displayData.push_back({nullptr, "", fmt::format("page_{} ~ more", i)});
    }
    root->SetActive(true);
    Step();
  }
  // The release's own step decides, as the last movement.
  void Swipe(float dx) {
    // The pointer goes down at 500, drags to 500 + dx and is released at 500 + 2 * dx, so the
    // release brings a movement of its own. The half second afterwards lets the page change end,
    // since a new one is refused while it runs.
    engine::PointerEvent e;
    e.position = {500, 500};
    carousel->OnPointerDown(e);
    e.position.x += dx;
    carousel->OnDrag(e);
    e.position.x += dx;
    carousel->OnPointerUp(e);
    world().StepSeconds(0.5);
  }
  // The marker shows the current page by being a child of that page's slot, so its parent's name
  // tells the page.
  engine::SceneObject* MarkerSlot() { return carousel->selectedPage->Owner().Parent(); }
  FadeInOutScroll* carousel = nullptr;
};

TEST_F(CarouselTest, SwipesPageRoundTheEndsAndAStillReleaseGoesOn) {
  EXPECT_EQ(carousel->panelLength, 4);
  EXPECT_EQ(carousel->displayText->text, "page_0 more ");
  EXPECT_EQ(MarkerSlot()->Name(), "Slot0");
  Swipe(+80);  // to the right: the previous page, round to the last
  EXPECT_EQ(carousel->currentIndex, 3);
  EXPECT_EQ(MarkerSlot()->Name(), "Slot3");
  EXPECT_EQ(carousel->displayText->text, "page_3 more ");
  EXPECT_FLOAT_EQ(carousel->scrollBg->color.r, 0.6f);
  EXPECT_FLOAT_EQ(carousel->displayImage->color.a, 1);
  // From page 3 a swipe to the left goes forward past the end and comes round to page 0.
  Swipe(-80);
  EXPECT_EQ(carousel->currentIndex, 0);
  Swipe(0);  // a release that did not move goes to the next page
  EXPECT_EQ(carousel->currentIndex, 1);
}

TEST_F(CarouselTest, APageChangeFadesInAndNoSecondStartsWhileItRuns) {
  EXPECT_TRUE(carousel->ChangePage(1));
  // The refused call returns false and the running change still ends on page 1. The alpha strictly
  // between 0 and 1 after one step shows that the picture fades in and does not jump.
  EXPECT_FALSE(carousel->ChangePage(1));
  Step();
  const float alpha = carousel->displayImage->color.a;
  EXPECT_GT(alpha, 0);
  EXPECT_LT(alpha, 1);
  world().StepSeconds(0.4);
  EXPECT_FALSE(carousel->Changing());
  EXPECT_EQ(carousel->currentIndex, 1);
}

}  // namespace
