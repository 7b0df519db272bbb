#include "game/characters/FourLegged_MouthHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2::Wearable {

void FourLegged_MouthHandler::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, mouth); }

void FourLegged_MouthHandler::FromJSON(const nlohmann::json& node) {
  FourLegged_SkinHandler::FromJSON(node);
  LoadSprite(mouth.Get(), "mouth");
}

void FourLegged_MouthHandler::Apply(const std::string& mouthGuid) {
  ShowOption(mouth.Get(), mouthGuid);
  Record("mouth", mouthGuid);
}

}  // namespace Core::Entities::Character_2::Wearable
