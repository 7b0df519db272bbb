#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the left leg alone, saved under "LeftLeg".
class TwoLegLeftLegHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> LeftLeg;  // the left leg; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture) override;
  void ChangeSkinTextureToDefault() override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one).
  void Apply(const std::string& LeftLegGuid);
};

}  // namespace Core::Entities::Character_2
