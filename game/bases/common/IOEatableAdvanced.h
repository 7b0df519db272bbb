#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "game/bases/common/IOEatable.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities {

// Food that can be prepared: a knife cuts it into its cut pieces on a chopping pad, a juicer
// presses it into juice, a pot boils it into its colour, an oven turns it into its dish, and two
// foods sharing an entry of processedEatable become that entry. Each step replaces the food by a
// new object made from a template; the used food is destroyed when it was spawned, else it waits
// out of sight and comes back to its start 5 s later.
class IOEatableAdvanced : public IOEatable {
 public:
  // Content fields (keys as named):
  engine::Ref<IObject> cuttedTemplate;           // template of the cut pieces; none: cannot be cut
  engine::Ref<IObject> preparedEatableTemplate;  // template of the cooked dish; none: the oven gives it back
  std::vector<engine::Ref<IObject>> processedEatable;  // templates it combines into; none
  engine::Color juiceColor = engine::Color::Clear();    // the juice it gives (channels 0..1); clear: none
  engine::Color eatableColor = engine::Color::Clear();  // the colour it boils a pot's brew to; clear: none
  bool spawnable = false;                        // a spawned copy, destroyed when used up
  bool cutable = false;                          // a knife may cut it now
  bool prepared = false;                         // a cooked dish
  bool cutted = false;                           // a cut piece
  engine::Vec3 deltaPosForChangePosition{0, 100, 0};  // how far below its place a used food waits

  // Run-time state:
  bool juiceable = false;                        // a juicer takes it (decided from the colours)
  bool interactableWithPot = false;              // a cooking pot takes it (decided from the colours)
  int eatableId = 0;                             // its own identity, taken on set-up
  int index = 0;                                 // position in processedEatable of the last match
  std::vector<engine::Ref<engine::SpriteRenderer>> spriteRenderers;

  void VisitFields(engine::FieldVisitor& v) override;
  // The food's set-up, its partners, its renderers and its kind from the two colours (both made
  // opaque: alpha 1).
  void Init() override;
  // Another food sharing an entry of processedEatable turns this one into that entry.
  bool OnHandleInteractee(IObject* interactee) override;
  // Thrown away it is used up; true.
  bool OnDump() override;
  // The object record plus "cutted" and "prepared"; a food waiting out of sight is saved at its start.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

  bool Cutable() const { return cutable; }
  void SetCutable(bool value) { cutable = value; }
  bool Juiceable() const { return juiceable; }
  bool Prepared() const { return prepared; }
  bool Cutted() const { return cutted; }
  bool InteractableWithPot() const { return interactableWithPot; }

  // Destroyed when spawned, otherwise back to its start after 5 s.
  void TryDestroyEatable();
  // Turns into the cut pieces (no more cutting of this one).
  void ProcessCutting();
  // Turns into the dish after the seconds, or hides that long and shows again without a dish.
  void PrepareEatable(float seconds);
  // The main collider off for the seconds, then on again and, with cut pieces to give, cuttable.
  engine::Routine ActiveEatable(float seconds);
  // The object made by the latest replacement, once it joined the scene; none before.
  IObject* LastReplacement() const { return lastReplacement_.Get(); }

 private:
  engine::Routine Replace(engine::Ref<IObject> templ, float wait);
  engine::Routine ReturnToStart();
  engine::Routine HideFor(float seconds);
  void Show(bool visible);
  bool Matches(IOEatableAdvanced& other);

  engine::Ref<IObject> lastReplacement_;
  bool returning_ = false;  // out of sight until it comes back to its start
};

}  // namespace Core::Entities
