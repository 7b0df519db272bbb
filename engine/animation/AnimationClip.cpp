/*
 * Turns a "clip" content record into an AnimationClip. The length is read first, since event times
 * are then checked against it and moved back to the clip's end when they lie past it. Bad values
 * are logged and replaced or dropped, so a faulty record still yields a clip.
 */
#include "engine/animation/AnimationClip.h"

#include <algorithm>
#include <cmath>
#include <nlohmann/json.hpp>

#include "engine/content/AssetKinds.h"
#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"

namespace engine {

float ReadClipLength(const nlohmann::json& record, float def, Log& log, const std::string& label) {
  if (!record.contains("length")) return def;
  float length = GetFloat(record, "length", -1);
  // Written as !(length > 0) so that NaN is caught too, which length <= 0 would let through;
  // infinity needs the second test.
  if (!(length > 0) || !std::isfinite(length)) {
    log.Warningf("{}: clip length must be a positive number of seconds; {} is used", label, def);
    return def;
  }
  return length;
}

std::vector<AnimationEvent> ReadAnimationEvents(const nlohmann::json& list, float length, Log& log,
                                                const std::string& label) {
  std::vector<AnimationEvent> events;
  if (list.is_null()) return events;
  if (!list.is_array()) {
    log.Warningf("{}: \"events\" must be a list; ignored", label);
    return events;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const auto& e = list[i];
    AnimationEvent ev;
    ev.function = GetString(e, "function", "");
    ev.time = GetFloat(e, "time", -1);
    // A missing time reads as -1 and is refused here, as is NaN, for which time >= 0 is false.
    if (ev.function.empty() || !(ev.time >= 0)) {
      log.Warningf("{}: event {} needs a \"function\" and a \"time\" of 0 or more; skipped", label, i);
      continue;
    }
    if (ev.time > length) {
      log.Warningf("{}: event '{}' at {} s lies past the clip's end ({} s); moved to the end", label, ev.function,
                   ev.time, length);
      ev.time = length;
    }
    ev.text = GetString(e, "string", "");
    ev.number = GetFloat(e, "float", 0);
    ev.integer = GetInt(e, "int", 0);
    events.push_back(std::move(ev));
  }
  // Events given the same time, including those moved to the end, keep their order in the list, so
  // they are called in the order written.
  std::stable_sort(events.begin(), events.end(),
                   [](const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; });
  return events;
}

namespace {

std::unique_ptr<Object> LoadClip(AssetLoadContext& ctx) {
  auto clip = std::make_unique<AnimationClip>();
  SetIdentityFromRecord(*clip, ctx.record);
  clip->length = ReadClipLength(ctx.record, 1, ctx.log, ctx.label);
  clip->loop = GetBool(ctx.record, "loop", false);
  if (auto it = ctx.record.find("events"); it != ctx.record.end())
    clip->events = ReadAnimationEvents(*it, clip->length, ctx.log, ctx.label);
  return clip;
}

}  // namespace

ENGINE_REGISTER_ASSET_KIND(AnimationClip, "clip", LoadClip);

}  // namespace engine
