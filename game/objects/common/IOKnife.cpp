/*
 * Cuts food while the knife is dragged over it. OnHover starts the Cut routine, which hides the
 * still knife, shows the cutting animation for its length and then has the food process the cut.
 * The playingAnim flag stays set until the routine ends and keeps a second cut from starting
 * meanwhile.
 */
#include "game/objects/common/IOKnife.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

namespace {
constexpr float kCutWithoutAnimation = 0.5f;  // seconds a cut takes when the template has no animation
}

void IOKnife::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, knife);
  ENGINE_FIELD(v, knifeAnim);
}

void IOKnife::Init() {
  IOSimple::Init();
  id = Core::ID::KNIFE;
  onReleaseFilter.AddInteractors({Core::ID::EATABLE});
}

bool IOKnife::OnHoverEnter(IEntity* entity) {
  if (dynamic_cast<IOEatableAdvanced*>(entity)) return true;
  return IOSimple::OnHoverEnter(entity);
}

bool IOKnife::OnHover(IEntity* entity) {
  if (!entity) return IOSimple::OnHover(entity);
  GetWorld().GetLog().Info(entity->Owner().Name());
  auto* food = dynamic_cast<IOEatableAdvanced*>(entity);
  if (!playingAnim && food && food->Cutable()) StartRoutine(Cut(engine::Ref<IOEatableAdvanced>(food)));
  return IOSimple::OnHover(entity);
}

engine::Routine IOKnife::Cut(engine::Ref<IOEatableAdvanced> food) {
  playingAnim = true;
  // Switched off before the wait, so this food does not pass OnHover's test again after the cut
  // unless something makes it cuttable anew.
  food->SetCutable(false);
  if (knife) knife->SetActive(false);
  float length = kCutWithoutAnimation;
  if (knifeAnim) {
    knifeAnim->SetActive(true);
    if (auto* animator = knifeAnim->GetComponent<engine::Animator>()) {
      const float clip = animator->GetCurrentStateInfo(0).length;
      // A clip of length 0 leaves the 0.5 s default.
      if (clip > 0) length = clip;
    }
  }
  co_await engine::WaitSeconds(length);
  if (knifeAnim) knifeAnim->SetActive(false);
  if (knife) knife->SetActive(true);
  // The food may be gone after the wait, so the reference is tested again.
  if (food) food->ProcessCutting();
  playingAnim = false;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOKnife, "IOKnife");
