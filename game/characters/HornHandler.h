#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the horns, saved under "lHorn" and "rHorn"; their colour is not saved.
class HornHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> LHorn;  // the left horn; may be absent
  engine::Ref<engine::SpriteRenderer> RHorn;  // the right horn; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one).
  void Apply(const std::string& rHornGuid, const std::string& lHornGuid);
  // The renderers take the colour; the data becomes present but the colour is not saved.
  void Apply(engine::Color color);
};

}  // namespace Core::Entities::Character_2
