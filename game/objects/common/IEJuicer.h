#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "game/bases/common/ILiquidFiller.h"
#include "game/core/entities/IObject.h"

namespace engine {
class PlayableDirector;
class SpriteRenderer;
class TimelineAsset;
}  // namespace engine

namespace Core::Entities {

class IEMugHolder;

// A juicer (entity id 32, never dragged): juiceable fruit dropped on it, or a tap, makes juice of
// the fruit's colour (of the last colour for a tap) that fills the glass in its holder once the
// pressing is over: its director plays the pressing timeline, which lasts as long as the pressing;
// meanwhile neither the juicer nor its holder can be touched. Its record keeps the glass in its
// holder.
class IEJuicer : public IObject, public ILiquidFiller {
 public:
  // Content fields (keys as named):
  engine::Ref<IEMugHolder> slot;              // the holder among the juicer's children; found when empty
  engine::Ref<engine::PlayableDirector> director;  // plays the pressing; found on the juicer when empty
  engine::Ref<engine::TimelineAsset> juicerWithJuice;     // the pressing; none: juiceDuration, unseen
  engine::Ref<engine::TimelineAsset> juicerWithoutJuice;  // the idle juicer's timeline; not played
  float juiceDuration = 1;                    // seconds the pressing takes without a timeline; 1
  engine::Color liquidColor = engine::Color::White();  // the colour of the last juice (channels 0..1); white
  engine::Ref<engine::SpriteRenderer> juiceSpriteRenderer;  // the falling juice; may be absent

  // Run-time state: whether a juice is being made (Busy).

  void VisitFields(engine::FieldVisitor& v) override;
  void Init() override;
  // Takes a juiceable food; true when taken.
  bool OnHandleInteractee(IObject* interactee) override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
  IEntity* GetEntity() override { return this; }
  engine::Color GetLiquidColor() override;
  // The object record plus "holder": the holder's record with its glass.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  void FromJSON(const nlohmann::json& node) override;

  bool Busy() const { return busy_; }

 private:
  void StartJuice();
  // The pressing's length: the timeline's when there is one to play, else juiceDuration.
  float PressSeconds() const;
  engine::Routine Hold(float seconds);
  bool busy_ = false;
};

}  // namespace Core::Entities
