#pragma once

#include "engine/core/Ref.h"
#include "game/characters/LookHandler.h"

namespace engine {
class FieldVisitor;
class Material;
class Sprite;
class SpriteRenderer;
class Texture;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// The base of the look handler of one body part of a two-legged character: it shows what the part
// wears and keeps it as its customised data, which the character saves under "skin".
class SkinHandler : public LookHandler {
 public:
  // Content fields (keys as named): none here; each handler declares its renderers.

  // Run-time state:
  engine::Ref<CharacterBehaviour> character;      // the owner, set by Init
  engine::Ref<engine::Material> defaultMaterial;  // what ChangeSkinTextureToDefault puts back; made at the first swap

  virtual void Init(CharacterBehaviour* owner);
  // The texture swap of the weird medicine; handlers without skin renderers ignore it.
  virtual void ChangeSkinTexture(engine::Material* /*material*/, engine::Texture* /*texture*/) {}
  virtual void ChangeSkinTextureToDefault() {}

 protected:
  // The renderers take the material, each its own instance of it with the texture as "_ChangedTexture".
  static void SwapTexture(Renderers renderers, engine::Material* material, engine::Texture* texture);
  // The renderers take defaultMaterial (a fresh default sprite material, made on first use).
  void SwapToDefault(Renderers renderers);
};

}  // namespace Core::Entities::Character_2
