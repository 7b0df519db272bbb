#include "game/characters/SkinHandler.h"

#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

void SkinHandler::Init(CharacterBehaviour* owner) { character = owner; }

void SkinHandler::FromJSON(const nlohmann::json& node) {
  if (node.is_null()) return;
  customizedData = node;
}

}  // namespace Core::Entities::Character_2
