/*
 * Runs the more-apps thumbnail strip and the video panel against a loopback server that plays the
 * web storage. A display pass asks for the version text, fetches the list and images anew when
 * that text changed, and otherwise fills the strip from the cache on disk. Strip tests set the
 * served list, run Pass until its routine ends, then look at the strip's children, the cached
 * files, the request counts or the log. Handlers run on server threads and share the served lists
 * and counts with the test under one mutex. The video test takes its list from the same server.
 */
#include "game/services/plugin/MoreAppsThumb.h"

#include <gtest/gtest.h>

#include <algorithm>

#include <nlohmann/json.hpp>
#include <chrono>
#include <filesystem>
#include <map>
#include <mutex>
#include <thread>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"
#include "engine/services/OutsideServices.h"
#include "engine/video/VideoPlayer.h"
#include "engine/video/VideoSystem.h"
#include "game/services/plugin/MoreAppsVideo.h"
#include "game/services/plugin/XmlContent.h"
#include "support/LoopbackServer.h"
#include "tests/game/services/plugin/PluginWorld.h"

namespace {

namespace fs = std::filesystem;
using QuilletPlugin::Modules::MoreApps::Thumbs::MoreAppsThumb;
using QuilletPlugin::Modules::MoreApps::Thumbs::XML_Scroll;

// The maker's web storage on a loopback server: the version text, the thumbnails list and the images,
// with a count of the requests each path received.
class MoreAppsThumbTest : public testing_support::PluginWorldTest {
 protected:
  void SetUp() override {
    PluginWorldTest::SetUp();
    // A real encoded picture is served, 4 by 3 pixels, since an answer that is no picture is
    // refused.
    engine::Texture2D* picture = engine::Texture2D::Create(world(), 4, 3);
    png = picture->EncodeToPNG();
    auto& s = server.server;
    s.Get("/version.txt", [this](const httplib::Request& q, httplib::Response& r) {
      Count(q.path);
      std::lock_guard lock(mutex);
      if (versionText.empty()) r.status = 500;
      else r.set_content(versionText, "text/plain");
    });
    s.Get("/videos.xml", [this](const httplib::Request& q, httplib::Response& r) {
      Count(q.path);
      std::lock_guard lock(mutex);
      r.set_content(videoXml, "text/xml");
    });
    s.Get("/thumbs.xml", [this](const httplib::Request& q, httplib::Response& r) {
      Count(q.path);
      std::lock_guard lock(mutex);
      r.set_content(xml, "text/xml");
    });
    s.Get(R"(/img/(.+))", [this](const httplib::Request& q, httplib::Response& r) {
      Count(q.path);
      const std::string name = q.matches[1];
      if (name == "missing.png") {
        r.status = 404;
      } else if (name == "slow.png") {
        // The answer takes 1 s while HTTP_TIMEOUT_SECONDS is 0.3, so the client gives up on this
        // image first.
        std::this_thread::sleep_for(std::chrono::seconds(1));
        r.set_content(std::string(png.begin(), png.end()), "image/png");
      } else if (name == "cut.png") {
        // The header promises the whole size, but half the bytes are sent and returning false ends
        // the transfer, so the client sees a body cut short.
        r.set_content_provider(png.size(), "image/png", [this](size_t, size_t, httplib::DataSink& sink) {
          sink.write(reinterpret_cast<const char*>(png.data()), png.size() / 2);
          return false;
        });
      } else if (name == "text.png") {
        r.set_content("not a picture", "image/png");
      } else {
        r.set_content(std::string(png.begin(), png.end()), "image/png");
      }
    });
    server.Start();
    config().STORAGE_URL = server.Url("/");
    config().VERSION_URL = "version.txt";
    config().XML_URL = "thumbs.xml";
    config().VIDEO_XML_URL = "videos.xml";
    config().HTTP_TIMEOUT_SECONDS = 0.3;
  }

  void Count(const std::string& path) {
    std::lock_guard lock(mutex);
    ++hits[path];
  }
  int Hits(const std::string& path) {
    std::lock_guard lock(mutex);
    return hits[path];
  }
  void SetXml(std::string text) {
    std::lock_guard lock(mutex);
    xml = std::move(text);
  }
  std::string Img(const std::string& name) { return server.Url("/img/" + name); }
  std::string Entry(const std::string& image, const std::string& click) {
    return "<Bottom Imagelink=\"" + image + "\" ImageClicklink=\"" + click + "\"/>";
  }
  std::string List(const std::string& entries) { return "<LOAD><Icon>" + entries + "</Icon></LOAD>"; }

  MoreAppsThumb& thumbs() { return *plugin().MoreAppsThumb(); }

  // One display pass into a fresh strip, run to its end; gives the strip's content object.
  engine::SceneObject* Pass() {
    // The strip starts inactive, and the pass itself has to switch it on, which the first-start
    // test checks through ActiveSelf.
    engine::SceneObject* canvas = world().CreateObject("Strip");
    canvas->AddComponent<engine::ScrollRect>();
    canvas->SetActive(false);
    engine::SceneObject* content = world().CreateObject("Content", canvas);
    content->AddComponent<engine::RectTransform>();
    thumbs().DisplayMoreAppsThumb_Scrolls(content, canvas, host);
    // Downloads take real time, so the loop sleeps 2 ms between steps instead of just advancing
    // simulated time. The 20 s limit turns a routine that does not end into a failed check below
    // rather than a hang.
    const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (world().Routines().IsRunning(thumbs().moreAppsRoutine) && std::chrono::steady_clock::now() < until) {
      std::this_thread::sleep_for(std::chrono::milliseconds(2));
      world().Step();
    }
    EXPECT_FALSE(world().Routines().IsRunning(thumbs().moreAppsRoutine));
    return content;
  }
  std::vector<std::string> Cached() {
    std::vector<std::string> names;
    for (const fs::path& p : world().Files().List(thumbs().ThumbsCachePath())) names.push_back(p.filename().string());
    return names;
  }

  std::vector<uint8_t> png;
  std::mutex mutex;
  std::string versionText = "1.0";
  std::string xml;
  std::string videoXml;
  std::map<std::string, int> hits;
  testing_support::LoopbackServer server;  // last: stopped before what its handlers read goes
};

TEST_F(MoreAppsThumbTest, FirstStartDownloadsEverythingAndLaterStartsUseTheCache) {
  // The third link ends in the same file name as the first. Cache files are keyed by that name, so
  // three thumbnails need two files.
  SetXml(List(Entry(Img("a.png"), "https://apps.example/a") + Entry(Img("b.png"), "https://apps.example/b") +
              Entry(Img("x/a.png"), "https://apps.example/c")));
  engine::SceneObject* first = Pass();
  EXPECT_TRUE(thumbs().versionIncreased);
  // The stored version is what later passes compare with; the raw text counts, not its numeric
  // value.
  EXPECT_EQ(world().Prefs().GetString("version"), "1.0");
  EXPECT_EQ(first->transform().ChildCount(), 3);
  EXPECT_TRUE(first->Parent()->ActiveSelf());
  EXPECT_EQ(Cached(), (std::vector<std::string>{"a.png", "b.png"}));  // two entries share "a.png"
  EXPECT_TRUE(fs::exists(thumbs().XMLForThumbsPath() / "moreApps.xml"));
  EXPECT_EQ(Hits("/thumbs.xml"), 1);
  EXPECT_EQ(Hits("/img/a.png"), 1);

  // The same version: only the version text is fetched; the strip comes from the cache.
  engine::SceneObject* second = Pass();
  EXPECT_FALSE(thumbs().versionIncreased);
  EXPECT_EQ(second->transform().ChildCount(), 3);
  // The second request is for the version alone; the list count stays at 1 and the image counts
  // still sum to 2 from the first pass.
  EXPECT_EQ(Hits("/version.txt"), 2);
  EXPECT_EQ(Hits("/thumbs.xml"), 1);
  EXPECT_EQ(Hits("/img/a.png") + Hits("/img/b.png"), 2);

  // A new version text (a trailing line break is a change) throws the cache away.
  versionText = "1.0\n";
  SetXml(List(Entry(Img("c.png"), "https://apps.example/c")));
  engine::SceneObject* third = Pass();
  EXPECT_TRUE(thumbs().versionIncreased);
  EXPECT_EQ(third->transform().ChildCount(), 1);
  EXPECT_EQ(Cached(), std::vector<std::string>{"c.png"});

  // The server gone: the cached list and images still fill the strip.
  server.server.stop();
  // The version cannot be fetched now, so the pass logs the error and falls back on the list and
  // the c.png image saved by the third pass.
  engine::SceneObject* offline = Pass();
  EXPECT_EQ(offline->transform().ChildCount(), 1);
  EXPECT_TRUE(LogHas("Error: "));
}

// Hostile and failing answers: each is logged and survived, nothing lands outside the cache, and
// the strip shows what it can.
TEST_F(MoreAppsThumbTest, BadAnswersSkipOnlyWhatTheyTouch) {
  struct Case {
    std::string name;
    std::string entries;
    int shown;
    std::string logged;
  };
  const std::string good = Entry(Img("good.png"), "https://apps.example/g");
  // Each case puts the bad entry before a good one, so one shown thumbnail means the bad entry was
  // skipped and the walk went on.
  const std::vector<Case> cases = {
      {"404 image", Entry(Img("missing.png"), "https://apps.example/m") + good, 1, "answered 404"},
      {"slow image", Entry(Img("slow.png"), "https://apps.example/s") + good, 1, "error = "},
      {"truncated image", Entry(Img("cut.png"), "https://apps.example/t") + good, 1, "error = "},
      {"not a picture", Entry(Img("text.png"), "https://apps.example/t") + good, 1, "is no picture"},
      {"no Imagelink", "<Bottom ImageClicklink=\"https://apps.example/x\"/>" + good, 1, "without Imagelink"},
      {"no click link", "<Bottom Imagelink=\"" + Img("other.png") + "\"/>" + good, 1, "without Imagelink"},
      {"escaping name", Entry("http://h/..", "https://a/") + Entry("..", "x") + good, 1, "image name refused"},
      {"empty name", Entry(server.Url("/img/"), "https://a/") + good, 1, "image name refused"},
      {"other host", Entry("http://evil.example/img/e.png", "https://apps.example/e") + good, 1,
       "More apps image refused: http://evil.example/img/e.png is not a maker's address"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    world().GetLog().Clear();
    // Cache and stored version both go, so every case begins as a first start and must fetch its
    // own list. Without this, the list saved by the former case could be shown.
    world().Files().DeleteDirectory(thumbs().LocalMoreAppsPath());
    world().Prefs().DeleteKey("version");
    SetXml(List(c.entries));
    engine::SceneObject* content = Pass();
    EXPECT_EQ(content->transform().ChildCount(), c.shown);
    EXPECT_TRUE(LogHas(c.logged));
    for (const std::string& name : Cached()) EXPECT_TRUE(name == "good.png" || name == "slow.png") << name;
    // Checks the data root as well: apart from the MoreApps folder and .json or .dat files nothing
    // may appear there, so a name such as ".." has written nothing outside the cache.
    for (const fs::path& p : world().Files().List(world().Files().DataRoot()))
      EXPECT_TRUE(p.filename() == "MoreApps" || p.extension() == ".json" || p.extension() == ".dat") << p;
  }
}

TEST_F(MoreAppsThumbTest, AHostileListIsRefusedAndNotKept) {
  // The first list nests entities, lol2 standing for three times lol, and is refused for its
  // DOCTYPE. The other two are cut off inside an element and empty.
  const std::vector<std::pair<std::string, std::string>> lists = {
      {"<?xml version=\"1.0\"?><!DOCTYPE lolz [<!ENTITY lol \"lol\"><!ENTITY lol2 \"&lol;&lol;&lol;\">]>"
       "<LOAD><Icon><Bottom Imagelink=\"&lol2;\" ImageClicklink=\"x\"/></Icon></LOAD>",
       "carries a DOCTYPE"},
      {"<LOAD><Icon><Bottom Imagelink=", "unreadable"},
      {"", "unreadable"},
  };
  for (const auto& [text, logged] : lists) {
    SCOPED_TRACE(logged);
    world().Files().DeleteDirectory(thumbs().LocalMoreAppsPath());
    SetXml(text);
    engine::SceneObject* content = Pass();
    EXPECT_EQ(content->transform().ChildCount(), 0);
    EXPECT_TRUE(LogHas(logged));
    // A refused list must not be saved, or later passes with the same version would read it from
    // the cache.
    EXPECT_FALSE(fs::exists(thumbs().XMLForThumbsPath() / "moreApps.xml"));
  }
}

TEST(MoreAppsThumbNames, CacheNamesStayPlainFileNames) {
  const std::vector<std::pair<std::string, std::optional<std::string>>> cases = {
      {"http://h/img/a.png", "a.png"},  {"http://h/a.png?v=2", "a.png"}, {"a.png", "a.png"},
      {"http://h/img/", std::nullopt},  {"http://h/..", std::nullopt},   {"http://h/.", std::nullopt},
      {"http://h/a\\..\\b", std::nullopt}, {"C:evil", std::nullopt},    {"", std::nullopt},
  };
  for (const auto& [link, name] : cases) EXPECT_EQ(MoreAppsThumb::CacheFileName(link), name) << link;
}

TEST_F(MoreAppsThumbTest, AThumbnailOpensItsLinkWithTheReferrerBehindTheGate) {
  config().MAKER_HOSTS.push_back("apps.example");
  SetXml(List(Entry(Img("a.png"), "https://apps.example/a?id=1")));
  engine::SceneObject* content = Pass();
  ASSERT_EQ(content->transform().ChildCount(), 1);
  auto* button = content->transform().Child(0)->Owner().GetComponent<engine::Button>();
  ASSERT_NE(button, nullptr);
  button->Click();
  // The click alone opens nothing; typing a year 35 years back passes the gate, and then the link
  // is opened with the banner referrer appended.
  EXPECT_EQ(native().OpenedCount(), 0);
  TypeYear(ThisYear() - 35);
  EXPECT_EQ(native().LastOpened(), "https://apps.example/a?id=1" + config().MORE_APP_BANNER_REF);
}

// The video panel: a video that cannot be prepared is dropped and another chosen; the panel shows
// once one is prepared, and stays hidden without a usable list or without a network.
TEST_F(MoreAppsThumbTest, TheVideoPanelPlaysAPreparedVideoOrStaysHidden) {
  using QuilletPlugin::MoreApps::MoreAppsVideo;
  config().MAKER_HOSTS.push_back("v");  // the videos' host
  auto link = [](const std::string& name, const std::string& video) {
    return "<Link AppName=\"" + name + "\" VideoLink=\"" + video + "\" AppLink=\"https://apps.example/" + name + "?id=1\"/>";
  };
  struct Case {
    std::string name;
    std::string list;
    std::vector<std::string> failing;
    bool network;
    std::string shown;  // the app shown, empty: the panel stays hidden
  };
  // Where two fail, only B can end up shown, whichever video is chosen first, so the result does
  // not depend on the choice. The "other host" case works alike: A is refused by its address and B
  // remains.
  const std::vector<Case> cases = {
      {"all good", "<LOAD>" + link("A", "http://v/a.mp4") + "</LOAD>", {}, true, "A"},
      {"two fail", "<LOAD>" + link("A", "http://v/a.mp4") + link("B", "http://v/b.mp4") + link("C", "http://v/c.mp4") +
                       "</LOAD>",
       {"http://v/a.mp4", "http://v/c.mp4"}, true, "B"},
      {"all fail", "<LOAD>" + link("A", "http://v/a.mp4") + link("C", "http://v/c.mp4") + "</LOAD>",
       {"http://v/a.mp4", "http://v/c.mp4"}, true, ""},
      {"entry without a link", "<LOAD><Link AppName=\"A\" VideoLink=\"http://v/a.mp4\"/></LOAD>", {}, true, ""},
      {"hostile list", "<!DOCTYPE x [<!ENTITY e \"e\">]><LOAD>" + link("A", "http://v/a.mp4") + "</LOAD>", {}, true, ""},
      {"off line", "<LOAD>" + link("A", "http://v/a.mp4") + "</LOAD>", {}, false, ""},
      {"other host", "<LOAD>" + link("A", "http://evil.example/a.mp4") + link("B", "http://v/b.mp4") + "</LOAD>", {},
       true, "B"},
      {"only other hosts", "<LOAD>" + link("A", "http://evil.example/a.mp4") + "</LOAD>", {}, true, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    {
      std::lock_guard lock(mutex);
      videoXml = c.list;
    }
    world().System<engine::OutsideServices>().Configure(nlohmann::json{{"network", {{"reportsNetwork", c.network}}}});
    auto& videos = world().System<engine::VideoSystem>();
    // Sets all three addresses in each case, true or false, so a failure marked for the former
    // case is cleared.
    for (const std::string url : {"http://v/a.mp4", "http://v/b.mp4", "http://v/c.mp4"})
      videos.SetFailing(url, std::find(c.failing.begin(), c.failing.end(), url) != c.failing.end());
    engine::SceneObject* panel = world().CreateObject("MoreAppsVideo");
    // The panel is built while inactive, so its children and the player exist before
    // SetActive(true) switches the component on.
    panel->SetActive(false);
    world().CreateObject("Title", panel)->AddComponent<engine::Text>();
    world().CreateObject("Image", panel)->AddComponent<engine::RawImage>();
    auto* player = world().CreateObject("Player", panel)->AddComponent<engine::VideoPlayer>();
    // With this off, IsPlaying below can be true only if the panel started the video.
    player->playOnEnable = false;
    auto* video = panel->AddComponent<MoreAppsVideo>();
    panel->SetActive(true);
    testing_support::WaitForHttp(world());
    // The extra frames let failing videos be dropped one after another; "all fail" has two to get
    // through before its list is empty.
    world().StepFrames(10);
    const bool shown = !c.shown.empty();
    EXPECT_EQ(video->Showing(), shown);
    // Visibility is read from the Title child, because the panel object itself was switched on by
    // the test and says nothing.
    EXPECT_EQ(panel->transform().Child(0)->Owner().ActiveSelf(), shown);
    if (shown) {
      EXPECT_EQ(video->gameText->text, c.shown);
      EXPECT_TRUE(player->IsPlaying());
      // currentPlaying indexes urls, and a negative value would wrap to a huge index in the cast
      // below.
      ASSERT_GE(video->currentPlaying, 0);
      EXPECT_EQ(video->urls[static_cast<size_t>(video->currentPlaying)].AppLink,
                "https://apps.example/" + c.shown + "?id=1" + MoreAppsVideo::Referrer(config().VIDEO_MEDIUM));
    }
    if (c.list.find("evil.example") != std::string::npos) {
      EXPECT_TRUE(LogHas("More apps video refused: http://evil.example/a.mp4 is not a maker's address"));
    }
    // Holds for "all fail" alone: the other hidden cases have no video marked as failing.
    if (!shown && !c.failing.empty()) {
      EXPECT_TRUE(video->urls.empty());  // each failed in turn and was dropped
      EXPECT_TRUE(LogHas("Ganda XML"));
    }
    world().Destroy(panel);
    world().Step();
  }
}

TEST(MoreAppsRecords, OlderEntriesFormatThemselves) {
  QuilletPlugin::Modules::MoreApps::XmlContent entry{2, 1.5f, "left", "http://d", "http://c"};
  EXPECT_EQ(entry.ToString(), "priority = 2 scale = 1.5 align = left button = http://d click = http://c");
  // The parentheses keep the preprocessor from splitting the braced initializer at its comma.
  EXPECT_EQ((QuilletPlugin::Modules::MoreApps::XmlContentBottom{"http://d", "http://c"}).ToString(),
            "button = http://d click = http://c");
}

}  // namespace
