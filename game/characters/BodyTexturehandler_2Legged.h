#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the body pattern on five renderers: the sprites under "body_Pattern",
// "LH_Pattern", "RH_Pattern", "LL_Pattern" and "RL_Pattern", one colour for all under "color".
class BodyTexturehandler_2Legged : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> body_Pattern;  // the body's pattern; may be absent
  engine::Ref<engine::SpriteRenderer> LH_Pattern;    // the left arm's pattern; may be absent
  engine::Ref<engine::SpriteRenderer> RH_Pattern;    // the right arm's pattern; may be absent
  engine::Ref<engine::SpriteRenderer> LL_Pattern;    // the left leg's pattern; may be absent
  engine::Ref<engine::SpriteRenderer> RL_Pattern;    // the right leg's pattern; may be absent

  // Run-time state:
  engine::Color patternColor = engine::Color::White();  // the body_Pattern colour at the last option; white

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  void ChangeSkinTexture(engine::Material* material, engine::Texture* texture) override;
  void ChangeSkinTextureToDefault() override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one); patternColor takes the
  // renderer's colour and is saved with the GUIDs.
  void ApplyPattern(const std::string& body_TextureGuid, const std::string& LH_TextureGuid,
                    const std::string& RH_TextureGuid, const std::string& LL_TextureGuid,
                    const std::string& RL_TextureGuid);
  // The option, then the renderers take the colour, which is saved.
  void ApplyPattern(const std::string& body_TextureGuid, const std::string& LH_TextureGuid,
                    const std::string& RH_TextureGuid, const std::string& LL_TextureGuid,
                    const std::string& RL_TextureGuid, engine::Color color);
  // The renderers take the colour, which is saved.
  void ApplyPatternColor(engine::Color color);
  // patternColor becomes the colour, which is applied.
  void SetPatternColor(engine::Color color);
};

}  // namespace Core::Entities::Character_2
