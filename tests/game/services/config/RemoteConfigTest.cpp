/*
 * Drives RemoteConfigManager and PlayerInfo in a test world whose outside services answer as
 * configured in JSON. The fetch tests follow one order: set the outcomes, make the PluginManager,
 * add the manager component, then step a simulated second so that the dependency check and the
 * fetch can finish. Results are read from the plugin's flags, the manager's getters and the log.
 * PlayerInfo is tested apart from that flow, through the form it builds.
 */
#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/platform/Guid.h"
#include "engine/platform/Preferences.h"
#include "engine/services/OutsideServices.h"
#include "game/services/config/PlayerInfo.h"
#include "game/services/config/RemoteConfigManager.h"
#include "game/services/plugin/PluginManager.h"
#include "support/TestWorld.h"

namespace {

class RemoteConfigTest : public testing_support::WorldTest {
 protected:
  // Init must come before Instance, and tests add the manager component after both, because the
  // fetch reports into this instance.
  QuilletPlugin::Core::PluginManager& Plugin() {
    QuilletPlugin::Core::PluginManager::Init(nullptr, nullptr, nullptr);
    return *QuilletPlugin::Core::PluginManager::Instance();
  }
};

TEST_F(RemoteConfigTest, TheFirstFetchEndsWhateverItsOutcomeAndOnlyASuccessSetsTheRoute) {
  struct Case {
    const char* name;
    nlohmann::json outcomes;
    bool route;
    const char* line;
  };
  // isremoteInitialised turns true in all three cases, so it marks the end of a fetch, not its
  // success. The off line case configures the same true value as the first, which shows that the
  // lost network alone keeps the route false.
  const Case cases[] = {
      {"success", {{"remoteConfig", {{"values", {{"CountryWiseAds", true}}}}}}, true, "Fetch completed successfully!"},
      {"off line", {{"network", {{"online", false}}}, {"remoteConfig", {{"values", {{"CountryWiseAds", true}}}}}}, false,
       "Fetch failed for unknown reason"},
      {"wrong type",
       {{"remoteConfig", {{"values", {{"CountryWiseAds", "yes"}}}}}},
       false,
       "Remote value \"CountryWiseAds\" = \"yes\" is not a boolean; false used"},
  };
  for (const Case& c : cases) {
    engine::World w(Options());
    w.System<engine::OutsideServices>().Configure(c.outcomes);
    QuilletPlugin::Core::PluginManager::Init(nullptr, nullptr, nullptr);
    auto* plugin = QuilletPlugin::Core::PluginManager::Instance();
    auto* manager = w.CreateObject("RemoteConfig")->AddComponent<RemoteConfigManager>();
    w.StepSeconds(1);
    EXPECT_TRUE(plugin->isremoteInitialised) << c.name;
    EXPECT_EQ(plugin->isCountryRussia, c.route) << c.name;
    EXPECT_FALSE(manager->IsFetching()) << c.name;
    EXPECT_TRUE(w.GetLog().Contains(c.line)) << c.name;
  }
}

TEST_F(RemoteConfigTest, WithoutTheAnalyticsDependenciesNothingIsFetched) {
  world().System<engine::OutsideServices>().Configure({{"analytics", {{"dependencies", "UnavailableDisabled"}}}});
  auto& plugin = Plugin();
  world().CreateObject("RemoteConfig")->AddComponent<RemoteConfigManager>();
  world().StepSeconds(1);
  EXPECT_FALSE(plugin.isremoteInitialised);
  // The empty call list proves that the fetch was never asked for, where the flag alone could also
  // mean one still running.
  EXPECT_TRUE(world().System<engine::OutsideServices>().CallsTo("remoteConfig", "fetch").empty());
  EXPECT_TRUE(LogHas("Could not resolve all analytics dependencies: UnavailableDisabled"));
}

TEST_F(RemoteConfigTest, ValuesReadAsTheirTypeWithTheirSource) {
  world().System<engine::OutsideServices>().Configure({{"remoteConfig", {{"values", {{"config_test_int", 7}}}}}});
  Plugin();
  auto* manager = world().CreateObject("RemoteConfig")->AddComponent<RemoteConfigManager>();
  world().StepSeconds(1);
  EXPECT_EQ(manager->GetIntValue("config_test_int"), 7);
  EXPECT_TRUE(LogHas("The Source of value is RemoteValue"));
  // This key is not among the configured values, so the getter falls back to the local default and
  // logs that source.
  EXPECT_EQ(manager->GetStringValue("config_test_string"), "default local string");
  EXPECT_TRUE(LogHas("The Source of value is DefaultValue"));
  EXPECT_DOUBLE_EQ(manager->GetDoubleValue("config_test_float"), 1.0);
  // The text "default local string" is no number, and reading it as an integer gives 0 instead of
  // failing.
  EXPECT_EQ(manager->GetIntValue("config_test_string"), 0);
}

TEST_F(RemoteConfigTest, PlayerInfoSendsAnInstallIdKeptInThePreferencesNeverTheDevicesOwn) {
  PlayerInfo* info = PlayerInfo::GetPlayerInfo();
  ASSERT_NE(info, nullptr);
  EXPECT_EQ(info, PlayerInfo::GetPlayerInfo());
  EXPECT_EQ(info->lastLaunchVersion, "1.0.0");
  EXPECT_EQ(info->currentLaunchVersion, "1.0.0");
  auto form = info->GetPlayerData();
  // Fields are read by position below, so the size check guards form[4], and a reordered form
  // shows up as a wrong name.
  ASSERT_EQ(form.size(), 10u);
  EXPECT_EQ(form[4].first, "deviceUniqueIdentifier");
  EXPECT_TRUE(engine::IsGuid(form[4].second));
  EXPECT_EQ(world().Prefs().GetString(PlayerInfo::INSTALL_ID_KEY), form[4].second);
  EXPECT_EQ(info->GetPlayerData()[4].second, form[4].second) << "kept across forms";
  EXPECT_EQ(form.back(), (std::pair<std::string, std::string>{"os", "android"}));
}

}  // namespace
