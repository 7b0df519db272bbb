/*
 * Turns a clip's sound file into samples and caches the result under the file name, so clips that
 * share a file share one decode. Get is the way in, and Load runs only on a cache miss.
 */
#include "engine/audio/SoundBank.h"

#include "engine/audio/AudioClip.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace engine {

SoundSamples SoundBank::Get(const AudioClip& clip, World& world) {
  if (clip.file.empty()) return nullptr;
  auto it = sounds_.find(clip.file);
  // A null from Load is stored as well, so a failed file is not read again on later plays.
  if (it == sounds_.end()) it = sounds_.emplace(clip.file, Load(clip, world)).first;
  return it->second;
}

SoundSamples SoundBank::Load(const AudioClip& clip, World& world) {
  Log& log = world.GetLog();
  auto resolved = world.Files().ResolveInside(world.GetContent().Root(), clip.file);
  if (!resolved) {
    log.Warningf("Audio clip '{}': sound file '{}' is not a content path; it stays silent", clip.Name(), clip.file);
    return nullptr;
  }
  auto bytes = world.Files().ReadAllBytes(*resolved);
  if (!bytes) {
    log.Warningf("Audio clip '{}': sound file '{}' cannot be read; it stays silent", clip.Name(), clip.file);
    return nullptr;
  }
  auto samples = std::make_shared<std::vector<float>>();
  // This text is logged only when decoder_ is empty, as the short circuit below then skips the
  // call that could replace it.
  std::string error = "no decoder";
  if (!decoder_ || !decoder_(*bytes, sampleRate_, *samples, error)) {
    log.Warningf("Audio clip '{}': sound file '{}' cannot be decoded ({}); it stays silent", clip.Name(), clip.file,
                 error);
    return nullptr;
  }
  return samples;
}

}  // namespace engine
