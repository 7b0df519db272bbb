#pragma once

#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "game/characters/FourLegged_SkinHandler.h"

namespace Core::Entities::Character_2::Wearable {

// The colour of a four-legged pet's whole body (fifteen renderers), saved as a colour text under
// "bodyColorHandler" in its own record. Fades start from the nose's colour; the colour the nose
// shows at Init is the one SetDefaultBodyColor returns to.
class FourLegged_BodyPartsHandler : public FourLegged_SkinHandler {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SpriteRenderer> leftBackLegUpper, leftBackLegLower, leftForeLegLower;  // legs; none
  engine::Ref<engine::SpriteRenderer> leftBackLegSitLower, rightForeLegLower, rightBackLegLower;  // legs; none
  engine::Ref<engine::SpriteRenderer> bodyIdeal, bodySit, bodyStand;  // the body in each pose; none
  engine::Ref<engine::SpriteRenderer> head, rEar, lEar;               // the head and ears; none
  engine::Ref<engine::SpriteRenderer> nose;                           // the fades' start and the default colour; none
  engine::Ref<engine::SpriteRenderer> rHorn, lHorn;                   // the horns, body-coloured too; none

  // Run-time state:
  std::vector<engine::Ref<engine::SpriteRenderer>> allSkin;  // the fifteen renderers in order; empty until first needed
  engine::Color bodySkinColor = engine::Color::White();      // the last colour given to SetBodySkinColor; white
  engine::Color trueSkinColor = engine::Color::White();      // the nose's colour at Init; white

  void VisitFields(engine::FieldVisitor& v) override;
  // Builds the body list anew and takes the nose's colour as the default.
  void Init(_Brindlewood::Scripts::Cat_Character* owner) override;
  // A saved colour colours the body at once, with no fade; text that is no colour changes nothing.
  void FromJSON(const nlohmann::json& node) override;

  void SetBodySkinColor(engine::Color color);
  // Every body renderer takes the colour at once; the colour is saved.
  void Apply(engine::Color color);
  // Every body renderer fades, on the pet's routines, from the nose's colour at that moment to the
  // colour; the target is saved at once.
  void ApplyFadely(engine::Color color, _Brindlewood::Scripts::Cat_Character* owner);
  void SetDefaultBodyColor(_Brindlewood::Scripts::Cat_Character* owner);
  // Appends the fifteen body renderers to the body list.
  void AddAllElements();

 private:
  void EnsureSkinList();
};

}  // namespace Core::Entities::Character_2::Wearable
