#pragma once

#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SceneObject;
class SpriteRenderer;
}  // namespace engine

namespace Core::Entities {

class Toppings_BP;

enum class Toppings { Toppings_1 = 0, Toppings_2 = 1, Toppings_3 = 2, Candle = 3 };

// The birthday cake stand (id CAKE 4124): a cake set on it sits at its place point; a sticker
// topping leaves a decoration at its sticker spot. Its record keeps the cake.
class BirthdayCakeBase_BP : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> stikcerPos;       // where sticker decorations appear
  engine::Ref<engine::SceneObject> CakePlacePoint;   // where the cake sits
  std::vector<engine::Ref<engine::SceneObject>> dressingPos;  // the dressing spots, in order

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // A cake sits on the stand; a sticker leaves its decoration (and stays where it was let go).
  bool OnHandleInteractee(IObject* interactee) override;
  // What lands on the stand above its foot drops to the foot, in front.
  bool OnObstructInteractee(IObject* interactee) override;
  // The prop's record and "children": the cake on it.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The saved cake sits on the stand again.
  void FromJSON(const nlohmann::json& node) override;

 private:
  void Seat(IObject& cake, bool eased);
  // While its record is read, what is rebuilt lands where it was saved, not in here: it is put
  // back in by the record.
  bool restoring_ = false;
};

// The cake (id CAKE 4124): toppings fill its slots, the candle goes on top. Toppings stay for the
// visit; the cake saves no toppings of its own.
class BirthdayCake_BP : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> CandlePos;
  std::vector<engine::Ref<engine::SceneObject>> Toppings1Pos, Toppings2Pos;  // slots of each kind
  // Run-time state:
  std::vector<engine::Ref<Toppings_BP>> toppings;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Any topping is taken and placed.
  bool OnHandleInteractee(IObject* interactee) override;
  // Into the last free slot of its kind (the candle on top); a sticker, or one with no free
  // slot, stays where it was let go.
  engine::Routine MoveToppings(engine::Ref<Toppings_BP> topping);
};

// A topping (id CAKETOPPING 4125): slot toppings and a candle go on the cake; a sticker leaves a
// fading-in decoration on the stand.
class Toppings_BP : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> dressingSprite;  // template of the decoration it leaves
  Toppings toppingsType = Toppings::Toppings_1;

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHandleInteractee(IObject*) override { return false; }
  // A copy of the decoration at the spot, under the stand, fading in.
  void Dressing(engine::SceneObject& stand, engine::SceneObject& spot);
  engine::Routine FadeIn(engine::Ref<engine::SpriteRenderer> sprite);
};

// A bottle of dressing: held over a cake stand it squirts one free spot after another.
class DressingBottle_BP : public IOSimple {
 public:
  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> dressingObj;  // template of one squirt
  // Run-time state:
  engine::Ref<BirthdayCakeBase_BP> cake;         // the stand it is held over

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  bool OnHoverEnter(IEntity* entity) override;
  void OnHoverExit(IEntity* entity) override;
  engine::Routine WaitFor(float seconds);

 private:
  engine::RoutineHandle squirting_;
};

}  // namespace Core::Entities
