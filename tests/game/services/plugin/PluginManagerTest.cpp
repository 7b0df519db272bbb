/*
 * Checks two things that may happen only once: the plugin's initialisation in a run and the answer
 * to a dialog. The fixture adds nothing to the plain test world, so no plugin is running until a
 * test starts one.
 */
#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "game/services/plugin/LovingTheGame.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"
#include "support/TestWorld.h"

namespace {

using QuilletPlugin::Core::PluginManager;

class PluginManagerTest : public testing_support::WorldTest {};

TEST_F(PluginManagerTest, InitRunsOncePerRun) {
  EXPECT_EQ(PluginManager::Instance(), nullptr);
  int raised = 0;
  // Added before Init, which raises the event; a later listener would miss it.
  PluginManager::OnInitialize().Add([&raised] { ++raised; });
  engine::Component* host = world().CreateObject("Host")->AddComponent<engine::Component>();
  PluginManager::Init(nullptr, host, nullptr);
  PluginManager* first = PluginManager::Instance();
  ASSERT_NE(first, nullptr);
  EXPECT_TRUE(first->IsReady());
  PluginManager other;
  // A second Init with another manager changes nothing: the first stays the instance, and no
  // second event or LovingTheGame object appears.
  PluginManager::Init(&other, host, nullptr);
  EXPECT_EQ(PluginManager::Instance(), first);
  EXPECT_FALSE(other.IsReady());
  EXPECT_EQ(raised, 1);
  EXPECT_NE(first->LovingTheGame(), nullptr);
  EXPECT_EQ(world().FindObjectsOfType<QuilletPlugin::UI::RateUs::LovingTheGame>().size(), 1u);
}

TEST_F(PluginManagerTest, AnAlertNeedsAButtonAndAnswersWithTheIndex) {
  QuilletPlugin::UI::UIManager ui;
  int answer = -1;
  ui.showDialog("T", "M", {}, [&answer](int i) { answer = i; });
  EXPECT_TRUE(LogHas("Alert requires at least 1 button"));
  // The refused dialog left nothing pending to answer.
  EXPECT_FALSE(ui.AnswerDialog(0));
  ui.showDialog("T", "M", {"Yes", "No"}, [&answer](int i) { answer = i; });
  EXPECT_TRUE(ui.AnswerDialog(1));
  EXPECT_EQ(answer, 1);
  EXPECT_FALSE(ui.AnswerDialog(0));  // answered once
}

}  // namespace
