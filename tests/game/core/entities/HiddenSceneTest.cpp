/*
 * Checks how an object opens a hidden scene when content sends it a text message. The fields of
 * the text become a history entry with a configuration and a Scene_Opened event, which the tests
 * read back from the shell and the analytics service.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/HubWorld.h"
#include "engine/core/Component.h"
#include "engine/services/Analytics.h"
#include "game/core/scenes/GameManager_2.h"

namespace {

class HiddenSceneTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    probe = AddProbe("Secret", {0, 0, 0});
    shell = GameManager_2::Instance();
  }
  std::vector<const engine::AnalyticsEvent*> Opened() {
    return world().System<engine::AnalyticsService>().EventsNamed("Scene_Opened");
  }
  hub_test::HubProbe* probe = nullptr;
  GameManager_2* shell = nullptr;
};

TEST_F(HiddenSceneTest, TheConfigurationIsAPlayConfigurationInKeyOrder) {
  // Compares the dumped text, so a changed key order fails as well as a changed value.
  EXPECT_EQ(Core::Entities::IObject::HiddenSceneConfiguration(IslandNames::Beach, "Cave01", "Bundle_2")->dump(),
            R"({"playMode":true,"sceneId":"Cave01","bundleName":"Bundle_2","worldName":"Beach","nextSceneType":"GAME_SCENE"})");
}

TEST_F(HiddenSceneTest, ContentTriggersItByMessageWithTheWorldAndTheSceneName) {
  engine::MessageArg arg;
  arg.text = "Beach,CaveScene,Cave01,Bundle_2";
  EXPECT_TRUE(probe->Owner().SendMessage("TriggerHiddenScene", arg));
  auto events = Opened();
  ASSERT_EQ(events.size(), 1u);
  ASSERT_EQ(events[0]->params.size(), 1u);
  EXPECT_EQ(events[0]->params[0].name, "scene_id");
  // The event joins the first two fields with an underscore, while the history gets the second one
  // alone.
  EXPECT_EQ(std::get<std::string>(events[0]->params[0].value), "Beach_CaveScene");
  auto [scene, config] = shell->historyS().Peek();
  EXPECT_EQ(scene, "CaveScene");
  ASSERT_TRUE(config);
  EXPECT_EQ(config->dump(),
            R"({"playMode":true,"sceneId":"Cave01","bundleName":"Bundle_2","worldName":"Beach","nextSceneType":"GAME_SCENE"})");
}

TEST_F(HiddenSceneTest, AMalformedMessageIsLoggedAndOpensNothing) {
  // Four ways to fail: no text, too few fields, an unknown world and an empty scene name.
  for (const char* text : {"", "Beach,CaveScene", "Atlantis,CaveScene,Cave01,Bundle_2", "Beach,,Cave01,Bundle_2"}) {
    engine::MessageArg arg;
    arg.text = text;
    probe->Owner().SendMessage("TriggerHiddenScene", arg);
  }
  EXPECT_TRUE(Opened().empty());
  EXPECT_EQ(shell->HistoryCount(), 1);  // only the start entry
  EXPECT_TRUE(LogHas("TriggerHiddenScene on 'Secret' needs"));
}

}  // namespace
