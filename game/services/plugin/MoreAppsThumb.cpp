/*
 * Fills the cross-promotion strip in one routine that runs over many frames: check the version
 * text, get the list, get each image, build the buttons, then show the strip. Each request writes
 * its outcome into a shared Pending that the routine polls, so network callbacks never touch the
 * strip's objects. Files on disk link the steps: the list and images are read back from the cache
 * folder whether they were just downloaded or kept from an earlier pass. A failed version or list
 * request is logged and the pass goes on with what the cache holds.
 */
#include "game/services/plugin/MoreAppsThumb.h"

#include <memory>

#include <pugixml.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/platform/Preferences.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"
#include "engine/services/Http.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"
#include "game/services/plugin/UntrustedXml.h"

namespace QuilletPlugin::Modules::MoreApps::Thumbs {

namespace fs = std::filesystem;

namespace {

constexpr const char* kVersionKey = "version";
constexpr const char* kListFile = "moreApps.xml";

// The outcome of one request, filled on the main thread while the pass waits for it.
struct Pending {
  bool done = false;
  engine::HttpResponse response;
};

// Needs a live PluginManager, as the instance is used unchecked; DisplayMoreAppsThumb_Scrolls
// tests for one before it starts the pass.
QuilletPluginConfig& Config() { return Core::PluginManager::Instance()->Config(); }

engine::Http& PluginHttp(engine::World& world) {
  engine::Http& http = world.System<engine::Http>();
  // The Http system belongs to the world, so the timeout is set again before each request made
  // through here.
  if (Core::PluginManager::Instance()) http.timeoutSeconds = Config().HTTP_TIMEOUT_SECONDS;
  return http;
}

void PlayIn(engine::SceneObject* canvas) {
  if (!canvas) return;
  if (auto* animator = canvas->GetComponent<engine::Animator>()) animator->Play("In");
}

}  // namespace

MoreAppsThumb::MoreAppsThumb(engine::World& world) : world_(world) {
  std::error_code ec;
  // With an empty data root the path would be the relative "MoreApps", so no folder is made then.
  // The error code form keeps a failed creation from throwing.
  if (!world_.Files().DataRoot().empty()) fs::create_directories(LocalMoreAppsPath(), ec);
}

MoreAppsThumb::~MoreAppsThumb() = default;

fs::path MoreAppsThumb::LocalMoreAppsPath() const { return world_.Files().DataRoot() / "MoreApps"; }
fs::path MoreAppsThumb::XMLForThumbsPath() const { return LocalMoreAppsPath() / "XmlForThumbs"; }
fs::path MoreAppsThumb::ThumbsCachePath() const { return LocalMoreAppsPath() / "ThumbsCache"; }

// Besides answering, this prepares the folder, so a download that follows a false answer has a
// place to write to. A directory of the searched name does not count as a file.
bool MoreAppsThumb::IsFilePresent(const std::string& fileToSearch, const fs::path& directory) const {
  std::error_code ec;
  if (!fs::is_directory(directory, ec)) {
    fs::create_directories(directory, ec);
    return false;
  }
  return fs::is_regular_file(directory / fileToSearch, ec);
}

// For example "a/icon.png?v=2" gives "icon.png": the part up to the last slash goes first, then
// everything from the first "?" or "#". A link ending in a slash leaves an empty name and gives
// none. Backslash and colon are refused because Windows reads them as parts of a path.
std::optional<std::string> MoreAppsThumb::CacheFileName(const std::string& imageLink) {
  const size_t slash = imageLink.find_last_of('/');
  std::string name = slash == std::string::npos ? imageLink : imageLink.substr(slash + 1);
  if (const size_t query = name.find_first_of("?#"); query != std::string::npos) name.resize(query);
  if (name.empty() || name == "." || name == ".." || name.find('\\') != std::string::npos ||
      name.find('\0') != std::string::npos || name.find(':') != std::string::npos)
    return std::nullopt;
  return name;
}

std::vector<XML_Scroll> MoreAppsThumb::ParseThumbs(std::string_view xml, engine::Log& log) {
  pugi::xml_document doc;
  if (!LoadUntrustedXml(doc, xml, log, "More apps list")) return {};
  std::vector<XML_Scroll> entries;
  for (const pugi::xpath_node& found : doc.select_nodes("/LOAD/Icon/Bottom")) {
    const pugi::xml_node bottom = found.node();
    const pugi::xml_attribute image = bottom.attribute("Imagelink");
    const pugi::xml_attribute click = bottom.attribute("ImageClicklink");
    // These tests are true only for an absent attribute. One that is present but empty passes
    // here, and an empty Imagelink is then refused by CacheFileName in the display pass.
    if (!image || !click) {
      log.Warning("More apps entry without Imagelink or ImageClicklink skipped");
      continue;
    }
    entries.push_back({image.value(), click.value()});
  }
  return entries;
}

void MoreAppsThumb::DisplayMoreAppsThumb_Scrolls(engine::SceneObject* content, engine::SceneObject* contentCanvas,
                                                 engine::Component* host) {
  if (!host) host = GameManager_2::Existing();
  if (!host || !Core::PluginManager::Instance()) {
    world_.GetLog().Warning("More apps strip not filled: no game manager to run it");
    return;
  }
  // The objects go in as Refs because the pass outlives this call by many frames and the scene may
  // drop them meanwhile.
  moreAppsRoutine = host->StartRoutine(DisplayPass(engine::Ref<engine::SceneObject>(content),
                                                   engine::Ref<engine::SceneObject>(contentCanvas)));
}

void MoreAppsThumb::OpenLink(const std::string& url) {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  if (!plugin || !plugin->UI()) return;
  // The referrer is joined as it stands, with no separator added, so the configured text must
  // bring its own.
  plugin->UI()->OpenLinkAfterGate(url + plugin->Config().MORE_APP_BANNER_REF);
}

engine::Routine MoreAppsThumb::DisplayPass(engine::Ref<engine::SceneObject> content,
                                           engine::Ref<engine::SceneObject> canvas) {
  engine::Log& log = world_.GetLog();
  engine::Preferences& prefs = world_.Prefs();
  const std::string storage = Config().STORAGE_URL;

  // 1. The version text: a change throws the cache away.
  auto version = std::make_shared<Pending>();
  // The callback shares ownership of the Pending, so an answer that arrives after the pass was
  // stopped still writes to live memory. The wait below can use a plain pointer, since the
  // routine's own frame holds the other share.
  PluginHttp(world_).Get(storage + Config().VERSION_URL, [version](engine::HttpResponse r) {
    version->response = std::move(r);
    version->done = true;
  });
  co_await engine::WaitUntil([v = version.get()] { return v->done; });
  versionIncreased = false;
  if (!version->response.Ok()) {
    log.Warningf("Error: {}", version->response.error);
  } else {
    const std::string& text = version->response.body;
    // On a first run "0.0" stands in for the stored text, so any other answer counts as a new
    // version.
    const std::string stored = prefs.GetString(kVersionKey, "0.0");
    log.Infof("versionInfo = {} currentVersion = {}", text, stored);
    // The texts are compared for equality, not order: going from "1.2" back to "1.1" also empties
    // the cache, and so would an added line break.
    if (text != stored) {
      prefs.SetString(kVersionKey, text);
      prefs.Save();
      versionIncreased = true;
      log.Info("version not matched - download xml");
    }
  }
  // A failed version request leaves the flag false, so the cache is kept. Only subfolders are
  // deleted, which covers both the list and the images; IsFilePresent makes them again when they
  // are next needed.
  if (versionIncreased) {
    for (const fs::path& inside : world_.Files().List(LocalMoreAppsPath()))
      if (fs::is_directory(inside)) world_.Files().DeleteDirectory(inside);
  }

  // 2. The list, from the cache or the web storage.
  const fs::path listFile = XMLForThumbsPath() / kListFile;
  if (!IsFilePresent(kListFile, XMLForThumbsPath())) {
    auto list = std::make_shared<Pending>();
    PluginHttp(world_).Download(storage + Config().XML_URL, listFile, nullptr, [list](engine::HttpResponse r) {
      list->response = std::move(r);
      list->done = true;
    });
    co_await engine::WaitUntil([l = list.get()] { return l->done; });
    // Failure does not end the pass: if no list file can be read below, the entries stay empty and
    // no buttons are made.
    if (!list->response.Ok()) log.Warningf("Error: {}", list->response.error);
  }
  xmlContents_scroll.clear();
  if (std::optional<std::string> text = world_.Files().ReadAllText(listFile)) {
    xmlContents_scroll = ParseThumbs(*text, log);
    // A list that gives nothing is not kept: the next pass fetches it afresh.
    if (xmlContents_scroll.empty()) world_.Files().Delete(listFile);
  }
  co_await engine::WaitNextFrame();

  // 3. One button per entry; an image that cannot be had skips its entry only.
  const std::vector<XML_Scroll> entries = xmlContents_scroll;
  // The loop walks a copy, since it suspends during downloads and the public xmlContents_scroll
  // could be replaced by another pass meanwhile, which would leave item dangling.
  for (const XML_Scroll& item : entries) {
    const std::optional<std::string> name = CacheFileName(item.Imagelink);
    const std::optional<fs::path> file =
        name ? world_.Files().ResolveInside(ThumbsCachePath(), *name) : std::optional<fs::path>();
    if (!file) {
      log.Warningf("More apps image name refused: {}", item.Imagelink);
      continue;
    }
    // Checked before the cache lookup, so an image already on disk is also passed over once its
    // address is no longer allowed.
    if (!Config().IsAllowedFetch(item.Imagelink)) {
      log.Warningf("More apps image refused: {} is not a maker's address", item.Imagelink);
      continue;
    }
    if (!IsFilePresent(*name, ThumbsCachePath())) {
      log.Infof("item.Imagelink-----------------{}", item.Imagelink);
      auto image = std::make_shared<Pending>();
      PluginHttp(world_).Download(item.Imagelink, *file, nullptr, [image](engine::HttpResponse r) {
        image->response = std::move(r);
        image->done = true;
      });
      co_await engine::WaitUntil([i = image.get()] { return i->done; });
      if (!image->response.Ok()) {
        log.Warningf("error = {}", image->response.error);
        continue;
      }
    }
    // Tested after the waits, because the strip's content may have been destroyed during a
    // download. Leaving here also skips showing the strip.
    if (!content) co_return;
    // A file that does not decode is deleted; otherwise IsFilePresent would find it in each later
    // pass and it would not be fetched again.
    if (!DisplaySingleThumb(*name, item.ImageClicklink, content.Get())) world_.Files().Delete(*file);
  }

  // 4. The strip comes in.
  PlayIn(canvas.Get());
  if (engine::SceneObject* view = canvas.Get()) {
    view->SetActive(true);
    if (content) content->SetActive(true);
    PlayIn(view);
    auto* scroll = view->GetComponent<engine::ScrollRect>();
    // The scroll view is pointed at the content just filled, so that it scrolls these buttons.
    if (scroll && content) scroll->content = content->GetComponent<engine::RectTransform>();
  }
}

// Gives false, with nothing created, when the cached file cannot be read or decoded; the caller
// then removes the file.
bool MoreAppsThumb::DisplaySingleThumb(const std::string& fileName, const std::string& url,
                                       engine::SceneObject* content) {
  world_.GetLog().Infof("DisplaySingleThumb {}", fileName);
  std::optional<std::vector<uint8_t>> bytes = world_.Files().ReadAllBytes(ThumbsCachePath() / fileName);
  engine::Texture2D* texture = bytes ? engine::Texture2D::Decode(world_, *bytes, fileName) : nullptr;
  if (!texture) {
    world_.GetLog().Warningf("More apps image {} is no picture; dropped from the cache", fileName);
    return false;
  }
  // The rectangle spans the whole texture, so a 128 by 64 picture gives a sprite of 128 by 64.
  auto sprite = std::make_unique<engine::Sprite>(
      texture, engine::Rect{0, 0, static_cast<float>(texture->Width()), static_cast<float>(texture->Height())},
      engine::Vec2{0, 1});
  engine::SceneObject* object = world_.CreateObject("MoreApps", content);
  auto* rect = object->AddComponent<engine::RectTransform>();
  rect->pivot = {0, 0.5f};
  auto* image = object->AddComponent<engine::Image>();
  image->sprite = sprite.get();
  auto* button = object->AddComponent<engine::Button>();
  // The url is copied because the entries may be gone by the time of a tap. OpenLink is called
  // through this, so the object must outlive its buttons.
  button->onClick.Add([this, url] { OpenLink(url); });
  object->transform().SetLocalScale({1, 1, 0});
  // The Image holds only a plain pointer; ownership ends up here. Moving the unique_ptr, or
  // growing the vector, does not move the sprite itself.
  sprites_.push_back(std::move(sprite));
  ++thumbsShown_;
  return true;
}

}  // namespace QuilletPlugin::Modules::MoreApps::Thumbs
