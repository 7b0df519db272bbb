#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/characters/FourLegged_SkinHandler.h"

namespace Character::Creator {
class MouthAsset;
}

namespace Core::Entities::Character_2::Wearable {

// The mouth sprite of a four-legged pet, saved as {"mouth": the sprite's GUID}.
class FourLegged_MouthHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> mouth;  // the mouth; none

  void VisitFields(engine::FieldVisitor& v) override;
  // The saved sprite goes on the mouth when it loads; otherwise the mouth stays as it is.
  void FromJSON(const nlohmann::json& node) override;
  // The mouth shows the sprite of the GUID (none when it names nothing), which is saved.
  void Apply(const std::string& mouthGuid);
  // A mouth option: its sprite goes on the mouth and is saved.
  void Apply(const Character::Creator::MouthAsset& option);
};

}  // namespace Core::Entities::Character_2::Wearable
