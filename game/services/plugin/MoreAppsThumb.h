#pragma once

#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Component;
class Log;
class SceneObject;
class Sprite;
class World;
}  // namespace engine

namespace QuilletPlugin::Modules::MoreApps::Thumbs {

// One thumbnail of the cross-promotion list.
struct XML_Scroll {
  std::string Imagelink;       // address of the thumbnail image
  std::string ImageClicklink;  // the store link it opens
  bool operator==(const XML_Scroll&) const = default;
};

// The home screen's cross-promotion strip. Each display pass checks the maker's version text (a change
// throws the cache away), takes the thumbnails list from the cache or the maker's web storage, and
// makes one button per thumbnail, whose image comes from the cache or is downloaded into it. The
// cache lives in "MoreApps" in the data folder and survives restarts.
//
// Downloaded text is untrusted: a list with a DOCTYPE (and so any entity) is refused, an entry that
// lacks an attribute or names no usable file is skipped alone, cache names stay inside their folder,
// and a failed image skips that thumbnail only. Links open behind the parental gate.
class MoreAppsThumb {
 public:
  explicit MoreAppsThumb(engine::World& world);
  ~MoreAppsThumb();

  // Run-time state:
  bool versionIncreased = false;              // the last version check saw a new version text
  std::vector<XML_Scroll> xmlContents_scroll;  // the entries of the last pass, in document order
  engine::RoutineHandle moreAppsRoutine;      // the running pass, so a caller can stop it

  std::filesystem::path LocalMoreAppsPath() const;
  std::filesystem::path XMLForThumbsPath() const;
  std::filesystem::path ThumbsCachePath() const;

  // Starts a display pass that fills content (the strip's content object) and shows contentCanvas
  // (the scroll view). The pass runs on host, the game manager when none is given.
  void DisplayMoreAppsThumb_Scrolls(engine::SceneObject* content, engine::SceneObject* contentCanvas,
                                    engine::Component* host = nullptr);
  // Opens url + the thumbnail referrer behind the parental gate.
  void OpenLink(const std::string& url);
  // Whether the file exists in directory; makes a missing directory and answers false.
  bool IsFilePresent(const std::string& fileToSearch, const std::filesystem::path& directory) const;

  // The entries of a thumbnails list; a refused or unreadable document gives none (logged).
  static std::vector<XML_Scroll> ParseThumbs(std::string_view xml, engine::Log& log);
  // The cache name of an image link: its text after the last "/", or none when that is no plain
  // file name.
  static std::optional<std::string> CacheFileName(const std::string& imageLink);

  // Buttons made by the passes so far.
  int ThumbsShown() const { return thumbsShown_; }

 private:
  engine::Routine DisplayPass(engine::Ref<engine::SceneObject> content, engine::Ref<engine::SceneObject> canvas);
  bool DisplaySingleThumb(const std::string& fileName, const std::string& url, engine::SceneObject* content);

  engine::World& world_;
  std::vector<std::unique_ptr<engine::Sprite>> sprites_;  // the thumbnails' pictures, kept for the run
  int thumbsShown_ = 0;
};

}  // namespace QuilletPlugin::Modules::MoreApps::Thumbs
