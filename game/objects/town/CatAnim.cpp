/*
 * Builds a toy's idle state from its object's name and its pick sounds from a key and a random
 * number.
 */
#include "game/objects/town/CatAnim.h"

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"

namespace Brindlewood {

void CatAnim::Init() {
  name_ = Owner().Name();
  IOSimple::Init();
  // An object named "tom" plays "tom_idle", so renaming it calls for an animator state to match.
  if (auto* animator = Owner().GetComponentInChildren<engine::Animator>()) animator->Play(name_ + "_idle");
}

void CatAnim::PlayPickSound() {
  const int number = GetWorld().Rand().Range(1, 6);
  if (!pickSound.key.empty()) PlayOneShot(pickSound.key + std::to_string(number), 1);
}

}  // namespace Brindlewood

ENGINE_REGISTER_TYPE(Brindlewood::CatAnim, "CatAnim");
