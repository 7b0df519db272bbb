/*
 * Shows, saves and re-skins a look made of at most two sprite renderers. Each part's key names
 * both its content field and its entry in the customised data, so a choice recorded by ApplyParts
 * is found again under the same key by FromJSON.
 */
#include "game/characters/SpritePartsHandler.h"

#include "engine/core/FieldVisitor.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"

namespace Core::Entities::Character_2 {

void SpritePartsHandler::VisitFields(engine::FieldVisitor& v) {
  ForEachPart([&](const char* key, engine::Ref<engine::SpriteRenderer>& renderer) { v.Field(key, renderer); });
}

void SpritePartsHandler::ApplyParts(const std::string& first, const std::string& second) {
  const Parts parts = GetParts();
  // Part 0 takes first and part 1 takes second, so GetParts must not yield more than two entries.
  // A null key marks an unused slot, whose guid is ignored.
  const std::string* guids[] = {&first, &second};
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].key) ShowOption(parts[i].renderer->Get(), *guids[i]);
  for (size_t i = 0; i < parts.size(); ++i)
    if (parts[i].key) Record(parts[i].key, *guids[i]);
}

void SpritePartsHandler::FromJSON(const nlohmann::json& node) {
  // The base reads the node before customizedData is tested; without an object there, no sprite is
  // loaded.
  SkinHandler::FromJSON(node);
  if (!customizedData.is_object()) return;
  ForEachPart([&](const char* key, engine::Ref<engine::SpriteRenderer>& renderer) { LoadSprite(renderer.Get(), key); });
}

void SpritePartsHandler::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  ForEachPart([&](const char*, engine::Ref<engine::SpriteRenderer>& renderer) {
    SwapTexture({renderer.Get()}, material, texture);
  });
}

void SpritePartsHandler::ChangeSkinTextureToDefault() {
  // The parts share one defaultMaterial: the first call with a renderer creates it, the next finds
  // it set.
  ForEachPart([&](const char*, engine::Ref<engine::SpriteRenderer>& renderer) { SwapToDefault({renderer.Get()}); });
}

}  // namespace Core::Entities::Character_2
