#include "engine/video/VideoClip.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/AssetKinds.h"
#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::unique_ptr<Object> LoadVideoClip(AssetLoadContext& ctx) {
  auto clip = std::make_unique<VideoClip>();
  SetIdentityFromRecord(*clip, ctx.record);
  clip->length = GetFloat(ctx.record, "length", -1);
  if (!(clip->length >= 0) || !std::isfinite(clip->length)) {
    ctx.log.Warningf("{}: video clip needs a \"length\" of 0 or more seconds; 0 is used", ctx.label);
    clip->length = 0;
  }
  clip->url = GetString(ctx.record, "url", "");
  clip->fails = GetBool(ctx.record, "fails", false);
  return clip;
}

}  // namespace

ENGINE_REGISTER_ASSET_KIND(VideoClip, "video", LoadVideoClip);

}  // namespace engine
