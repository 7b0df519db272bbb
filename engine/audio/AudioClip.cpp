#include "engine/audio/AudioClip.h"

#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/AssetKinds.h"
#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

std::unique_ptr<Object> LoadAudioClip(AssetLoadContext& ctx) {
  auto clip = std::make_unique<AudioClip>();
  SetIdentityFromRecord(*clip, ctx.record);
  clip->length = GetFloat(ctx.record, "length", -1);
  if (!(clip->length >= 0) || !std::isfinite(clip->length)) {
    ctx.log.Warningf("{}: audio clip needs a \"length\" of 0 or more seconds; 0 is used", ctx.label);
    clip->length = 0;
  }
  return clip;
}

}  // namespace

ENGINE_REGISTER_ASSET_KIND(AudioClip, "audio", LoadAudioClip);

}  // namespace engine
