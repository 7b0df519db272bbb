/*
 * Turns a content record of kind "video" into a VideoClip and registers that loader; missing keys
 * leave file and url empty and fails false, while the length goes through the shared helper for
 * playable assets.
 */
#include "engine/video/VideoClip.h"

#include <nlohmann/json.hpp>

#include "engine/content/AssetKinds.h"
#include "engine/json/JsonUtil.h"

namespace engine {

namespace {

std::unique_ptr<Object> LoadVideoClip(AssetLoadContext& ctx) {
  auto clip = std::make_unique<VideoClip>();
  SetIdentityFromRecord(*clip, ctx.record);
  clip->length = PlayableLengthFromRecord(ctx, "video clip");
  clip->file = GetString(ctx.record, "file", "");
  clip->url = GetString(ctx.record, "url", "");
  clip->fails = GetBool(ctx.record, "fails", false);
  return clip;
}

}  // namespace

ENGINE_REGISTER_ASSET_KIND(VideoClip, "video", LoadVideoClip);

}  // namespace engine
