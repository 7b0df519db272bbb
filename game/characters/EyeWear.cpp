/*
 * Makes glasses wearable and runs the colour effect of the 3D pair. The effect is a routine that
 * hangs a sprite object under the scene camera, and that object is also its on/off mark: finding
 * it by name keeps a second effect from starting, and destroying it makes the routine stop at its
 * next step. The animated variant adds animator states and a fixed drawing order.
 */
#include "game/characters/EyeWear.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Sprite.h"
#include "engine/core/TypeRegistry.h"
#include "engine/render/Camera.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities::Character_2::Wearable {

using ID = Core::ID;

ENGINE_REGISTER_TYPE(EyeWear, "EyeWear");
ENGINE_REGISTER_TYPE(EyeWearAdvance, "EyeWearAdvance");

void EyeWear::VisitFields(engine::FieldVisitor& v) {
  WornItem::VisitFields(v);
  ENGINE_FIELD(v, is3Dgoggle);
  ENGINE_FIELD(v, AlphaSprite);
}

void EyeWear::Init() {
  InitWorn(ID::EYE_WEAR, {}, {ID::CHARACTER, ID::FOUR_LEGGED}, OrderReset::Always, StaysOn::CharacterOrAnimal, true);
}

namespace {

engine::SceneObject* CameraObject(Core::Systems::InteractiveSystem* hub) {
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  return camera ? &camera->Owner() : nullptr;
}

// Moves the colour towards the target by k = t x frame time, clamped to [0, 1].
engine::Color Towards(engine::Color c, engine::Color target, double k) {
  const float f = static_cast<float>(std::clamp(k, 0.0, 1.0));
  return {c.r + (target.r - c.r) * f, c.g + (target.g - c.g) * f, c.b + (target.b - c.b) * f,
          c.a + (target.a - c.a) * f};
}

// Takes the world, camera and sprite as parameters and nothing from the glasses, so it can go on
// when they are gone.
engine::Routine RunGoggleEffect(engine::World& world, engine::Ref<engine::SceneObject> cameraRef,
                                engine::Ref<engine::Sprite> sprite) {
  co_await engine::WaitSeconds(0.1);
  engine::SceneObject* camera = cameraRef.Get();
  // Checked after the wait, since the camera may have gone or another effect may have begun in the
  // meantime.
  if (!camera || camera->FindChild(EyeWear::EffectObjectName)) co_return;
  engine::SceneObject* glow = world.CreateObject(EyeWear::EffectObjectName, camera);
  glow->transform().SetLocalPosition({0, 0, 1});
  glow->transform().SetLocalScale({2, 2, 2});
  engine::Ref<engine::SpriteRenderer> renderer = glow->AddComponent<engine::SpriteRenderer>();
  renderer->SetSprite(sprite.Get());
  renderer->SetColor({0, 0, 0, 0});
  const engine::Color phases[] = {{1, 0, 0, 0.8f}, {0, 1, 0, 0.8f}, {0, 0, 1, 0.8f}};
  double effectTime = 0;
  double t = 0.05;
  for (;;) {
    for (const engine::Color& target : phases) {
      // Here t is both the phase's clock and its blending rate: at t = 0.5 a 0.02 s frame moves
      // the colour 1% of the way. Over a phase of about a second this closes only some 39% of the
      // gap, so the colours blend into each other and never become pure.
      while (t < 1) {
        engine::SpriteRenderer* r = renderer.Get();
        if (!r) co_return;  // the effect was ended
        r->SetColor(Towards(r->GetColor(), target, t * world.DeltaTime()));
        t += world.DeltaTime();
        co_await engine::WaitSeconds(0.01);
      }
      t = 0;
    }
    // Counts two frame times per round of three phases, not the time that has passed. At 0.02 s a
    // frame each round adds 0.04, so the effect ends after seven rounds, at 0.28.
    effectTime += 2 * world.DeltaTime();
    if (effectTime >= 0.25) break;
    t = 0.05;
  }
  if (engine::SpriteRenderer* r = renderer.Get()) world.Destroy(&r->Owner());
}

}  // namespace

engine::Routine EyeWear::RGBEffect3DGoggle(engine::Sprite* sprite) {
  return RunGoggleEffect(GetWorld(), CameraObject(GetISystem()), sprite);
}

void EyeWear::Destroy3DGoggleEffect() {
  engine::SceneObject* camera = CameraObject(GetISystem());
  if (engine::SceneObject* glow = camera ? camera->FindChild(EffectObjectName) : nullptr) GetWorld().Destroy(glow);
}

void EyeWearAdvance::VisitFields(engine::FieldVisitor& v) {
  EyeWear::VisitFields(v);
  ENGINE_FIELD(v, animator);
}

void EyeWearAdvance::Init() {
  if (!animator) animator = GetComponent<engine::Animator>();
  EyeWear::Init();
  // Emptied first, so a repeated Init leaves no old pointers. SetSortingOrder uses them unchecked,
  // so the renderers must live as long as the list does.
  spriteRenderers.clear();
  Owner().GetComponentsInChildren(spriteRenderers, true);
}

Core::Entities::IObject* EyeWearAdvance::OnPointerDown(engine::Vec2 point, int pointerId) {
  GetWorld().GetLog().Info("checkings EyeWear ==");
  if (engine::Animator* a = animator.Get()) a->Play("anim0");
  return EyeWear::OnPointerDown(point, pointerId);
}

// The slot's order is ignored and the base method is not called.
void EyeWearAdvance::SetSortingOrder(int) {
  if (engine::Animator* a = animator.Get()) a->Play("anim1");
  for (engine::SpriteRenderer* renderer : spriteRenderers) renderer->SetSortingOrder(WornOrder);
}

}  // namespace Core::Entities::Character_2::Wearable
