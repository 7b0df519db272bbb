#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Log;
class RawImage;
class RenderTexture;
class Text;
class VideoPlayer;
}  // namespace engine

namespace QuilletPlugin::MoreApps {

// The cross-promotion video panel: plays a video picked at random from the maker's video list,
// shows the app's name, and opens the app's store page (with the video referrer) behind the
// parental gate when tapped. Off line, or without a usable list, it stays hidden. A video that
// cannot be prepared is dropped and another is chosen.
class MoreAppsVideo : public engine::Component, public engine::PointerClickHandler {
 public:
  // One entry of the video list.
  struct URL {
    std::string AppName;
    std::string VideoLink;
    std::string AppLink;  // the store link with the video referrer appended
    bool operator==(const URL&) const = default;
  };

  // Content fields (keys as named):
  engine::Ref<engine::RenderTexture> vidTexture;  // the video plays into it; default none

  // Run-time state:
  int currentPlaying = -1;  // the chosen entry of urls, -1 before a choice
  std::vector<URL> urls;
  engine::Ref<engine::Text> gameText;       // the app's name, found among the children
  engine::Ref<engine::RawImage> imageObj;   // shows the video, found among the children
  engine::Ref<engine::VideoPlayer> screen;  // the player, found among the children

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnFrame() override;
  void OnPointerClick(const engine::PointerEvent& event) override;

  // The entries of a video list (the video referrer appended to each store link); a refused or
  // unreadable document, or an entry without one of its attributes, gives nothing for it (logged).
  static std::vector<URL> ParseVideos(std::string_view xml, const std::string& referrer, engine::Log& log);
  // The referrer appended to the store links of the videos.
  static std::string Referrer(const std::string& medium);

  bool Showing() const { return showing_; }

 private:
  void SetChildrenActive(bool active);
  void Choose();
  void Downloaded(bool ok, const std::string& body, const std::string& error);

  bool showing_ = false;
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
};

}  // namespace QuilletPlugin::MoreApps
