/*
 * Runs a treasure hunt around the scene's cross: a touch on the map fades the hidden cross in and
 * turns its collider on, and a shovel hovered over a cross digs it up. The slow effects are
 * routines that add one alpha step a frame and look again, after each wait, whether the cross
 * still exists. The cross holds the dig's mark and targets, so map and shovel share nothing else.
 * The coin prop stands apart and hands its amount to its base.
 */
#include "game/objects/puzzles/TreasureHunt.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/town/IOCross.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

void TreasureMap::Init() {
  IOSimple::Init();
  SetIsStatic(true);
}

IObject* TreasureMap::OnPointerDown(engine::Vec2 point, int pointerId) {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  cross = hub ? hub->Owner().GetComponentInChildren<IOCross>() : nullptr;
  // Static is lifted before the base press, so that this same touch can already start a drag.
  SetIsStatic(false);
  // Once Reveal has enabled the sprite this test fails, so later touches don't start the fade
  // again.
  if (IOCross* found = cross.Get(); found && found->sprite && !found->sprite->Enabled()) StartRoutine(Reveal());
  return IOSimple::OnPointerDown(point, pointerId);
}

engine::Routine TreasureMap::Reveal() {
  engine::Ref<IOCross> revealed = cross;
  engine::SpriteRenderer* drawing = revealed->sprite.Get();
  drawing->SetEnabled(true);
  alpha = drawing->GetColor();
  // From alpha 0 this takes about 100 frames; a colour that is already opaque skips the loop and
  // shows at once.
  while (alpha.a < 1) {
    alpha.a = std::min(1.f, alpha.a + RevealStep);
    drawing->SetColor(alpha);
    co_await engine::WaitNextFrame();
    if (!revealed || !revealed->sprite) co_return;
  }
  if (revealed->coll) revealed->coll->SetEnabled(true);
}

void Shovel::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, anim);
}

void Shovel::Init() {
  IOSimple::Init();
  id = Core::ID::SHOVEL;
  onReleaseFilter.AddInteractors({Core::ID::CROSS});
  if (!anim) anim = Owner().GetComponent<engine::Animator>();
  parent = Owner().Parent();
}

void Shovel::Play(const char* state) {
  if (engine::Animator* animator = anim.Get()) animator->Play(state);
}

void Shovel::BackUnderParent() {
  if (engine::SceneObject* kept = parent.Get(); kept && Owner().Parent() != kept) Owner().SetParent(kept);
}

IObject* Shovel::OnPointerDown(engine::Vec2 point, int pointerId) {
  IObject* owner = IOSimple::OnPointerDown(point, pointerId);
  BackUnderParent();
  return owner;
}

bool Shovel::OnHoverEnter(IEntity* entity) {
  auto* found = dynamic_cast<IOCross*>(entity);
  if (!found) return IOSimple::OnHoverEnter(entity);
  cross = found;
  Play("anim1");
  // Every hover over the cross would dig it again, each dig restarting the box's rise: one dig a cross.
  if (!found->digStarted) {
    // The mark sits on the cross, not on the shovel, so a second shovel doesn't dig there again
    // either.
    found->digStarted = true;
    StartRoutine(Dig(cross));
  }
  return true;
}

bool Shovel::OnHover(IEntity* entity) {
  if (!entity || entity->id != Core::ID::CROSS) return false;
  Play("anim1");
  return true;
}

void Shovel::OnHoverExit(IEntity* entity) {
  IOSimple::OnHoverExit(entity);
  BackUnderParent();
  Play("anim0");
}

// Works on its own reference: hovering over another cross meanwhile doesn't redirect it, and the
// hover's end doesn't stop it.
engine::Routine Shovel::Dig(engine::Ref<IOCross> dug) {
  co_await engine::WaitSeconds(DigDelay);
  if (!dug) co_return;
  if (dug->sprite && dug->sprite->Enabled()) dug->sprite->SetEnabled(false);
  if (engine::SpriteRenderer* ground = dug->hiddenarea.Get()) {
    alpha = ground->GetColor();
    while (alpha.a < 1) {
      alpha.a = std::min(1.f, alpha.a + FadeStep);
      ground->SetColor(alpha);
      co_await engine::WaitNextFrame();
      if (!dug || !dug->hiddenarea) co_return;
    }
  }
  co_await engine::WaitSeconds(RiseDelay);
  if (!dug) co_return;
  IObject* box = dug->treasurebox.Get();
  engine::SceneObject* end = dug->endpos.Get();
  if (!box || !end) co_return;
  // The frame time is read once: at 0.02 s the step is 0.02 x 0.5 = 0.01 for the whole rise.
  auto rise = Library::LerpFunction::GetLerpFunction(
      engine::easing::Linear, static_cast<float>(GetWorld().DeltaTime()) * RiseSpeed, std::nullopt);
  engine::Ref<IObject> treasure = dug->Treasure;
  // Hooked on before the move starts, so the finish cannot be missed; the treasure has its own
  // reference, so the cross may go meanwhile.
  rise->OnFinish.Add([treasure](IObject*) {
    if (IObject* shown = treasure.Get()) shown->Owner().SetActive(true);
  });
  box->MoveTo(end->transform().LocalPosition(), rise, true);
}

void SimpleCoinEarn::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, GiveCoin);
}

void SimpleCoinEarn::Init() {
  IOSimple::Init();
  // The dustbin asks the prop to go once and pays its coins once when it goes; offering it there a
  // second time would throw it away twice.
  rewardsEarned = GiveCoin;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::TreasureMap, "TreasureMap");
ENGINE_REGISTER_TYPE(Core::Entities::Shovel, "Shovel");
ENGINE_REGISTER_TYPE(Core::Entities::SimpleCoinEarn, "SimpleCoinEarn");
