#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the wings, saved under "wing"; their colour is not saved.
class WingHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> wing;  // the wings; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one).
  void Apply(const std::string& wingGuid);
  // The renderers take the colour; the data becomes present but the colour is not saved.
  void Apply(engine::Color color);
};

}  // namespace Core::Entities::Character_2
