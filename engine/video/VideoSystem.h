#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <unordered_map>
#include <unordered_set>

#include "engine/core/ComponentTicker.h"
#include "engine/core/EngineSystem.h"

namespace engine {

class VideoClip;
class VideoDecoder;
class VideoPlayer;

// Opens videos for the players and advances them once per frame by the scaled frame time. A clip
// with a file opens that file of the content pack for decoding; its length is the file's.
// What a URL holds comes from, in order: SetUrl, a content "video" record with that "url", and
// otherwise a default: a local file ("file://" or an absolute path) opens when it exists, any other
// address opens with defaultUrlLength seconds. Tests make clips or URLs fail with SetFailing.
class VideoSystem final : public EngineSystem {
 public:
  explicit VideoSystem(World& world) : EngineSystem(world, SystemPhase::Video) {}

  float defaultUrlLength = 10;

  void SetUrl(std::string url, float length, bool fails = false);
  // Makes opening the clip with that name, or that URL, fail (or work again).
  void SetFailing(std::string clipNameOrUrl, bool fails = true);

  struct Opened {
    bool ok = false;
    float length = 0;
    std::string error;
  };
  // decoder receives the file's pictures and sound; none for a clip without a file.
  Opened OpenClip(const VideoClip& clip, std::shared_ptr<VideoDecoder>& decoder) const;
  Opened OpenUrl(const std::string& url) const;

  void Add(VideoPlayer& player);
  void Remove(VideoPlayer& player);
  void OnFrame() override;
  void OnComponentDestroyed(Component& component) override;
  void OnComponentsDestroyed(std::span<Component* const> components) override;

 private:
  struct UrlInfo {
    float length;
    bool fails;
  };
  const VideoClip* FindUrlRecord(const std::string& url) const;

  std::unordered_map<std::string, UrlInfo> urls_;
  std::unordered_set<std::string> failing_;
  ComponentTicker<VideoPlayer> players_;
};

}  // namespace engine
