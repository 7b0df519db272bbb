/*
 * Sets the eyelid sprite from a GUID, records it, and loads it again from saved data under the
 * same key.
 */
#include "game/characters/EyeHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void EyeHandler::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, eyeBall);
  ENGINE_FIELD(v, eyeLid);
  ENGINE_FIELD(v, leftEyeBall);
  ENGINE_FIELD(v, rightEyeBall);
}

void EyeHandler::Apply(const std::string& eyeLidGuid) {
  ShowOption(eyeLid.Get(), eyeLidGuid);
  Record("eyeLid", eyeLidGuid);
  // There may be no current world, in which case only the log line is skipped.
  if (engine::World* world = engine::World::Current()) world->GetLog().Info(eyeLidGuid);
}

void EyeHandler::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Without a saved object the lid keeps its sprite.
  if (!customizedData.is_object()) return;
  LoadSprite(eyeLid.Get(), "eyeLid");
}

}  // namespace Core::Entities::Character_2
