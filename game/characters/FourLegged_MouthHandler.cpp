/*
 * Shows a mouth sprite and keeps its GUID in the pet's record, from which FromJSON brings it back.
 * Both Apply overloads end in the one that takes a GUID.
 */
#include "game/characters/FourLegged_MouthHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"
#include "game/palette/creators/MouthAsset.h"

namespace Core::Entities::Character_2::Wearable {

void FourLegged_MouthHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, mouth); }

void FourLegged_MouthHandler::FromJSON(const nlohmann::json& node) {
  FourLegged_SkinHandler::FromJSON(node);
  LoadSprite(mouth.Get(), "mouth");
}

void FourLegged_MouthHandler::Apply(const std::string& mouthGuid) {
  ShowOption(mouth.Get(), mouthGuid);
  // The GUID is recorded as given, even if it named no sprite.
  Record("mouth", mouthGuid);
}

void FourLegged_MouthHandler::Apply(const Character::Creator::MouthAsset& option) { Apply(option.mouthGuid); }

}  // namespace Core::Entities::Character_2::Wearable
