#include "game/core/entities/IObject.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/Layer.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/core/util/TransformExtension.h"
#include "game/core/util/Vector3Extension.h"

namespace Core::Entities {

using Core::Systems::InteractiveSystem;

void IObject::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  v.Field("Category", Category);
  v.Field("isWallMount", isWallMount);
  v.Field("isStatic", isStatic);
  v.Field("IsUnlockable", IsUnlockable);
  v.Field("canSink", canSink);
  v.Field("touchCollider", touchCollider);
  v.Field("interacteeCollider", interacteeCollider);
}

void IObject::OnCreate() {
  IEntity::OnCreate();
  InteracteeCollider();
  StartPosition = transform().Position();
}

engine::Collider2D* IObject::FetchCollider(const char* childName, const engine::Collider2D* shapeFrom,
                                           std::string_view layerName) {
  std::string_view kind = shapeFrom ? std::string_view(engine::TypeRegistry::Global().NameOf(*shapeFrom))
                                    : std::string_view("BoxCollider2D");
  engine::Collider2D* collider = nullptr;
  bool added = Library::Extensions::TransformExtension::FetchComponentInChild<engine::Collider2D>(
      transform(), childName, collider, kind.empty() ? "BoxCollider2D" : kind);
  if (added && collider) {
    int layer = GetWorld().GetContent().Build().LayerIndex(layerName);
    if (layer >= 0) collider->Owner().SetLayer(layer);
    if (shapeFrom) Library::Extensions::Collider2DExtension::CopyFrom(*collider, *shapeFrom);
  }
  return collider;
}

engine::Collider2D* IObject::TouchCollider() {
  if (!touchCollider) touchCollider = FetchCollider("TouchCollider", MainCollider(), Layer::Touchable);
  return touchCollider.Get();
}

engine::Collider2D* IObject::InteracteeCollider() {
  if (!interacteeCollider)
    interacteeCollider = FetchCollider("InteracteeCollider", TouchCollider(), Layer::Interactable);
  return interacteeCollider.Get();
}

void IObject::ToggleAllColliders(bool enabled) {
  for (engine::Collider2D* c : {static_cast<engine::Collider2D*>(MainCollider()), TouchCollider(), InteracteeCollider()})
    if (c) c->SetEnabled(enabled);
}

void IObject::OnRegistered() {
  InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  hub->RegisterIObject(this);
  if (engine::Collider2D* touch = TouchCollider()) hub->RegisterTouchCollider(touch, this);
}

void IObject::OnUnRegistered() {
  InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  hub->UnRegisterIObject(this);
  if (engine::Collider2D* touch = TouchCollider()) hub->UnRegisterTouchCollider(touch);
}

int IObject::GetTouchableInstanceID() {
  engine::Collider2D* touch = TouchCollider();
  return touch ? touch->InstanceId() : EMPTY;
}

int IObject::CompareTo(IObject& other) {
  float mine = transform().Position().z, theirs = other.transform().Position().z;
  if (theirs > mine) return 1;
  if (theirs < mine) return -1;
  return 0;
}

engine::Vec3 IObject::OnPositionUpdate(engine::Vec3 position) {
  engine::Vec3 current = transform().Position();
  OnMoved({position.x - current.x, position.y - current.y});
  return position;
}

engine::Vec3 IObject::Position() { return transform().Position(); }

void IObject::SetPosition(engine::Vec3 position) { transform().SetPosition(OnPositionUpdate(position)); }

engine::Vec3 IObject::LocalPosition() { return transform().LocalPosition(); }

void IObject::SetLocalPosition(engine::Vec3 position) { transform().SetLocalPosition(position); }

IObject* IObject::OnPointerDown(engine::Vec2 point, int pointerId) {
  if (draggingPointerId != EMPTY) return nullptr;
  touchPoint = point;
  engine::Vec3 p = transform().Position();
  offset = {p.x - point.x, p.y - point.y};
  draggingPointerId = pointerId;
  if (!isStatic) OnSelected();
  return this;
}

IObject* IObject::OnPointerDrag(engine::Vec2 point, int pointerId) {
  if (pointerId != draggingPointerId) return nullptr;
  touchPoint = point;
  return this;
}

IObject* IObject::OnPointerUp(engine::Vec2, int pointerId) {
  if (pointerId != draggingPointerId) return nullptr;
  draggingPointerId = EMPTY;
  if (!isStatic) OnReleased();
  return this;
}

void IObject::OnReleased() {
  if (isStatic) return;
  InteractiveSystem* hub = GetISystem();
  if (hub && hub->mainGround) hub->mainGround->OnHandleInteractee(this);
  hoverInteractor.Reset();
}

bool IObject::OnHandleInteractor(IEntity* entity) { return entity && entity->OnHandleInteractee(this); }

void IObject::DestroySceneObject() { GetWorld().Destroy(&Owner()); }

void IObject::PlayGroundHitSound() {
  if (InteractiveSystem* hub = GetISystem(); hub && hub->Audio) hub->Audio->PlayOneShot("groundHit", 1);
}

void IObject::PlayPickSound() {
  if (InteractiveSystem* hub = GetISystem(); hub && hub->Audio) hub->Audio->PlayOneShot("pick up", 1);
}

nlohmann::json IObject::ToJSON(nlohmann::json node) {
  InteractiveSystem* hub = GetISystem();
  if (templateGuid.empty() && hub && transform().Parent() == &hub->transform()) return node;
  if (!node.is_object()) node = nlohmann::json::object();
  engine::Vec3 p = transform().Position();
  engine::Quat r = transform().Rotation();
  node["name"] = Owner().Name();
  node["guid"] = templateGuid;
  node["path"] = path;
  node["pos_x"] = engine::FormatFloat(p.x);
  node["pos_y"] = engine::FormatFloat(p.y);
  node["pos_z"] = engine::FormatFloat(p.z);
  node["rot"] = nlohmann::json::array({r.x, r.y, r.z, r.w});
  return node;
}

void IObject::FromJSON(const nlohmann::json&) {}

void IObject::MoveTo(float x, float y, float z, std::shared_ptr<Library::LerpFunction> description, bool isLocal) {
  engine::Vec3 target{x, y, z};
  if (!IsActiveAndEnabled()) {
    if (isLocal) SetLocalPosition(target);
    else SetPosition(target);
    return;
  }
  if (isLocal) {
    engine::Vec3 p = LocalPosition();
    SetLocalPosition({p.x, p.y, z});
  } else {
    engine::Vec3 p = Position();
    SetPosition({p.x, p.y, z});
  }
  if (moveRoutine) StopRoutine(moveRoutine);
  moveRoutine = {};
  engine::RoutineHandle started = StartRoutine(Move(target, std::move(description), isLocal));
  // A move that cannot start (the object went inactive on the way) leaves no handle behind.
  if (GetWorld().Routines().IsRunning(started)) moveRoutine = started;
}

engine::Routine IObject::Move(engine::Vec3 target, std::shared_ptr<Library::LerpFunction> description, bool isLocal) {
  engine::Vec3 current = isLocal ? LocalPosition() : Position();
  engine::Vec3 start{current.x, current.y, target.z};
  float step = description ? description->step : 5.0f * static_cast<float>(GetWorld().DeltaTime());
  engine::EasingFunction function = description && description->function ? description->function : engine::easing::Linear;
  std::optional<float> wait = description ? description->wait : std::nullopt;
  bool sound = description && description->playGroundHitSound;
  float alpha = 0;
  while (true) {
    engine::Vec3 at = Library::Extensions::Vector3Extension::Lerp(function, start, target, alpha);
    if (isLocal) SetLocalPosition(at);
    else SetPosition(at);
    if (sound && alpha > 4.0f / 11.0f) {
      PlayGroundHitSound();
      sound = false;
    } else if (alpha >= 1) {
      moveRoutine = {};
      if (description) description->OnFinish.Invoke(this);
      co_return;
    }
    if (wait) co_await engine::WaitSeconds(*wait);
    else co_await engine::WaitNextFrame();
    alpha += step;
  }
}

void IObject::StopAllRoutinesOnObject() {
  StopAllRoutines();
  moveRoutine = {};
}

}  // namespace Core::Entities
