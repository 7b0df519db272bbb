#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "game/characters/SkinHandler.h"

namespace engine {
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities::Character_2 {

// The look handler of the eyes: only the lid changes, saved as its sprite GUID under "eyeLid".
class EyeHandler : public SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> eyeBall;       // the eye ball; not changed by options; may be absent
  engine::Ref<engine::SpriteRenderer> eyeLid;        // the eye lid; may be absent
  engine::Ref<engine::SpriteRenderer> leftEyeBall;   // the left eye ball; not changed by options; may be absent
  engine::Ref<engine::SpriteRenderer> rightEyeBall;  // the right eye ball; not changed by options; may be absent

  void VisitFields(engine::FieldVisitor& v) override;
  void FromJSON(const nlohmann::json& node) override;
  // An option: each renderer shows the sprite of its GUID (none for an unresolved one); the saved GUID is logged.
  void Apply(const std::string& eyeLidGuid);
};

}  // namespace Core::Entities::Character_2
