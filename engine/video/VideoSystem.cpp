/*
 * Decides whether a clip or a URL can be opened and how long it lasts, and hands each frame's time
 * to the registered players. OpenClip and OpenUrl both answer with an Opened, which carries either
 * a length or a message naming what failed, and both consult the names in failing_. The players
 * sit in one ticker that OnFrame advances and that the destroy hooks clear of components that are
 * gone.
 */
#include "engine/video/VideoSystem.h"

#include <filesystem>
#include <nlohmann/json.hpp>

#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/platform/FileSystem.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoDecoder.h"
#include "engine/video/VideoPlayer.h"

namespace engine {

void VideoSystem::SetUrl(std::string url, float length, bool fails) {
  // A later call for the same URL replaces the earlier entry, and a negative length is stored as
  // 0.
  urls_[std::move(url)] = {length > 0 ? length : 0, fails};
}

void VideoSystem::SetFailing(std::string clipNameOrUrl, bool fails) {
  if (fails)
    failing_.insert(std::move(clipNameOrUrl));
  else
    failing_.erase(clipNameOrUrl);
}

VideoSystem::Opened VideoSystem::OpenClip(const VideoClip& clip, std::shared_ptr<VideoDecoder>& decoder) const {
  // Cleared first, so a failure or a clip without a file never leaves the caller holding an
  // earlier decoder.
  decoder.reset();
  const std::string failed = "cannot open video clip '" + clip.Name() + "'";
  if (clip.fails || failing_.count(clip.Name())) return {false, 0, failed};
  if (clip.file.empty()) return {true, clip.length, {}};
  const auto file = world_.Files().ResolveInside(world_.GetContent().Root(), clip.file);
  if (!file) return {false, 0, failed + " (its file '" + clip.file + "' is not a content path)"};
  std::string error;
  decoder = VideoDecoder::Open(*file, error);
  if (!decoder) return {false, 0, failed + " (its file '" + clip.file + "': " + error + ")"};
  const double length = decoder->Duration();
  // A file that reports no duration falls back to the length in the clip's own record.
  return {true, length > 0 ? static_cast<float>(length) : clip.length, {}};
}

const VideoClip* VideoSystem::FindUrlRecord(const std::string& url) const {
  // The first match in bundle order wins; the raw record is compared first, so only the matching
  // clip gets loaded.
  for (const auto& bundle : world_.GetContent().Bundles())
    for (const std::string& path : bundle->AssetPaths())
      if (const auto* rec = bundle->Record(path);
          rec && GetString(*rec, "kind", "") == "video" && GetString(*rec, "url", "") == url)
        return bundle->Load<VideoClip>(path);
  return nullptr;
}

VideoSystem::Opened VideoSystem::OpenUrl(const std::string& url) const {
  const Opened failed{false, 0, "cannot open video '" + url + "'"};
  if (url.empty() || failing_.count(url)) return failed;
  // An entry from SetUrl settles the matter, even a failing one: the content records are then not
  // searched.
  if (auto it = urls_.find(url); it != urls_.end())
    return it->second.fails ? failed : Opened{true, it->second.length, {}};
  if (const VideoClip* clip = FindUrlRecord(url)) return clip->fails ? failed : Opened{true, clip->length, {}};
  const bool isFile = url.rfind("file://", 0) == 0 || url.front() == '/';
  if (isFile) {
    std::error_code ec;
    std::filesystem::path file = url.rfind("file://", 0) == 0 ? url.substr(7) : url;
    return std::filesystem::is_regular_file(file, ec) ? Opened{true, defaultUrlLength, {}} : failed;
  }
  return {true, defaultUrlLength, {}};
}

void VideoSystem::Add(VideoPlayer& player) { players_.Add(player); }

void VideoSystem::Remove(VideoPlayer& player) { players_.Remove(player); }

void VideoSystem::OnFrame() {
  const double dt = world_.DeltaTime();
  players_.AdvanceAll([dt](VideoPlayer& p) { p.Advance(dt); });
}

void VideoSystem::OnComponentDestroyed(Component& component) { players_.Forget(component); }

void VideoSystem::OnComponentsDestroyed(std::span<Component* const> components) { players_.Forget(components); }

}  // namespace engine
