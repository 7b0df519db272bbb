/*
 * Keeps the saved look of a body part as a JSON object and moves sprites and colours between it
 * and the renderers. Applying goes through ShowOption and Record, loading through FromJSON and
 * then LoadSprite or LoadColor. The two directions treat a missing sprite differently: an applied
 * option clears the renderer, while a loaded one leaves it as it is.
 */
#include "game/characters/LookHandler.h"

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/storage/AssetLoader.h"

namespace Core::Entities::Character_2 {

void LookHandler::FromJSON(const nlohmann::json& node) {
  // Null passes this test and is stored as it is, so absent data gives no warning.
  if (!node.is_null() && !node.is_object()) {
    if (engine::World* world = engine::World::Current())
      world->GetLog().Warningf("Look data {} is no object and is read as absent", node.dump());
    customizedData = nullptr;
    return;
  }
  customizedData = node;
}

std::optional<engine::Color> LookHandler::ParseColorText(const nlohmann::json& text) {
  if (!text.is_string()) return std::nullopt;
  const std::string& digits = text.get_ref<const std::string&>();
  // Checks the length before adding "#": "FF8000" goes on as "#FF8000", while a text of five
  // digits gives none.
  if (digits.size() != 6 && digits.size() != 8) return std::nullopt;
  return engine::ColorFromHex("#" + digits);
}

engine::Sprite* LookHandler::SpriteOf(const std::string& guid) {
  AssetLoader* loader = AssetLoader::Instance();
  return loader && !guid.empty() ? loader->LoadAssetByGUID<engine::Sprite>(guid) : nullptr;
}

engine::Sprite* LookHandler::SavedSprite(const nlohmann::json& node, const char* key) {
  AssetLoader* loader = AssetLoader::Instance();
  auto it = node.is_object() ? node.find(key) : node.end();
  // The object test comes before the iterator is read, since for any other node it is just the end
  // iterator.
  if (!loader || !node.is_object() || it == node.end() || !it->is_string()) return nullptr;
  return loader->LoadAssetByGUID<engine::Sprite>(it->get_ref<const std::string&>(), nullptr);
}

void LookHandler::Record(const char* key, nlohmann::json value) {
  // Indexing an array, number or text by key would throw, so data that is no object is replaced,
  // which drops its old content.
  if (!customizedData.is_object()) customizedData = nlohmann::json::object();
  customizedData[key] = std::move(value);
}

void LookHandler::LogBadColor(const char* key, const nlohmann::json& text) const {
  if (engine::World* world = engine::World::Current())
    world->GetLog().Warningf("Look colour \"{}\" = {} is no colour text; the fallback stays", key, text.dump());
}

void LookHandler::EnsureData() {
  if (!customizedData.is_object()) customizedData = nlohmann::json::object();
}

engine::Sprite* LookHandler::ShowOption(engine::SpriteRenderer* renderer, const std::string& guid, bool showIffSprite) {
  // Looked up before the renderer test, so the caller gets the sprite even when there is nothing
  // to show it on.
  engine::Sprite* sprite = SpriteOf(guid);
  if (!renderer) return sprite;
  renderer->SetSprite(sprite);
  if (showIffSprite) renderer->Owner().SetActive(sprite != nullptr);
  return sprite;
}

engine::Sprite* LookHandler::LoadSprite(engine::SpriteRenderer* renderer, const char* key) const {
  engine::Sprite* sprite = SavedSprite(customizedData, key);
  if (renderer && sprite) renderer->SetSprite(sprite);
  return sprite;
}

void LookHandler::LoadColor(Renderers renderers, const char* key, engine::Color fallback) const {
  auto text = customizedData.is_object() ? customizedData.find(key) : customizedData.end();
  // A missing key returns before any painting, so the renderers keep their current colours.
  if (!customizedData.is_object() || text == customizedData.end()) return;
  // Painted first so that a bad text leaves a defined colour. With the default fallback, "FF0000"
  // ends as red, while "red" has three characters, does not parse, and leaves mid grey (0.5) plus
  // a log line.
  Paint(renderers, fallback);
  if (std::optional<engine::Color> color = ParseColorText(*text))
    Paint(renderers, *color);
  else
    LogBadColor(key, *text);
}

void LookHandler::Paint(Renderers renderers, engine::Color color) {
  for (engine::SpriteRenderer* renderer : renderers)
    if (renderer) renderer->SetColor(color);
}

}  // namespace Core::Entities::Character_2
