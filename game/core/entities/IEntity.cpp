/*
 * Ties a scene entity to its hub, its parent and its collider. The hub binding drives
 * registration: enabling, disabling and changing hubs each register or unregister the entity, and
 * without a hub these steps do nothing. Edges and sizes are read from the main collider's world
 * box, and the placement methods turn a wanted edge into a transform position without moving
 * anything. Sounds go through the hub's player, so they too depend on the binding.
 */
#include "game/core/entities/IEntity.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/Layer.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/util/NearestInParents.h"

namespace Core::Entities {

using Core::Systems::InteractiveSystem;

void IEntity::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, templateGuid);
  ENGINE_FIELD(v, path);
  ENGINE_FIELD(v, id);
  ENGINE_FIELD(v, mainCollider);
  ENGINE_FIELD(v, MergeId);
  ENGINE_FIELD(v, characterAnimNameOnHandlingCharacter);
  ENGINE_FIELD(v, petCharacterAnimNameOnHandling);
  ENGINE_FIELD(v, characterAnimDurationOnHandlingCharacter);
  ENGINE_FIELD(v, rewardsEarned);
}

engine::BoxCollider2D* IEntity::MainCollider() {
  // A failed search is not remembered, so a box collider added later is still found by the next
  // call.
  if (!mainCollider) mainCollider = GetComponent<engine::BoxCollider2D>();
  return mainCollider.Get();
}

void IEntity::OnCreate() {
  int layer = GetWorld().GetContent().Build().LayerIndex(Layer::Interactable);
  if (layer >= 0) Owner().SetLayer(layer);
}

void IEntity::OnEnable() {
  // An entity enabled before it has a hub is not registered here; SetISystem does it once the hub
  // is known.
  if (auto* hub = iSystem.Get()) hub->RegisterIEntity(this);
}

void IEntity::OnDisable() {
  if (auto* hub = iSystem.Get()) hub->UnRegisterIEntity(this);
}

void IEntity::SetISystem(InteractiveSystem* hub) {
  InteractiveSystem* current = iSystem.Get();
  // Binding to the same hub again must not register the entity twice. The old hub is left before
  // iSystem changes, because hooks such as IObject::OnUnRegistered reach the hub through
  // GetISystem.
  if (current == hub) return;
  if (current) current->UnRegisterIEntity(this);
  iSystem = hub;
  if (hub) hub->RegisterIEntity(this);
}

void IEntity::SetISystem() {
  SetISystem(Owner().GetComponentInParent<InteractiveSystem>(true));
}

bool IEntity::OnHandleInteractee(IObject*) { return false; }

bool IEntity::OnObstructInteractee(IObject*) { return false; }

void IEntity::SetParent(IEntity* newParent, engine::Transform* parentTransform) {
  if (newParent) {
    transform().SetParent(parentTransform ? parentTransform : &newParent->transform(), true);
  } else {
    // An entity that was never bound looks for a hub among its ancestors first; if there is none,
    // the transform stays where it is and only the parent reference is cleared.
    if (!iSystem) SetISystem();
    if (auto* hub = iSystem.Get()) transform().SetParent(&hub->transform(), true);
  }
  // The transform has already moved when the old parent is told, but the parent field still names
  // that old parent. The field changes next, so both attach hooks see the new one.
  if (IEntity* old = parent.Get()) old->OnChildRemoved(this);
  parent = newParent;
  if (newParent) {
    OnParentAttached();
    newParent->OnChildAttached(this);
  }
}

engine::Vec2 IEntity::ColliderOffset() {
  auto* c = MainCollider();
  return c ? c->Offset() : engine::Vec2{};
}

engine::Vec3 IEntity::PositionAfterSettingBottom(float y) {
  engine::Vec3 p = transform().Position();
  // The offset is taken off because the collider's centre need not be the transform's. For y = 3,
  // height 2 and offset 0.5 the result is 3 + 1 - 0.5 = 3.5: the centre lies at 4 and the bottom
  // edge at 3.
  p.y = y + Height() / 2 - ColliderOffset().y;
  return p;
}

// In a banner scene the collider's top edge lies on the line. Elsewhere the placement keeps the
// collider's bottom edge at y + 2 * offset y, so an object may rise until its lower edge reaches the
// line.
engine::Vec3 IEntity::PositionAfterSettingTop(float y) {
  engine::Vec3 p = transform().Position();
  const std::vector<std::string>& banners = GameManager_2::isBannerAdScene();
  bool banner = std::find(banners.begin(), banners.end(), GetWorld().ActiveSceneName()) != banners.end();
  // For y = 10, height 2 and offset 0.5, a banner scene gives 8.5 (top edge at 10) and another
  // scene 11.5 (bottom edge at 11).
  p.y = banner ? y - Height() / 2 - ColliderOffset().y : y + Height() / 2 + ColliderOffset().y;
  return p;
}

engine::Vec3 IEntity::PositionAfterSettingLeft(float x) {
  engine::Vec3 p = transform().Position();
  // For x = 0, width 4 and offset 1 the result is 1: the collider's centre is at 2 and its left
  // edge at 0.
  p.x = x + Width() / 2 - ColliderOffset().x;
  return p;
}

engine::Vec3 IEntity::PositionAfterSettingRight(float x) {
  engine::Vec3 p = transform().Position();
  p.x = x - Width() / 2 - ColliderOffset().x;
  return p;
}

nlohmann::ordered_json IEntity::ToJSON(nlohmann::ordered_json node) { return node; }

void IEntity::FromJSON(const nlohmann::json&) {}

std::string IEntity::GetTemplateGuidForStaticObject() {
  // Inside a group the group's template wins over the entity's own, even when the group's is an
  // empty string.
  if (const std::string* group = GroupTemplateGuid()) return *group;
  return templateGuid;
}

const std::string* IEntity::GroupTemplateGuid() const {
  IEntity* group = Library::Extensions::NearestInParents<IEntity>(Owner(), [](const IEntity& e) { return e.IsGroup(); });
  // The pointer leads into the group's own string, so it must not be kept beyond the group's life.
  return group ? &group->templateGuid : nullptr;
}

bool IEntity::IsReadyToUnload() {
  GetWorld().GetLog().Info("Unloading IEntity " + templateGuid + "\n" + templateGuid);
  return true;
}

int IEntity::GetInstanceID() {
  auto* c = MainCollider();
  // Entities without a collider all give this same value, so it cannot serve to tell them apart.
  return c ? c->InstanceId() : EMPTY;
}

engine::Bounds2D IEntity::MainBounds() {
  auto* c = MainCollider();
  return c ? c->Bounds() : engine::Bounds2D{};
}
float IEntity::Bottom() {
  auto* c = MainCollider();
  return c ? c->Bounds().min.y : 0.f;
}
float IEntity::Top() {
  auto* c = MainCollider();
  return c ? c->Bounds().max.y : 0.f;
}
float IEntity::Left() {
  auto* c = MainCollider();
  return c ? c->Bounds().min.x : 0.f;
}
float IEntity::Right() {
  auto* c = MainCollider();
  return c ? c->Bounds().max.x : 0.f;
}
float IEntity::Width() {
  auto* c = MainCollider();
  return c ? c->Bounds().Size().x : 0.f;
}
float IEntity::Height() {
  auto* c = MainCollider();
  return c ? c->Bounds().Size().y : 0.f;
}

bool IEntity::IsOverlapAABB(IEntity& other) {
  const engine::Bounds2D mine = MainBounds(), theirs = other.MainBounds();
  return theirs.min.x < mine.max.x && theirs.max.x > mine.min.x && theirs.max.y > mine.min.y &&
         theirs.min.y < mine.max.y;
}

bool IEntity::IsOverlapPoint(engine::Vec2 point) {
  auto* c = MainCollider();
  return c && c->OverlapPoint(point);
}

float IEntity::RemapValueClamped(float a, float b, float c, float d, float value) {
  // The bounds may come in either order, but a and b must differ because b - a is the divisor.
  // Mapping 0..10 to 100..200, a value of 15 is first held at 10 and gives 200; 2.5 gives 125.
  float v = std::clamp(value, std::min(a, b), std::max(a, b));
  return (d - c) * ((v - a) / (b - a)) + c;
}

engine::RoutineHandle IEntity::LateExec(std::function<void()> action, engine::RoutineAwaiter wait) {
  return StartRoutine(LateExecRoutine(std::move(action), std::move(wait)));
}

engine::RoutineHandle IEntity::LateExec(std::function<void()> action, std::function<bool()> condition) {
  return StartRoutine(LateExecRoutine(std::move(action), engine::WaitUntil(std::move(condition))));
}

Core::Systems::SoundManager* IEntity::SoundPlayer() const {
  InteractiveSystem* hub = iSystem.Get();
  return hub ? hub->Audio.Get() : nullptr;
}

void IEntity::PlayOneShot(std::string_view key, float volume) {
  if (Core::Systems::SoundManager* sounds = SoundPlayer()) sounds->PlayOneShot(key, volume);
}

void IEntity::PlayOneShot(engine::AudioClip* clip, float volume) {
  if (Core::Systems::SoundManager* sounds = SoundPlayer()) sounds->PlayOneShot(clip, volume);
}

engine::AudioClip* IEntity::SoundClip(std::string_view key) {
  Core::Systems::SoundManager* sounds = SoundPlayer();
  return sounds ? sounds->GetAudioClip(key) : nullptr;
}

engine::AudioClip* IEntity::SoundClip(std::string_view key, std::string_view fallback) {
  Core::Systems::SoundManager* sounds = SoundPlayer();
  return sounds ? sounds->GetAudioClip(key, fallback) : nullptr;
}

std::string IEntity::SoundKey(std::string_view key, std::string_view fallback) {
  Core::Systems::SoundManager* sounds = SoundPlayer();
  return sounds ? sounds->GetAudioKey(key, fallback) : std::string(key);
}

engine::Routine IEntity::LateExecRoutine(std::function<void()> action, engine::RoutineAwaiter wait) {
  // Both parameters are taken by value and so live in the coroutine's frame; references could
  // dangle by the time the wait ends.
  co_await wait;
  if (action) action();
}

}  // namespace Core::Entities
