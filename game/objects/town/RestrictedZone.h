#pragma once

#include <functional>

namespace engine {
class SceneObject;
}

namespace Core::Entities {

class IEntity;
class IObject;

// What the restricted wall and the restricted ground share: a character dropped there shrinks to
// 0.4 and stays; luggage and trolleys are the zone's own to deal with; anything else is sent off
// to near moveToPos and let go there.
namespace RestrictedZone {

enum class Kind { Character, Luggage, Other };

Kind KindOf(const IObject& obj);
// The character shrinks to 0.4 (no return).
void Shrink(IObject& character);
// Moves the object to moveToPos shifted left by 0..5 and 5 deeper and hands it to arrived there
// (true). Without moveToPos the zone lets it go where it is (letGo) and logs it.
bool SendAway(IEntity& zone, IObject& obj, engine::SceneObject* moveToPos, const std::function<bool()>& letGo,
              std::function<void(IObject*)> arrived);

}  // namespace RestrictedZone

}  // namespace Core::Entities
