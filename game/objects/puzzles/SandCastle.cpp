/*
 * Runs a sand castle that can be drawn whole and dug away, and the shovel that digs it. The state
 * of the digging is nothing but the scales of the two parts, heap and castle. The shovel, while
 * hovering, passes a small fraction to the castle each frame, and drawing a castle resets both
 * scales.
 */
#include "game/objects/puzzles/SandCastle.h"

#include <algorithm>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

namespace {

void SetPartScale(engine::SceneObject* part, float scale) {
  if (!part) return;
  engine::Vec3 s = part->transform().LocalScale();
  part->transform().SetLocalScale({scale, scale, s.z});
}

// Closes the fraction t of the gap in x and y: with t 0.1 the castle goes from 1 to 0.9 and the
// heap from 0 to 0.115. The next call starts from there, so the change slows as it nears the
// target, and only t = 1 lands on it.
void ScalePartToward(engine::SceneObject* part, float target, float t) {
  if (!part) return;
  engine::Vec3 s = part->transform().LocalScale();
  part->transform().SetLocalScale({s.x + (target - s.x) * t, s.y + (target - s.y) * t, s.z});
}

}  // namespace

void SandCastle::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, castleRenderer);
  ENGINE_FIELD(v, sandTransform);
  ENGINE_FIELD(v, castleTransform);
  ENGINE_FIELD(v, sucessSound);
}

void SandCastle::Init() {
  id = Core::ID::SANDCASTLE;
  SetPartScale(sandTransform.Get(), 0);
  SetPartScale(castleTransform.Get(), 1);
  sucessSound = SoundKey(sucessSound, "");
}

// The scales are reset first, so a castle that was partly dug stands whole again. The sound plays
// even when there is no picture to set.
void SandCastle::DrawCastle(engine::Sprite* picture) {
  SetPartScale(sandTransform.Get(), 0);
  SetPartScale(castleTransform.Get(), 1);
  if (engine::SpriteRenderer* renderer = castleRenderer.Get(); renderer && picture) renderer->SetSprite(picture);
  PlayOneShot(sucessSound, 1);
}

void SandCastle::DeConstructCastle(float t) {
  t = std::clamp(t, 0.f, 1.f);
  ScalePartToward(sandTransform.Get(), HeapScale, t);
  ScalePartToward(castleTransform.Get(), 0, t);
}

void SandShovel::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, anim);
}

void SandShovel::Init() {
  IOSimple::Init();
  // Set after the base set-up, so that this id is the one that stays.
  id = Core::ID::SANDSHOVEL;
  onReleaseFilter.AddInteractors({Core::ID::SANDCASTLE});
  if (!anim) anim = Owner().GetComponent<engine::Animator>();
}

void SandShovel::Play(const char* state) {
  if (engine::Animator* animator = anim.Get()) animator->Play(state);
}

bool SandShovel::OnHoverEnter(IEntity* entity) {
  if (!entity || entity->id != Core::ID::SANDCASTLE) return IOSimple::OnHoverEnter(entity);
  Play("anim1");
  return true;
}

bool SandShovel::OnHover(IEntity* entity) {
  // At 1/60 s a frame t is about 0.0017. A null entity fails the cast and goes straight to the
  // base.
  if (auto* castle = dynamic_cast<SandCastle*>(entity))
    castle->DeConstructCastle(static_cast<float>(GetWorld().DeltaTime()) * DigRate);
  return IOSimple::OnHover(entity);
}

// The rest animation plays whatever the shovel leaves, a castle or not.
void SandShovel::OnHoverExit(IEntity* entity) {
  IOSimple::OnHoverExit(entity);
  Play("anim0");
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::SandCastle, "SandCastle");
ENGINE_REGISTER_TYPE(Core::Entities::SandShovel, "SandShovel");
