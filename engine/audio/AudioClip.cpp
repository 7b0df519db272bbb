/*
 * Builds an audio clip from its content record, filling in identity, playable length and file
 * path; no samples are read here, and a missing path becomes empty.
 */
#include "engine/audio/AudioClip.h"

#include "engine/content/AssetKinds.h"
#include "engine/json/JsonUtil.h"

namespace engine {

namespace {

std::unique_ptr<Object> LoadAudioClip(AssetLoadContext& ctx) {
  auto clip = std::make_unique<AudioClip>();
  SetIdentityFromRecord(*clip, ctx.record);
  clip->length = PlayableLengthFromRecord(ctx, "audio clip");
  clip->file = GetString(ctx.record, "file", "");
  return clip;
}

}  // namespace

ENGINE_REGISTER_ASSET_KIND(AudioClip, "audio", LoadAudioClip);

}  // namespace engine
