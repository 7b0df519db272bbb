#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the face: the sprite under "face", the colour under "color".
class FaceHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> face;  // the face; may be absent

  // Run-time state:
  engine::Color faceColor = engine::Color::White();  // the face colour at the last option; white

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture) override;
  void ChangeSkinTextureToDefault() override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one); faceColor takes the renderer's
  // colour and is saved with the GUIDs.
  void Apply(const std::string& faceGuid);
  // The option, then the renderers take the colour, which is saved.
  void Apply(const std::string& faceGuid, engine::Color color);
  // The renderers take the colour, which is saved.
  void Apply(engine::Color color);
};

}  // namespace Core::Entities::Character_2
