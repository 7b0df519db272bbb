/*
 * Checks how the plugin fetches, caches and saves files, and how it probes for a connection.
 * Requests go to a loopback server, while the plugin's routines advance only when the world is
 * stepped, so each test starts a routine and lets RunOut step it to its end. The counter hits
 * records requests for data and bundles, which shows whether an answer came over the network or
 * from disk. Names that would lead out of the storage folders are tried as well, and must leave no
 * file and cause no request.
 */
#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/OutsideServices.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/plugin/AssetManager.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/PluginResources.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/Utilities.h"
#include "support/LoopbackServer.h"
#include "support/TestWorld.h"

namespace {

namespace fs = std::filesystem;
using QuilletPlugin::Utilities;
using QuilletPlugin::Modules::AssetBundle::AssetManager;

// The shell (which starts the plugin and hosts its routines) and a loopback server with a data file,
// a bundle, a slow answer and a failing one; each path counts its requests.
class PluginDownloadsTest : public testing_support::WorldTest {
 protected:
  // The order matters: the routes are registered before the server starts, and the configuration
  // is reached through the plugin instance, which exists only once the shell is active.
  void SetUp() override {
    WorldTest::SetUp();
    auto& s = server.server;
    s.Get("/data/(.+)", [this](const httplib::Request& q, httplib::Response& r) {
      // A request counts even when it is answered with an error, so a failed fetch can be told
      // from one never sent.
      ++hits;
      if (q.matches[1] == "fail.txt") {
        r.status = 500;
      } else {
        r.set_content("online " + std::string(q.matches[1]), "text/plain");
      }
    });
    s.Get("/bundles/(.+)", [this](const httplib::Request& q, httplib::Response& r) {
      ++hits;
      if (q.matches[1] == "rooms") {
        r.set_content(R"({"assets": [{"path": "Texts/Hello", "kind": "text", "text": "hello"}]})", "application/json");
      } else {
        r.status = 404;
      }
    });
    s.Get("/ok", [](const httplib::Request&, httplib::Response& r) { r.set_content("ok", "text/plain"); });
    server.Start();
    engine::SceneObject* object = world().CreateObject("Shell");
    // The object stays inactive while its components are added, so that both are in place when it
    // wakes and starts the plugin.
    object->SetActive(false);
    object->AddComponent<QuilletPlugin::PluginResources>();
    object->AddComponent<GameManager_2>();
    object->SetActive(true);
    // A short timeout keeps unanswered requests from holding up the tests.
    config().HTTP_TIMEOUT_SECONDS = 0.5;
  }
  QuilletPlugin::QuilletPluginConfig& config() { return QuilletPlugin::Core::PluginManager::Instance()->Config(); }
  // Steps until the routine has ended, a few seconds of wall time at most.
  void RunOut(engine::RoutineHandle routine) {
    // The deadline is in wall time because the server answers in real time, whatever the world's
    // clock says. The short sleep leaves its threads room to work, and a routine that never ends
    // becomes a failed check and not a hanging test.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
    while (world().Routines().IsRunning(routine) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      world().Step();
    }
    EXPECT_FALSE(world().Routines().IsRunning(routine));
  }

  // Atomic because the server's handlers raise it on their own threads while the test reads it.
  std::atomic<int> hits{0};
  testing_support::LoopbackServer server;  // last: stopped before what its handlers read goes
};

// The cache first, then the network (kept in the cache), then the shipped copy, else null.
TEST_F(PluginDownloadsTest, TheThreeSourceFetchTakesTheFirstThatAnswers) {
  struct Case {
    std::string name;
    std::string path;
    bool cached;
    bool network;
    std::optional<std::string> got;
    int requests;
  };
  // Each case has its own path, so a copy cached by one cannot answer another. For a.txt the cache
  // wins although the network is up, hence no request. For fail.txt one request is made and fails,
  // no shipped copy exists, and the result is null.
  const std::vector<Case> cases = {
      {"cached", "a.txt", true, true, "cached a.txt", 0},
      {"online", "b.txt", false, true, "online b.txt", 1},
      {"server fails, none shipped", "fail.txt", false, true, std::nullopt, 1},
      {"no network, none shipped", "c.txt", false, false, std::nullopt, 0},
      {"no network, shipped", "shipped.txt", false, false, "shipped copy", 0},
      {"escaping path", "../outside.txt", false, false, std::nullopt, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    hits = 0;
    // This sets whether the device reports a network; the server runs in all cases, so zero
    // requests means that none was tried.
    world().System<engine::OutsideServices>().Configure({{"network", {{"reportsNetwork", c.network}}}});
    if (c.cached) {
      ASSERT_TRUE(world().Files().WriteAllText(world().Files().DataRoot() / c.path, "cached " + c.path));
    }
    std::optional<std::string> got;
    // A null response and a callback that never ran would both leave got empty; this flag tells
    // them apart.
    bool called = false;
    RunOut(Utilities::GetDataFromCacheOrInternetOrAssets(server.Url("/data"), c.path,
                                                         [&](const engine::HttpResponse* r) {
                                                           called = true;
                                                           if (r) got = r->body;
                                                         }));
    EXPECT_TRUE(called);
    EXPECT_EQ(got, c.got);
    EXPECT_EQ(hits, c.requests);
    // Only an answer that came over the network has to be found in the cache afterwards, as with
    // b.txt.
    if (c.got && !c.cached && c.network) {
      EXPECT_EQ(world().Files().ReadAllText(world().Files().DataRoot() / c.path), c.got);
    }
    EXPECT_FALSE(fs::exists(world().Files().DataRoot().parent_path() / "outside.txt"));
  }
}

TEST_F(PluginDownloadsTest, SavesStayInsideTheDataFolder) {
  EXPECT_TRUE(Utilities::SaveTextInPersistantStorage("More/notes.txt", "kept"));
  EXPECT_EQ(world().Files().ReadAllText(world().Files().DataRoot() / "More/notes.txt"), "kept");
  // The last name enters a folder and then climbs two levels, so it resolves to ../x.txt. An
  // absolute path matters because std::filesystem drops the left side when one is joined to it.
  for (const std::string bad : {"", "../x.txt", "/etc/x.txt", "a/../../x.txt"}) {
    SCOPED_TRACE(bad);
    EXPECT_FALSE(Utilities::SaveTextInPersistantStorage(bad, "lost"));
  }
  EXPECT_FALSE(fs::exists(world().Files().DataRoot().parent_path() / "x.txt"));
}

TEST_F(PluginDownloadsTest, TheProbeIsTrueWhenAnyOfItsAddressesAnswers) {
  const std::string dead = "http://127.0.0.1:1/";
  const std::vector<std::pair<std::vector<std::string>, bool>> cases = {
      {{dead, dead, server.Url("/ok")}, true},
      {{server.Url("/ok"), dead, dead}, true},
      {{dead, dead, dead}, false},
  };
  for (const auto& [addresses, expected] : cases) {
    config().PROBE_URLS = addresses;
    // Stays empty if the callback never runs, so "no answer" does not pass for false.
    std::optional<bool> reached;
    RunOut(Utilities::CheckInternetConnection([&reached](bool r) { reached = r; }));
    EXPECT_EQ(reached, expected);
  }
}

// A bundle is downloaded once, with its progress, and loaded from the cache afterwards; a name that
// is no plain file name is refused and nothing is requested for it.
TEST_F(PluginDownloadsTest, BundlesAreDownloadedOnceAndNamesStayInTheirFolder) {
  AssetManager assets(server.Url("/bundles/"));
  EXPECT_FALSE(assets.IsBundlePresent("rooms"));
  EXPECT_TRUE(fs::is_directory(assets.localStoragePath));
  // The folder exists by now, and an empty folder must not count as a bundle.
  EXPECT_FALSE(assets.IsBundlePresent("rooms"));
  std::vector<int> progress;
  assets.downloadProgress.Add([&progress](int p) { progress.push_back(p); });
  GameManager_2* host = GameManager_2::Existing();
  RunOut(host->StartRoutine(assets.DownloadOrLoadAssetBundle("rooms")));
  ASSERT_NE(assets.assetBundle(), nullptr);
  EXPECT_EQ(assets.GetAssetNames(), std::vector<std::string>{"Texts/Hello"});
  ASSERT_FALSE(progress.empty());
  EXPECT_EQ(progress.back(), 100);
  EXPECT_EQ(hits, 1);
  EXPECT_EQ(assets.uri, server.Url("/bundles/"));  // the base stays as given
  assets.UnloadAssets();
  EXPECT_EQ(assets.assetBundle(), nullptr);
  // Unloading drops the bundle from memory but leaves the downloaded file, so this load succeeds
  // while hits stays at 1.
  RunOut(host->StartRoutine(assets.DownloadOrLoadAssetBundle("rooms")));
  EXPECT_NE(assets.assetBundle(), nullptr);
  EXPECT_EQ(hits, 1);
  for (const std::string bad : {"../rooms", "a/rooms", "", ".."}) {
    SCOPED_TRACE(bad);
    RunOut(host->StartRoutine(assets.DownloadOrLoadAssetBundle(bad)));
    EXPECT_TRUE(LogHas("refused: not a plain file name"));
  }
  EXPECT_EQ(hits, 1);
  // The server answers 404 here. No file may remain, since a later load could take it for the
  // cached bundle.
  RunOut(host->StartRoutine(assets.DownloadOrLoadAssetBundle("absent")));
  EXPECT_TRUE(LogHas("Asset bundle absent not downloaded"));
  EXPECT_FALSE(fs::exists(assets.localStoragePath / "absent"));
}

}  // namespace
