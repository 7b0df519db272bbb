/*
 * Sorts objects by class for a restricted zone and carries out two of the responses, shrinking a
 * character or moving an object off to a marker. The functions keep no state of their own;
 * SendAway leaves the letting go to the callbacks it is given.
 */
#include "game/objects/town/RestrictedZone.h"

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/tween/Easing.h"
#include "game/bases/care/IOLuggage.h"
#include "game/bases/care/IOTrolleyConnect.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/characters/CharacterWeirdBehaviour.h"
#include "game/core/entities/LerpFunction.h"

namespace Core::Entities::RestrictedZone {

using Character_2::CharacterBehaviour;

Kind KindOf(const IObject& obj) {
  if (dynamic_cast<const CharacterBehaviour*>(&obj)) return Kind::Character;
  if (dynamic_cast<const IOLuggage*>(&obj) || dynamic_cast<const IOTrolleyConnect*>(&obj)) return Kind::Luggage;
  return Kind::Other;
}

void Shrink(IObject& character) {
  // A character without effects keeps its size, and any other object is ignored.
  if (auto* kid = dynamic_cast<CharacterBehaviour*>(&character))
    if (Character_2::CharacterWeirdBehaviour* effects = kid->weirdBehaviour.Get()) effects->ScaleEntireCharacter(0.4f, 0.4f, 0);
}

bool SendAway(IEntity& zone, IObject& obj, engine::SceneObject* moveToPos, const std::function<bool()>& letGo,
              std::function<void(IObject*)> arrived) {
  if (!moveToPos) {
    zone.GetWorld().GetLog().Warningf("{}: no place to send {} to; it is let go where it is", zone.Owner().Name(),
                                      obj.Owner().Name());
    return letGo();
  }
  engine::Vec3 target = moveToPos->transform().Position();
  // With moveToPos at x 10 the target lies between 5 and 10, which spreads out objects sent to the
  // same marker.
  target.x -= zone.GetWorld().Rand().Range(0.0f, 5.0f);
  target.z += 5;
  auto move = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0.1f, std::nullopt);
  // Added before MoveTo gets the move, so the callback is in place whenever the move finishes.
  move->OnFinish.Add(std::move(arrived));
  obj.MoveTo(target, move, false);
  return true;
}

}  // namespace Core::Entities::RestrictedZone
