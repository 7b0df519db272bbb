/*
 * Passes a scene's clip and volume to the shared music player as soon as the component is created,
 * which also creates that player if none exists yet.
 */
#include "game/progression/BackgroundSound_.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "game/progression/BackGroundSoundPlayer.h"

void BackgroundSound_::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, backgroundSoundClip);
  ENGINE_FIELD(v, volume);
}

void BackgroundSound_::OnCreate() {
  if (BackGroundSoundPlayer* player = BackGroundSoundPlayer::Instance()) player->setClip(backgroundSoundClip.Get(), volume);
}

ENGINE_REGISTER_TYPE(BackgroundSound_, "BackgroundSound_");
