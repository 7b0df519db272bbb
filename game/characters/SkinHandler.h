#pragma once

#include <nlohmann/json.hpp>

#include "engine/core/Ref.h"

namespace engine {
class FieldVisitor;
class Material;
class Texture;
}

namespace Core::Entities::Character_2 {

class CharacterBehaviour;

// The base of the look handler of one body part: it shows what the part wears and keeps that as a
// small JSON object of its own, its customised data, which the character saves under "skin".
// Partial: the handlers' renderers, options and colour texts come with the look handlers.
class SkinHandler {
 public:
  virtual ~SkinHandler() = default;

  // Run-time state:
  engine::Ref<CharacterBehaviour> character;      // the owner, set by Init
  nlohmann::json customizedData;                  // null until the first apply or load
  engine::Ref<engine::Material> defaultMaterial;  // what ChangeSkinTextureToDefault puts back

  virtual void VisitFields(engine::FieldVisitor& /*v*/) {}
  virtual void Init(CharacterBehaviour* owner);
  // The customised data, or null without any.
  virtual nlohmann::json ToJSON() { return customizedData; }
  // Absent data (missing or null) keeps what the handler shows.
  virtual void FromJSON(const nlohmann::json& node);
  // The texture swap of the weird medicine; handlers without skin renderers ignore it.
  virtual void ChangeSkinTexture(engine::Material* /*material*/, engine::Texture* /*texture*/) {}
  virtual void ChangeSkinTextureToDefault() {}

  const nlohmann::json& CustomizedData() const { return customizedData; }
  void SetCustomizedData(nlohmann::json data) { customizedData = std::move(data); }
};

}  // namespace Core::Entities::Character_2
