/*
 * Runs timed scale and fade effects as routines, with one slot per Kind in the routines array. The
 * scaling methods pick their targets and hand them to StartScale, which stops the slot's old
 * routine and starts Scale; the fade goes through TransparentCharacter and ChangeAlpha instead. A
 * routine that reaches its end empties its own slot, so a filled slot stands for an effect in
 * progress. Init has to bind the character first: without it the head, mouth, whole-body, hair and
 * skin effects have nothing to act on.
 */
#include "game/characters/CharacterWeirdBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/characters/CharacterBehaviour.h"

namespace Core::Entities::Character_2 {

ENGINE_REGISTER_TYPE(CharacterWeirdBehaviour, "CharacterWeirdBehaviour");

namespace {

// Two decimals, half to even (the default rounding mode), as the running alpha is kept.
double RoundToCents(double value) { return std::nearbyint(value * 100) / 100; }

}  // namespace

void CharacterWeirdBehaviour::Init(CharacterBehaviour* character) { characterBehaviour = character; }

void CharacterWeirdBehaviour::StartScale(Kind kind, std::vector<engine::SceneObject*> targets, float x, float y,
                                         float backToNormalTime, bool exactEnd) {
  engine::RoutineHandle& slot = routines[static_cast<int>(kind)];
  // The old routine is stopped before the targets are checked, so a request whose targets are all
  // null still cancels the running effect of its kind.
  if (slot) StopRoutine(slot);
  slot = {};
  // The routine outlives this call, so it gets references that it can test again after each wait,
  // not bare pointers.
  std::vector<engine::Ref<engine::SceneObject>> refs;
  for (engine::SceneObject* target : targets)
    if (target) refs.emplace_back(target);
  if (refs.empty()) return;
  slot = StartRoutine(Scale(kind, std::move(refs), x, y, backToNormalTime, exactEnd));
}

engine::Routine CharacterWeirdBehaviour::Scale(Kind kind, std::vector<engine::Ref<engine::SceneObject>> targets,
                                               float x, float y, float backToNormalTime, bool exactEnd) {
  engine::Vec3 to{x, y, 0};
  float hold = backToNormalTime;
  while (true) {
    std::vector<engine::Vec3> from;
    // Start sizes are read anew for each pass, so a replaced effect carries on from the size the
    // part has now. A missing target still gets an entry, which keeps from and targets matched by
    // index.
    for (auto& target : targets) from.push_back(target ? target->transform().LocalScale() : engine::Vec3{});
    float alpha = 0;
    // The last size written falls short of the goal unless alpha lands on 1. With 0.3 s frames and
    // a scale going from 1 to 2, the sizes are 1, 1.3, 1.6 and 1.9; alpha is then 1.2 and the loop
    // ends.
    while (alpha <= 1) {
      float t = std::clamp(alpha, 0.0f, 1.0f);
      for (size_t i = 0; i < targets.size(); ++i)
        if (engine::SceneObject* target = targets[i].Get())
          target->transform().SetLocalScale(from[i] + (to - from[i]) * t);
      alpha += static_cast<float>(GetWorld().DeltaTime());
      co_await engine::WaitSeconds(0.01);
    }
    // Closes the gap the loop leaves, from 1.9 to 2 in that example. The mouth is started without
    // this step and keeps its last eased size.
    if (exactEnd)
      for (auto& target : targets)
        if (target) target->transform().SetLocalScale(to);
    // With a hold of 3 the first pass is followed by a 3 s wait and a second pass back to normal,
    // which ends here because hold is then 0. With a hold of 0 the first pass is the last.
    if (hold <= 0) break;
    co_await engine::WaitSeconds(hold);
    // Back to normal with no hold, in the same slot.
    to = {1, 1, 0};
    hold = 0;
  }
  // A replaced routine is stopped before it can get here, so it cannot wipe the handle of its
  // successor.
  routines[static_cast<int>(kind)] = {};
}

void CharacterWeirdBehaviour::ScaleHead(float x, float y, float backToNormalTime) {
  CharacterBehaviour* owner = characterBehaviour.Get();
  StartScale(Kind::Head, {owner ? owner->headTransform.Get() : nullptr}, x, y, backToNormalTime, true);
}

void CharacterWeirdBehaviour::ScaleMouth(float x, float y, float backToNormalTime) {
  CharacterBehaviour* owner = characterBehaviour.Get();
  StartScale(Kind::Mouth, {owner ? owner->mouthTransform.Get() : nullptr}, x, y, backToNormalTime, false);
}

void CharacterWeirdBehaviour::ScaleEntireCharacter(float x, float y, float backToNormalTime) {
  CharacterBehaviour* owner = characterBehaviour.Get();
  StartScale(Kind::EntireCharacter, {owner ? &owner->Owner() : nullptr}, x, y, backToNormalTime, true);
}

void CharacterWeirdBehaviour::ScaleAnyTransform(engine::SceneObject* target, float x, float y, float backToNormalTime) {
  StartScale(Kind::AnyTransform, {target}, x, y, backToNormalTime, true);
}

void CharacterWeirdBehaviour::ScaleHands(engine::SceneObject* left, engine::SceneObject* right, float x, float y,
                                         float backToNormalTime) {
  StartScale(Kind::Hands, {left, right}, x, y, backToNormalTime, true);
}

void CharacterWeirdBehaviour::ScaleLegs(engine::SceneObject* left, engine::SceneObject* right, float x, float y,
                                        float backToNormalTime) {
  StartScale(Kind::Legs, {left, right}, x, y, backToNormalTime, true);
}

void CharacterWeirdBehaviour::TransparentCharacter(float alphaValue, float backToNormalTime) {
  engine::RoutineHandle& slot = routines[static_cast<int>(Kind::Transparency)];
  if (slot) StopRoutine(slot);
  slot = StartRoutine(ChangeAlpha(alphaValue, backToNormalTime));
}

engine::Routine CharacterWeirdBehaviour::ChangeAlpha(float alphaValue, float backToNormalTime) {
  std::vector<engine::Ref<engine::SpriteRenderer>> renderers;
  for (engine::SpriteRenderer* r : Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) renderers.emplace_back(r);
  double target = alphaValue;
  float hold = backToNormalTime;
  while (true) {
    // Both passes start from fully transparent, the way back too. An alphaValue of 0.5 with a hold
    // gives 0 to 0.5, the wait, then 0 to 1, not 0.5 to 1.
    double alpha = 0;
    while (alpha <= target) {
      for (auto& r : renderers)
        if (engine::SpriteRenderer* renderer = r.Get()) {
          // Only the alpha is replaced, so each renderer keeps its tint.
          engine::Color c = renderer->GetColor();
          c.a = static_cast<float>(alpha);
          renderer->SetColor(c);
        }
      // Rounding keeps the error of repeated 0.1 steps from adding up, so the pass back to normal
      // ends on exactly 1. A goal between steps is not reached: for 0.25 the last alpha shown is
      // 0.2.
      alpha = RoundToCents(alpha + 0.1);
      co_await engine::WaitNextFrame();
    }
    // Done after each pass, before the hold, or the plaster would stay visible while the character
    // waits at its faded alpha.
    HideWornPlaster();
    if (hold <= 0) break;
    co_await engine::WaitSeconds(hold);
    target = 1;
    hold = 0;
  }
  routines[static_cast<int>(Kind::Transparency)] = {};
}

void CharacterWeirdBehaviour::HideWornPlaster() {
  // The fade made every renderer visible again, the worn plaster's too; its place's plaster sprites
  // show instead of it.
  CharacterBehaviour* owner = characterBehaviour.Get();
  auto* plaster = owner ? owner->Owner().GetComponentInChildren<Wearable::IOPlasterBandage>() : nullptr;
  if (engine::SpriteRenderer* renderer = plaster ? plaster->_renderer.Get() : nullptr) {
    engine::Color c = renderer->GetColor();
    c.a = 0;
    renderer->SetColor(c);
  }
}

void CharacterWeirdBehaviour::ChangeHairColor(engine::Color color, const std::string& animationName) {
  GetWorld().GetLog().Info("changehairColor");
  CharacterBehaviour* owner = characterBehaviour.Get();
  if (!owner) return;
  owner->skinData.hairHandler.SetHairColor(color);
  // The colour is already set by now, so a character without an animator still changes its hair.
  if (owner->animator) owner->animator->Play(animationName);
}

void CharacterWeirdBehaviour::ChangeSkinTexture(engine::Material* material, engine::Texture* texture) {
  CharacterBehaviour* owner = characterBehaviour.Get();
  if (!owner) return;
  for (SkinHandler* handler : owner->skinData.TextureHandlers()) handler->ChangeSkinTexture(material, texture);
}

void CharacterWeirdBehaviour::ChangeToDefault() {
  CharacterBehaviour* owner = characterBehaviour.Get();
  if (!owner) return;
  for (SkinHandler* handler : owner->skinData.TextureHandlers()) handler->ChangeSkinTextureToDefault();
}

}  // namespace Core::Entities::Character_2
