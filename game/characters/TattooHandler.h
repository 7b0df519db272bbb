#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the tattoo: the sprite under "tattoo" (shown only with one; a saved one is
// switched on), the colour under "color".
class TattooHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> tattoo;  // the tattoo; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one) and is on only with one.
  void Apply(const std::string& tattooGuid);
  // The option, then the renderers take the colour, which is saved.
  void Apply(const std::string& tattooGuid, engine::Color color);
  // The renderers take the colour, which is saved.
  void Apply(engine::Color color);
};

}  // namespace Core::Entities::Character_2
