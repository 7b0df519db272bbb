#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class Sprite;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of both upper arms, saved under "RUHand" and "LUHand".
class HandsHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> RUHand;  // the right upper arm; may be absent
  engine::Ref<engine::SpriteRenderer> LUHand;  // the left upper arm; may be absent

  // Run-time state:
  engine::Ref<engine::Sprite> appliedSprite;  // kept for the creators; never set here

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture) override;
  void ChangeSkinTextureToDefault() override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one).
  void Apply(const std::string& rightUpperHandGuid, const std::string& leftUpperHandGuid);
};

}  // namespace Core::Entities::Character_2
