#include "game/services/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "support/TestWorld.h"

namespace {

using QuilletPlugin::Modules::Analytics::AnalyticsManager;
using engine::AnalyticsParam;

class AnalyticsManagerTest : public testing_support::WorldTest {
 protected:
  const std::vector<engine::AnalyticsEvent>& Sent() { return world().System<engine::AnalyticsService>().Events(); }
};

TEST(AnalyticsRemoveSpacesTest, TrimsWhiteSpaceAndTurnsInnerBlanksIntoUnderscores) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {
      {" Scene Opened ", "Scene_Opened"},
      {"a  b", "a__b"},
      {"a\tb", "a\tb"},
      {"\t\r\n x y\n", "x_y"},
      {"   ", ""},
      {"", ""},
      {"\xC2\xA0nbsp\xE3\x80\x80", "nbsp"},  // no-break and ideographic spaces are white space too
      {"Caf\xC3\xA9 \xD0\x9C\xD0\xB8\xD1\x80", "Caf\xC3\xA9_\xD0\x9C\xD0\xB8\xD1\x80"},
      {"Keep-Case.and,Punct!", "Keep-Case.and,Punct!"},
  };
  for (const auto& c : cases) EXPECT_EQ(AnalyticsManager::Builder::RemoveSpaces(c.in), c.out) << c.in;
}

TEST_F(AnalyticsManagerTest, SendsTheEventWithItsParametersInOrder) {
  const std::string sceneId = "Home Screen 01";
  AnalyticsManager::Builder(" Scene Opened ")
      .Add(" scene id ", sceneId)
      .Add("Time_to_load_in_secs", 1.25)
      .Add("count", 3)
      .Add("count", int64_t{1} << 40)
      .Send();
  ASSERT_EQ(Sent().size(), 1u);
  const auto& event = Sent()[0];
  EXPECT_EQ(event.name, "Scene_Opened");
  const std::vector<AnalyticsParam> expected{{"scene_id", std::string("Home Screen 01")},
                                             {"Time_to_load_in_secs", 1.25},
                                             {"count", int64_t{3}},
                                             {"count", int64_t{1} << 40}};
  EXPECT_EQ(event.params, expected);
  EXPECT_TRUE(LogHas("Analytics event \"Scene_Opened\""));
}

TEST_F(AnalyticsManagerTest, ASentBuilderIsSpent) {
  AnalyticsManager::Builder builder("Interaction");
  builder.Send();
  EXPECT_FALSE(builder.parameters.has_value());
  builder.Add("late", "x").Send();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_TRUE(Sent()[0].params.empty());
  EXPECT_TRUE(LogHas("already sent"));
}

}  // namespace
