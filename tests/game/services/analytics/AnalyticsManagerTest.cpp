/*
 * Checks the analytics module from both sides: building and sending events, and starting up with
 * its dependency check. Events go through a builder that cleans the names and hands the result to
 * the service, whose recorded list the tests read back. The start-up tests run the module through
 * the plugin manager, step time past the check and look at whether remote configuration was
 * started. Sending does not depend on the module being ready, so the two halves can be changed
 * separately.
 */
#include "game/services/analytics/AnalyticsManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "engine/services/OutsideServices.h"
#include "game/services/config/RemoteConfigManager.h"
#include "game/services/plugin/PluginManager.h"
#include "support/TestWorld.h"

namespace {

using QuilletPlugin::Modules::Analytics::AnalyticsManager;
using engine::AnalyticsParam;

class AnalyticsManagerTest : public testing_support::WorldTest {
 protected:
  // Refers to the service's own list, so a later call sees events sent in the meantime.
  const std::vector<engine::AnalyticsEvent>& Sent() { return world().System<engine::AnalyticsService>().Events(); }
};

// Trimming and replacing follow different rules. All kinds of white space in the table are cut at
// the ends, but inside the text only the plain blank becomes an underscore, one for each blank: "a
// b" gives "a__b", while the tab in "a\tb" stays. Letter case, punctuation and non-Latin letters
// are kept.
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
  // Event and parameter names are cleaned, text values are not: " scene id " becomes scene_id,
  // while "Home Screen 01" keeps its blanks.
  AnalyticsManager::Builder(" Scene Opened ")
      .Add(" scene id ", sceneId)
      .Add("Time_to_load_in_secs", 1.25)
      .Add("count", 3)
      .Add("count", int64_t{1} << 40)
      .Send();
  ASSERT_EQ(Sent().size(), 1u);
  const auto& event = Sent()[0];
  EXPECT_EQ(event.name, "Scene_Opened");
  // A repeated name does not overwrite the earlier one, so both counts arrive, in the order they
  // were added. Whole numbers are stored as 64-bit values; 1 << 40 is 1099511627776, which would
  // not fit in 32 bits.
  const std::vector<AnalyticsParam> expected{{"scene_id", std::string("Home Screen 01")},
                                             {"Time_to_load_in_secs", 1.25},
                                             {"count", int64_t{3}},
                                             {"count", int64_t{1} << 40}};
  EXPECT_EQ(event.params, expected);
  EXPECT_TRUE(LogHas("Analytics event \"Scene_Opened\" {scene_id=\"Home Screen 01\", Time_to_load_in_secs=1.25, "
                     "count=3, count=1099511627776}"));
}

TEST_F(AnalyticsManagerTest, ASentBuilderIsSpent) {
  AnalyticsManager::Builder builder("Interaction");
  builder.Send();
  // Send gives up the parameters, and the empty optional marks the builder as spent. A later Add
  // or Send is logged and has no other effect, so the service still holds one event.
  EXPECT_FALSE(builder.parameters.has_value());
  builder.Add("late", "x").Send();
  ASSERT_EQ(Sent().size(), 1u);
  EXPECT_TRUE(Sent()[0].params.empty());
  EXPECT_TRUE(LogHas("already sent"));
}

// The module's start: the plugin starts it; the dependency check's answer (delivered from a worker
// thread here, as a platform would) is taken on the main thread; only "available" makes the module
// ready and starts remote configuration.
class AnalyticsStartTest : public AnalyticsManagerTest {
 protected:
  void Start(const std::string& status) {
    world().System<engine::OutsideServices>().Configure(
        {{"analytics", {{"dependencies", status}, {"checkSeconds", 0.2}}}, {"callbackThread", "worker"}});
    engine::SceneObject* shell = world().CreateObject("Shell");
    // The object stays inactive while it is put together, so that remote configuration is already
    // disabled when its components wake.
    shell->SetActive(false);
    host = shell->AddComponent<engine::Component>();
    remote = shell->AddComponent<RemoteConfigManager>();
    remote->SetEnabled(false);  // only the module's start may start it here
    shell->SetActive(true);
    module_ = std::make_unique<AnalyticsManager>();
    plugin_ = std::make_unique<QuilletPlugin::Core::PluginManager>();
    // The plugin manager gets plain pointers and the fixture owns the objects. As module_ is
    // declared before plugin_, it is destroyed after it, and the plugin does not outlive the
    // module it points to.
    plugin_->analyticsManager = module_.get();
    plugin_->_remoteConfigManager = remote;
    QuilletPlugin::Core::PluginManager::Init(plugin_.get(), host, nullptr);
  }
  // Counts the calls that set the defaults, as the sign that remote configuration was started.
  int Fetches() {
    return static_cast<int>(world().System<engine::OutsideServices>().CallsTo("remoteConfig", "setDefaults").size());
  }
  AnalyticsManager& module() { return *module_; }
  std::unique_ptr<AnalyticsManager> module_;
  std::unique_ptr<QuilletPlugin::Core::PluginManager> plugin_;
  engine::Component* host = nullptr;
  RemoteConfigManager* remote = nullptr;
};

TEST_F(AnalyticsStartTest, OnlyAvailableDependenciesMakeTheModuleReadyAndStartRemoteConfiguration) {
  for (const std::string status : {"Available", "UnavailableMissing", "UnavailableOther"}) {
    SCOPED_TRACE(status);
    SetUp();  // a fresh world for each status
    Start(status);
    EXPECT_FALSE(module().IsReady);
    // Half of the 0.2 s the check takes, so no status may be there yet. The next step brings the
    // total to 0.6 s, past the check and the hand-over from the worker thread.
    world().StepSeconds(0.1);
    EXPECT_FALSE(module().LastStatus().has_value());  // still checking
    world().StepSeconds(0.5);
    ASSERT_TRUE(module().LastStatus().has_value());
    const bool available = status == "Available";
    EXPECT_EQ(module().IsReady, available);
    EXPECT_EQ(Fetches(), available ? 1 : 0);
    // The log line must appear for the two failing statuses and must be absent for "Available", so
    // the comparison covers both directions.
    EXPECT_EQ(LogHas("Could not resolve all analytics dependencies: " + status), !available);
    TearDown();
  }
}

TEST_F(AnalyticsStartTest, InitStartsOnceReInitAlwaysAndEventsNeverWait) {
  Start("Available");
  AnalyticsManager::Builder("Early").Send();  // before the module is ready: handed over all the same
  ASSERT_EQ(Sent().size(), 1u);
  world().StepSeconds(0.5);
  ASSERT_TRUE(module().IsReady);
  // The module is already ready, so this second Init must end without another dependency check.
  host->StartRoutine(module().Init());
  world().StepSeconds(0.5);
  auto checks = [this] {
    return world().System<engine::OutsideServices>().CallsTo("analytics", "checkAndFixDependencies").size();
  };
  EXPECT_EQ(checks(), 1u);
  host->StartRoutine(module().ReInit());
  world().StepSeconds(0.5);
  EXPECT_EQ(checks(), 2u);
  // A repeated start does the whole road again: the second check is followed by a second start of
  // remote configuration.
  EXPECT_EQ(Fetches(), 2);
}

TEST_F(AnalyticsStartTest, AUserPropertyTheServiceRefusesIsLoggedAndGoesNoFurther) {
  Start("Available");
  // Called straight after Start, with no time stepped, so a user property does not wait for the
  // dependency check either.
  module().SetUserProperty("favourite_room", "Bedroom");
  EXPECT_EQ(world().System<engine::AnalyticsService>().UserProperties().at("favourite_room"), "Bedroom");
  world().System<engine::OutsideServices>().Configure({{"analytics", {{"userPropertyError", "quota exceeded"}}}});
  module().SetUserProperty("favourite_pet", "Cat");
  EXPECT_TRUE(LogHas("User property favourite_pet not set: quota exceeded"));
  // The refused property is logged but not stored, and the refusal does not reach the caller as an
  // error.
  EXPECT_EQ(world().System<engine::AnalyticsService>().UserProperties().count("favourite_pet"), 0u);
}

}  // namespace
