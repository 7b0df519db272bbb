#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/math/Color.h"

namespace engine {
class FieldVisitor;
class Sprite;
class SpriteRenderer;
}

namespace Core::Entities::Character_2 {

// What every look handler of a body part shares, whatever wears it (a two-legged character, a
// four-legged pet): it keeps what the part shows as a small JSON object of its own, its customised
// data, and reads sprites and colours back from it. Colours are saved as eight upper-case hex
// digits (RGBA) and read back as six (alpha 1) or eight.
class LookHandler {
 public:
  virtual ~LookHandler() = default;

  // Content fields (keys as named): none here; each handler declares its renderers.

  // Run-time state:
  nlohmann::json customizedData;  // null until the first apply or load

  virtual void VisitFields(engine::FieldVisitor& /*v*/) {}
  // The customised data, or null without any.
  virtual nlohmann::json ToJSON() { return customizedData; }
  // The node becomes the customised data; absent data (missing or null) keeps what the handler
  // shows, and data that is no object is logged and read as absent.
  virtual void FromJSON(const nlohmann::json& node);

  const nlohmann::json& CustomizedData() const { return customizedData; }
  void SetCustomizedData(nlohmann::json data) { customizedData = std::move(data); }

  // The colour a saved text stands for ("#" + six or eight hex digits), or none.
  static std::optional<engine::Color> ParseColorText(const nlohmann::json& text);

 protected:
  using Renderers = std::initializer_list<engine::SpriteRenderer*>;
  // The colour a saved colour text's renderers show before the text is parsed.
  static constexpr engine::Color FallbackColor{0.5f, 0.5f, 0.5f, 1};

  // The sprite an applied GUID names; none for an unresolved one.
  static engine::Sprite* SpriteOf(const std::string& guid);
  // The sprite a saved key names; none for no text, "", "none" or an unresolved GUID.
  static engine::Sprite* SavedSprite(const nlohmann::json& node, const char* key);
  // Writes the value under the key, making the customised data an object first.
  void Record(const char* key, nlohmann::json value);
  // Logs a saved colour text of the key that does not parse.
  void LogBadColor(const char* key, const nlohmann::json& text) const;
  // Makes absent customised data an empty object.
  void EnsureData();

  // An option's sprite on the renderer (none clears it); showIffSprite: the renderer's object is
  // on exactly when it shows a sprite. Gives the sprite.
  static engine::Sprite* ShowOption(engine::SpriteRenderer* renderer, const std::string& guid,
                                    bool showIffSprite = false);
  // The sprite saved under the key goes on the renderer when it resolves; gives it (or none).
  engine::Sprite* LoadSprite(engine::SpriteRenderer* renderer, const char* key) const;
  // When the saved data holds the colour key: the renderers show the fallback, then the parsed
  // colour when the text parses (logged when it does not).
  void LoadColor(Renderers renderers, const char* key, engine::Color fallback = FallbackColor) const;
  static void Paint(Renderers renderers, engine::Color color);
};

}  // namespace Core::Entities::Character_2
