/*
 * Starts preparing a clip and polls once a frame until the player is prepared, reports an error or
 * is gone, then writes the result to an outcome shared with the caller. Each path that runs to its
 * end sets done, with ready left false on failure.
 */
#include "game/objects/town/ClipPreparation.h"

#include "engine/core/World.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"

engine::Routine ClipPreparation::Prepare(engine::Ref<engine::VideoPlayer> player, engine::Ref<engine::VideoClip> clip,
                                         std::string who, std::shared_ptr<Outcome> outcome) {
  engine::VideoPlayer* video = player.Get();
  if (!video || !clip) {
    if (video) video->GetWorld().GetLog().Warningf("{}: no clip to play; the film ends", who);
    outcome->done = true;
    co_return;
  }
  engine::World& world = video->GetWorld();
  video->source = engine::VideoSource::Clip;
  video->clip = clip.Get();
  // The failure reaches the routine through the shared outcome: the routine may be stopped first.
  auto failed = std::make_shared<bool>(false);
  // Added before Prepare, so an error raised during that call is noticed too.
  const int token = video->ErrorReceived.Add([failed](engine::VideoPlayer&, const std::string&) { *failed = true; });
  world.GetLog().Info("video player is getting ready");
  video->Prepare();
  while (player && !player->IsPrepared() && !*failed) co_await engine::WaitNextFrame();
  // Without this, each preparation on the same player would leave one more handler behind.
  if (player) player->ErrorReceived.Remove(token);
  outcome->done = true;
  outcome->ready = player && !*failed && player->IsPrepared();
  if (!outcome->ready) world.GetLog().Warningf("{}: the clip {} could not be prepared; the film ends", who, clip->Name());
}
