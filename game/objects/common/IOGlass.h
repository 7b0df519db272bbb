#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/bases/common/IOLiquidCarrier.h"

namespace engine {
class Material;
class SceneObject;
}  // namespace engine
namespace Core::Entities::Character_2 {
class CharacterBehaviour;
}

namespace Core::Entities {

// A glass (entity id 24): its liquid rises while a fill runs and sinks with every drinking step
// at a character's mouth. The level shows through the mask over the liquid: empty, the mask sits
// below the liquid; full, its bottom has reached the liquid's bottom. A glass may refill itself
// and may hold a magical juice that tints its drinker; a timed drink at a mouth empties it at
// once after 1.5 s held there. Its level and colour are saved.
class IOGlass : public IOLiquidCarrier {
 public:
  static constexpr float FillStep = 0.01f;   // world units the mask rises per fill step
  static constexpr float DrinkStep = 0.008f; // world units it sinks per drinking step

  // Content fields (keys as named):
  std::string drinkSound;                    // sound key; "" or unknown takes "drinking juice sound"
  engine::Ref<engine::SceneObject> fillerMask;  // the mask over the liquid; may be absent
  bool isMagicalJuice = false;               // the drink tints the drinker for 10 s
  bool autoFill = false;                     // an emptied glass refills 5 s later
  engine::Color liquidColorForAutoFill = engine::Color::Clear();  // the colour of that refill
  engine::Ref<engine::Material> glowMaterial;  // the liquid's look after a pot's brew; a pot hands its own over

  // Run-time state:
  engine::Vec3 maskPosition;                 // the mask's local position when the glass is empty
  float filler_DownLimit = 0, filler_UpLimit = 0;  // world y of the liquid's bottom and top; 0 without one
  bool flag = false;                         // a drinking step happened since the glass last ran empty
  bool weirdLiquid = false;                  // it has held a pot's brew; every drinker looks angry
  bool drinking = false;                     // a timed drink runs
  bool oneTimeCall = true;                   // the timed drink's sound is still due
  engine::Color liquidcolor = engine::Color::Clear();  // the colour when the latest timed drink started
  engine::Ref<engine::Material> liquidMaterial;  // the liquid's material on set-up

  void VisitFields(engine::FieldVisitor& v) override;
  // Id 24, its partners, the drink sound, the limits and the empty mask; with autoFill the refill starts.
  void Init() override;

  // 0 empty .. 1 full.
  float Level() const { return level_; }
  // Puts the level at once (clamped to 0..1) and the mask with it.
  void SetLevel(float level);
  bool isFilled() const override { return level_ > 0; }
  engine::Color LiquidColor() const;
  void SetLiquidColor(engine::Color color);
  // Raises the level step by step until full; several may run at once.
  engine::Routine FillIt() override;
  // One drinking step: an empty glass stays empty (and refills later with autoFill).
  void DrinkIt();

  // The timed drink: held 1.5 s with its box overlapping the mouth's, the glass is drunk empty at
  // once (the drink sound plays once); taken away earlier it stays as it was.
  engine::Routine OnDrink(engine::Ref<IEntity> mouth);
  // Moves 2 units down, waits 0.5 s and is let go there (it lands on what lies under it).
  engine::Routine MoveDownwards();
  // Content events bind "MoveDownwards" to start that move.
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Over a character's mouth the glass is drunk step by step; held over a pot it fills with the brew.
  bool OnHoverEnter(IEntity* entity) override;
  bool OnHover(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;

  // The object record plus "fill" (0..1) and "color" (RRGGBBAA).
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // A level outside 0..1 is clamped and a colour that does not read is dropped, each logged.
  void FromJSON(const nlohmann::json& node) override;

 private:
  float LiquidHeight() const;       // world units
  float LocalLiquidHeight() const;  // in the glass's own space
  void PlaceMask();
  engine::Routine AutoFill();
  engine::Routine MagicalJuice(engine::Ref<Character_2::CharacterBehaviour> drinker);
  engine::Routine DrinkSound();
  static Character_2::CharacterBehaviour* OwnerOfMouth(IEntity* mouth);

  float level_ = 0;
  bool drinkSoundPlaying_ = false;
};

}  // namespace Core::Entities
