#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the beard: the sprite under "beard" (shown only with one), the colour under "color".
class BeardHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> beard;  // the beard; may be absent

  // Run-time state:
  engine::Color beardColor = engine::Color::White();  // the beard colour at the last option; white

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one) and is on only with one;
  // beardColor takes the renderer's colour and is saved with the GUIDs.
  void Apply(const std::string& beardGuid);
  // The option, then the renderers take the colour, which is saved.
  void Apply(const std::string& beardGuid, engine::Color color);
  // The renderers take the colour, which is saved.
  void Apply(engine::Color color);
};

}  // namespace Core::Entities::Character_2
