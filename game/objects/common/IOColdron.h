#pragma once

#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/IObject.h"

namespace engine {
class AudioSource;
class Material;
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
  engine::Ref<engine::Material> liquidMat;  // the glow a glass filled here takes; none: it keeps its look
  std::string pourSound;        // sound key played the first time a glass fills here; ""
  // The template's boiling sound: its clip's name (looked up in the scene's sounds), loop flag and
  // volume are what PlayBoilSound plays; none: no boiling sound.
  engine::Ref<engine::AudioSource> BubbleBoilSound;
  bool iscookingpot = false;    // takes food dropped in
  std::vector<engine::Ref<engine::SpriteRenderer>> liquidSprites;  // the brew's look; none
  std::string dropsound;        // sound key of food falling in; ""
  engine::Ref<engine::ParticleSystem> smokeParticle;  // plays in the food's colour; may be absent

  // Run-time state:
  bool isPouringSoundPlayed = false;
  engine::Ref<engine::AudioSource> audioS;  // the source added on set-up that plays the boiling

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A cooking pot takes location food and boils it into the food's colour; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override { return liquidColor; }
  void StopFilling();
  // Plays the boiling sound on audioS (content events bind "PlayBoilSound").
  void PlayBoilSound();
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  // The object record plus "color" (RRGGBBAA).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A colour that does not read is logged and the brew keeps its colour.
  void FromJSON(const nlohmann::json& node) override;

 private:
  engine::Routine ChangeColor(engine::Color target);
};

}  // namespace Core::Entities
