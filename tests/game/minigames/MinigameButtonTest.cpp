#include "game/minigames/common/MinigameButton.h"

#include <gtest/gtest.h>

#include <ostream>
#include <string>

#include "engine/services/Analytics.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "game/minigames/common/MinigameButton_Selection.h"
#include "game/progression/HUD.h"
#include "game/progression/MiniGamesDisplay.h"
#include "support/TestWorld.h"

namespace {

// The two games buttons, the UI one and the scene object: each reports the games tab to the HUD
// and hooks the HUD's back button so that it closes the tabs again; only the UI one reports the
// click to analytics.
struct ButtonCase {
  const char* name;
  bool sceneObject;
  int openedEvents;  // "Scene_Opened" events per press
};
void PrintTo(const ButtonCase& c, std::ostream* os) { *os << c.name; }

class GamesButtonTest : public testing_support::WorldTest, public testing::WithParamInterface<ButtonCase> {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::SceneObject* root = world().CreateObject("HUD");
    for (const char* part : {"GameScenePanel", "MiniGamePanel", "CoinsButton", "CreatorCoinsButton"})
      world().CreateObject(part, root);
    hud = root->AddComponent<HUD>();
    hud->homeButton = world().CreateObject("Back", root)->AddComponent<engine::Button>();
    engine::SceneObject* panel = world().CreateObject("GamesPanel", root);
    panel->SetActive(false);
    panel->AddComponent<engine::CanvasGroup>();
    hud->miniGamesPanel = panel->AddComponent<MiniGamesDisplay>();
    hud->Init();
    Step();
  }
  // Presses the button of the case once.
  void Press() {
    if (GetParam().sceneObject) {
      EXPECT_TRUE(selection->OnTap({0, 0}, 0));
    } else {
      button->OnPointerClick({});
    }
  }
  int Opened() {
    int n = 0;
    for (const auto& e : world().System<engine::AnalyticsService>().Events())
      if (e.name == "Scene_Opened" && !e.params.empty() &&
          e.params[0].value == engine::AnalyticsParam::Value(std::string("MinigameButtonClicked")))
        ++n;
    return n;
  }
  bool PanelShown() { return hud->miniGamesPanel->Owner().ActiveSelf(); }

  HUD* hud = nullptr;
  MinigameButton* button = nullptr;
  MinigameButton_Selection* selection = nullptr;
};

TEST_P(GamesButtonTest, OpensTheGamesTabAndTheBackButtonClosesIt) {
  engine::SceneObject* o = world().CreateObject("GamesButton");
  if (GetParam().sceneObject) {
    selection = o->AddComponent<MinigameButton_Selection>();
    selection->Init();
  } else {
    button = o->AddComponent<MinigameButton>();
  }
  Step();
  Press();
  Step(30);
  EXPECT_TRUE(PanelShown());
  EXPECT_FALSE(hud->tabsClosed);
  EXPECT_EQ(Opened(), GetParam().openedEvents);

  hud->homeButton->Click();
  Step(30);
  EXPECT_TRUE(hud->tabsClosed);
  EXPECT_FALSE(PanelShown());

  // Every press hooks the back button once more; the extra closes find the tabs closed.
  Press();
  Step(30);
  Press();
  Step(30);
  Press();
  Step(30);
  EXPECT_TRUE(PanelShown());
  hud->homeButton->Click();
  Step(30);
  EXPECT_TRUE(hud->tabsClosed);
  EXPECT_FALSE(PanelShown());
  EXPECT_EQ(Opened(), 4 * GetParam().openedEvents);
}

INSTANTIATE_TEST_SUITE_P(Buttons, GamesButtonTest,
                         testing::Values(ButtonCase{"UiButton", false, 1}, ButtonCase{"SceneObject", true, 0}),
                         [](const testing::TestParamInfo<ButtonCase>& info) { return info.param.name; });

}  // namespace
