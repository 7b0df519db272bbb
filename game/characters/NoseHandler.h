#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the nose: its sprite under "nose", its colour under "color".
class NoseHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> nose;  // the nose; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture) override;
  void ChangeSkinTextureToDefault() override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one).
  void Apply(const std::string& noseGuid);
  // The option, then the renderers take the colour, which is saved.
  void Apply(const std::string& noseGuid, engine::Color color);
  // The renderers take the colour, which is saved.
  void Apply(engine::Color color);
};

}  // namespace Core::Entities::Character_2
