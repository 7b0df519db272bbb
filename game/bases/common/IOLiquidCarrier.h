#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/entities/IOSimple.h"

namespace engine {
class SpriteRenderer;
}

namespace Core::Entities {

class ILiquidFiller;

// An ordinary prop that shows a liquid on its child "filler" and takes the colour of the source
// that fills it; at most one fill is pending at a time.
class IOLiquidCarrier : public IOSimple {
 public:
  // Content fields: none (the prop's).

  // Run-time state:
  engine::Ref<engine::SpriteRenderer> filler;  // renderer of the child "filler"; may be absent
  ILiquidFiller* liquidFiller = nullptr;       // the source of the pending fill, none when idle

  // The prop's set-up, then the "filler" renderer found and cleared to no colour.
  void Init() override;
  // Ignored without a source or while a fill is pending; otherwise after waitTime seconds the
  // liquid takes the source's colour.
  void FillLiquid(ILiquidFiller* source, float waitTime);
  // Forgets a pending fill; it then changes nothing.
  void CancelFill() { liquidFiller = nullptr; }
  // How a holder fills the carrier standing in it once its colour is set: a glass rises to full;
  // the plain carrier shows its colour at once and has nothing more to do.
  virtual engine::Routine FillIt();
  // True while the carrier holds liquid; the plain carrier keeps no level.
  virtual bool isFilled() const { return false; }

 private:
  engine::Routine FillRoutine(float waitTime);
  engine::Ref<IEntity> fillerEntity_;  // the pending source's entity: a source gone meanwhile fills nothing
};

}  // namespace Core::Entities
