#pragma once

#include <string>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/FourLegged_SkinHandler.h"
#include "game/characters/SkinTint.h"

namespace Core::Entities::Character_2::Wearable {

// The colour of a four-legged pet's whole body (fifteen renderers), saved as a colour text under
// "bodyColorHandler" in its own record. Fades start from the nose's colour; the colour the nose
// shows at Init is the one SetDefaultBodyColor returns to.
class FourLegged_BodyPartsHandler : public FourLegged_SkinHandler, public SkinTint {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> leftBackLegUpper, leftBackLegLower, leftForeLegLower;  // legs; none
  engine::Ref<engine::SpriteRenderer> leftBackLegSitLower, rightForeLegLower, rightBackLegLower;  // legs; none
  engine::Ref<engine::SpriteRenderer> bodyIdeal, bodySit, bodyStand;  // the body in each pose; none
  engine::Ref<engine::SpriteRenderer> head, rEar, lEar;               // the head and ears; none
  engine::Ref<engine::SpriteRenderer> nose;                           // the fades' start and the default colour; none
  engine::Ref<engine::SpriteRenderer> rHorn, lHorn;                   // the horns, body-coloured too; none

  void VisitFields(engine::FieldVisitor& v) override;
  // Builds the body list anew and takes the nose's colour as the default.
  void Init(_Brindlewood::Scripts::Cat_Character* owner) override;
  // A saved colour colours the body at once, with no fade; text that is no colour changes nothing.
  void FromJSON(const nlohmann::json& node) override;

  // Appends the fifteen body renderers to the body list.
  void AddAllElements() override;
  // The skin colour, logged.
  void SetBodySkinColor(engine::Color color);

 protected:
  engine::SpriteRenderer* Reference() const override;
  void RecordTint(const std::string& colorText) override;
};

}  // namespace Core::Entities::Character_2::Wearable
