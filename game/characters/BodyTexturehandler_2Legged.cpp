/*
 * Shows a pattern on five body renderers and keeps the matching saved entries. A choice sets the
 * sprites, reads the body's colour and records both; the colour overloads then paint all five
 * alike. Loading replays the entries through the same keys, so a key changed in one place must
 * change in the other.
 */
#include "game/characters/BodyTexturehandler_2Legged.h"

#include "engine/core/FieldVisitor.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void BodyTexturehandler_2Legged::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, body_Pattern);
  ENGINE_FIELD(v, LH_Pattern);
  ENGINE_FIELD(v, RH_Pattern);
  ENGINE_FIELD(v, LL_Pattern);
  ENGINE_FIELD(v, RL_Pattern);
}

// The GUIDs are recorded as given, even one that shows no sprite. The saved colour is that of
// body_Pattern alone; the four limbs are not asked.
void BodyTexturehandler_2Legged::ApplyPattern(const std::string& body_TextureGuid, const std::string& LH_TextureGuid,
                                              const std::string& RH_TextureGuid, const std::string& LL_TextureGuid,
                                              const std::string& RL_TextureGuid) {
  ShowOption(body_Pattern.Get(), body_TextureGuid);
  ShowOption(LH_Pattern.Get(), LH_TextureGuid);
  ShowOption(RH_Pattern.Get(), RH_TextureGuid);
  ShowOption(LL_Pattern.Get(), LL_TextureGuid);
  ShowOption(RL_Pattern.Get(), RL_TextureGuid);
  // Without a body renderer, patternColor keeps its earlier value, white at the start, and that
  // value is saved.
  if (engine::SpriteRenderer* shown = body_Pattern.Get()) patternColor = shown->GetColor();
  Record("body_Pattern", body_TextureGuid);
  Record("LH_Pattern", LH_TextureGuid);
  Record("RH_Pattern", RH_TextureGuid);
  Record("LL_Pattern", LL_TextureGuid);
  Record("RL_Pattern", RL_TextureGuid);
  Record("color", engine::ColorToHex(patternColor));
}

void BodyTexturehandler_2Legged::ApplyPattern(const std::string& body_TextureGuid, const std::string& LH_TextureGuid,
                                              const std::string& RH_TextureGuid, const std::string& LL_TextureGuid,
                                              const std::string& RL_TextureGuid, engine::Color color) {
  // The plain option runs first because it records the renderer's old colour; the record after the
  // painting puts the new one in its place. patternColor still holds the old colour afterwards.
  ApplyPattern(body_TextureGuid, LH_TextureGuid, RH_TextureGuid, LL_TextureGuid, RL_TextureGuid);
  Paint({body_Pattern.Get(), LH_Pattern.Get(), RH_Pattern.Get(), LL_Pattern.Get(), RL_Pattern.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

// Leaves patternColor alone; SetPatternColor is the call that changes both.
void BodyTexturehandler_2Legged::ApplyPatternColor(engine::Color color) {
  Paint({body_Pattern.Get(), LH_Pattern.Get(), RH_Pattern.Get(), LL_Pattern.Get(), RL_Pattern.Get()}, color);
  Record("color", engine::ColorToHex(color));
}

void BodyTexturehandler_2Legged::SetPatternColor(engine::Color color) {
  patternColor = color;
  ApplyPatternColor(color);
}

void BodyTexturehandler_2Legged::FromJSON(const nlohmann::json& node) {
  SkinHandler::FromJSON(node);
  // Sprites and colour are replayed only from a saved object; otherwise the renderers keep what
  // they show.
  if (!customizedData.is_object()) return;
  LoadSprite(body_Pattern.Get(), "body_Pattern");
  LoadSprite(LH_Pattern.Get(), "LH_Pattern");
  LoadSprite(RH_Pattern.Get(), "RH_Pattern");
  LoadSprite(LL_Pattern.Get(), "LL_Pattern");
  LoadSprite(RL_Pattern.Get(), "RL_Pattern");
  LoadColor({body_Pattern.Get(), LH_Pattern.Get(), RH_Pattern.Get(), LL_Pattern.Get(), RL_Pattern.Get()}, "color");
}

// All five renderers are passed in one list, so a swapped texture covers the body and the limbs
// together.
void BodyTexturehandler_2Legged::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  SwapTexture({body_Pattern.Get(), LH_Pattern.Get(), RH_Pattern.Get(), LL_Pattern.Get(), RL_Pattern.Get()}, material,
              texture);
}

void BodyTexturehandler_2Legged::ChangeSkinTextureToDefault() {
  SwapToDefault({body_Pattern.Get(), LH_Pattern.Get(), RH_Pattern.Get(), LL_Pattern.Get(), RL_Pattern.Get()});
}

}  // namespace Core::Entities::Character_2
