#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the ears, saved under "rightEar" and "leftEar".
class EarHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> rightEar;  // the right ear; may be absent
  engine::Ref<engine::SpriteRenderer> leftEar;   // the left ear; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture) override;
  void ChangeSkinTextureToDefault() override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one).
  void Apply(const std::string& rightEarGuid, const std::string& leftEarGuid);
};

}  // namespace Core::Entities::Character_2
