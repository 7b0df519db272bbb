#pragma once

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class AudioClip;
class SceneObject;
}
namespace Core::Entities {
class IEntity;
class IObject;
}

namespace Core::Entities::Character_2::Eating {

// The steps every mouth (the character's, a four-legged animal's, the cat's) shares, over the
// mouth's own "eatingClip" and "eatingAnimation" fields.

// The clip "eating" of the hub's sound player when the mouth has none; the eating animation hidden.
void Ready(Core::Entities::IEntity& mouth, engine::Ref<engine::AudioClip>& eatingClip,
           const engine::Ref<engine::SceneObject>& eatingAnimation);
// True for food (an IOEatable); anything else, or nothing, is refused.
bool IsFood(const Core::Entities::IObject* object);
// The bite: the eating animation shows for 1 s, the clip plays once at full volume and the food
// goes to the hub's trash.
void Bite(Core::Entities::IEntity& mouth, Core::Entities::IObject& food, engine::AudioClip* eatingClip,
          const engine::Ref<engine::SceneObject>& eatingAnimation);
// Shows the animation for 1 s; a mouth eating several times in a row runs overlapping ones.
engine::Routine ShowFor1s(engine::Ref<engine::SceneObject> animation);

}  // namespace Core::Entities::Character_2::Eating
