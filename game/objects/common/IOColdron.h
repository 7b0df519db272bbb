#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/IObject.h"

namespace engine {
class ParticleSystem;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities {

// A cauldron or cooking pot (entity id 4150): a cooking pot boils food dropped in into the
// food's colour, the brew sprites turning to it one after another; a glass held over it fills
// with the brew, which makes its drinkers angry. Its record keeps the brew's colour.
class IOColdron : public IObject, public ILiquidFiller {
 public:
  // Content fields (keys as named):
  engine::Color liquidColor = engine::Color::Green();  // the brew's colour (channels 0..1)
  std::string pourSound;        // sound key played the first time a glass fills here; ""
  bool iscookingpot = false;    // takes food dropped in
  std::vector<engine::Ref<engine::SpriteRenderer>> liquidSprites;  // the brew's look; none
  std::string dropsound;        // sound key of food falling in; ""
  engine::Ref<engine::ParticleSystem> smokeParticle;  // plays in the food's colour; may be absent

  // Run-time state:
  bool isPouringSoundPlayed = false;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A cooking pot takes location food and boils it into the food's colour; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override { return liquidColor; }
  void StopFilling();
  // The object record plus "color" (RRGGBBAA).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A colour that does not read is logged and the brew keeps its colour.
  void FromJSON(const nlohmann::json& node) override;

 private:
  engine::Routine ChangeColor(engine::Color target);
};

}  // namespace Core::Entities
