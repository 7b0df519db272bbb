#pragma once

#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class Log;
class VideoClip;
class VideoPlayer;
}  // namespace engine

// Prepares a clip on a video player and waits for it, for the screens of the living room. A film
// with no clip, or whose clip fails to prepare, is over at once instead of waiting for ever; each
// outcome is logged once, never once a frame.
class ClipPreparation {
 public:
  // The outcome of one preparation; Ready only once the clip is prepared.
  struct Outcome {
    bool done = false;
    bool ready = false;
  };

  // Hands the clip to the player and prepares it; the outcome is filled in once it is known.
  // "who" names the screen in the log.
  static engine::Routine Prepare(engine::Ref<engine::VideoPlayer> player, engine::Ref<engine::VideoClip> clip,
                                 std::string who, std::shared_ptr<Outcome> outcome);
};
