/*
 * Holds the eating steps as free functions that work on a mouth's own clip and animation, so
 * different mouths can share them. Ready comes first, to fill in the clip and hide the animation
 * that Bite later shows.
 */
#include "game/characters/Eating.h"

#include "engine/audio/AudioClip.h"
#include "engine/core/SceneObject.h"
#include "game/bases/common/IOEatable.h"
#include "game/core/entities/IObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/TrashSystem.h"

namespace Core::Entities::Character_2::Eating {

void Ready(Core::Entities::IEntity& mouth, engine::Ref<engine::AudioClip>& eatingClip,
           const engine::Ref<engine::SceneObject>& eatingAnimation) {
  if (!eatingClip) eatingClip = mouth.SoundClip("eating");
  if (engine::SceneObject* animation = eatingAnimation.Get()) animation->SetActive(false);
}

// The cast of a null pointer gives null, so no object counts as no food.
bool IsFood(const Core::Entities::IObject* object) { return dynamic_cast<const IOEatable*>(object) != nullptr; }

void Bite(Core::Entities::IEntity& mouth, Core::Entities::IObject& food, engine::AudioClip* eatingClip,
          const engine::Ref<engine::SceneObject>& eatingAnimation) {
  mouth.StartRoutine(ShowFor1s(eatingAnimation));
  Core::Systems::InteractiveSystem* hub = mouth.GetISystem();
  mouth.PlayOneShot(eatingClip, 1);
  // Without a hub or trash the sound and animation still play, but the food stays.
  if (hub && hub->Trash) hub->Trash->Dump(&food);
}

engine::Routine ShowFor1s(engine::Ref<engine::SceneObject> animation) {
  if (!animation) co_return;
  animation->SetActive(true);
  co_await engine::WaitSeconds(1);
  // Bites overlap: one at 0.5 s is hidden at 1 s by the routine of a bite at 0 s.
  if (animation) animation->SetActive(false);
}

}  // namespace Core::Entities::Character_2::Eating
