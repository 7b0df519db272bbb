#include "game/objects/common/IEBoundaries.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"

namespace Core::Entities {

void IEBoundaries::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, direction);
  ENGINE_FIELD(v, multiplier);
}

void IEBoundaries::Init() { id = Core::ID::BOUNDARIES; }

bool IEBoundaries::OnHandleInteractee(IObject* interactee) {
  // Let go again beside the strip, an object that still touches it (a gap of 0 or less in the
  // content) would come back here without end; the second time it goes to whatever lies below.
  if (!interactee || placing_ == interactee) return false;
  engine::Vec3 beside;
  if (direction == Direction::HORIZONTAL) {
    const float centre = (Left() + Right()) / 2;
    beside = interactee->Position().x < centre
                 ? interactee->PositionAfterSettingLeft(Left() - (interactee->Width() + multiplier))
                 : interactee->PositionAfterSettingRight(Right() + interactee->Width() + multiplier);
  } else {
    const float centre = (Bottom() + Top()) / 2;
    // The top edge goes below the strip through the bottom edge: the top placement keeps an
    // object's lower edge on the line outside banner scenes, which would leave it in the strip.
    beside = interactee->Position().y < centre
                 ? interactee->PositionAfterSettingBottom(Bottom() - multiplier - interactee->Height())
                 : interactee->PositionAfterSettingBottom(Top() + multiplier);
  }
  interactee->SetPosition(beside);
  GetWorld().GetLog().Info(interactee->Owner().Name() + " put beside " + Owner().Name());
  placing_ = interactee;
  interactee->OnReleased();
  placing_ = nullptr;
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IEBoundaries, "IEBoundaries");
