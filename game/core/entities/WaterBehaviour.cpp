/*
 * Runs an object's behaviour while its parent is a water surface, keeping the state in the
 * object's own fields. SetWaterMaterial puts the water material on the sprites and remembers them,
 * so that SetDefaultMaterial can undo it. Update keeps the water line and tilt current, while Drag
 * sets the depth and decides when the object has left the water. Float bobs the object until
 * StopFloating ends it.
 */
#include "game/core/entities/WaterBehaviour.h"

#include <algorithm>
#include <cmath>

#include "engine/core/RoutineScheduler.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IObject.h"
#include "game/core/entities/IWaterSurface.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace Core::Entities {

bool WaterBehaviour::InsideWaterEntity() const {
  IEntity* parent = object_.Parent();
  if (!parent) return false;
  // The cast runs only when the parent's id differs from the last one checked; having no parent
  // answers false and leaves the stored answer alone.
  if (parent->InstanceId() != checkedParentId_) {
    checkedParentId_ = parent->InstanceId();
    parentIsWater_ = dynamic_cast<IWaterSurface*>(parent) != nullptr;
  }
  return parentIsWater_;
}

float WaterBehaviour::WaterHeight() { return object_.canSink ? 0 : object_.Position().y + object_.waterHeightOffset; }

void WaterBehaviour::Update() {
  IObject& o = object_;
  o.waterData.SetWaterHeight(o.GetWorld(), WaterHeight());
  if (o.canSink) return;
  // The tilt is smoothed twice. A drag to the right sets 7 degrees, the next line eases that to
  // 6.3, and the transform then covers a fifth of the way, from 0 to 1.26 in the first frame.
  if (o.IsSelected() && o.dragVector.x != 0) o.rotation = engine::Quat::Euler(0, 0, o.dragVector.x > 0 ? 7.0f : -7.0f);
  o.rotation = engine::Quat::Slerp(o.rotation, engine::Quat::Identity(), 0.1f);
  o.transform().SetLocalRotation(engine::Quat::Slerp(o.transform().LocalRotation(), o.rotation, 0.2f));
}

void WaterBehaviour::Drag() {
  IObject& o = object_;
  IEntity* surface = o.Parent();
  auto* water = dynamic_cast<IWaterSurface*>(surface);
  Core::Systems::InteractiveSystem* hub = o.GetISystem();
  // A null parent also gives a null cast, so this check covers the uses of surface below.
  if (!water) return;
  engine::Vec3 p = o.Position();
  if (IEMainGround* ground = hub ? hub->mainGround.Get() : nullptr) {
    float z = ground->GetZOrder(p.y + o.waterHeightOffset);
    if (o.canSink) {
      float wz = water->Position().z, wd = water->Depth();
      // The ground's z is clamped between the water's z and its negated depth, turned into a share
      // t and spread from wz + wd to wz + 2. With wz 0, wd 10 and z -4, t is 0.4 and the result
      // 6.8. A zero span leaves t at 0 to avoid dividing by zero.
      float lo = std::min(wz, -wd), hi = std::max(wz, -wd);
      float span = -wd - wz;
      float t = span != 0 ? (std::clamp(z, lo, hi) - wz) / span : 0;
      z = (wz + wd) + t * (2 - wd);
      o.GetWorld().GetLog().Infof("Sinking z is :: {}", engine::FormatFloat(z));
    }
    o.SetPosition({p.x, p.y, z});
    p = o.Position();
  }
  if (p.y > water->WaterLine()) {
    water->SplashWaterAtPosition(p.x, p.y, p.z, 1);
    // The flag is cleared first, so OnSelected already finds the object out of the water.
    o.isInsideWater = false;
    o.OnSelected();
  }
  // Sticking out at the left, right or bottom ends the stay, as does the object's own water line
  // rising above the surface's: y 1.5 with offset 0.6 gives 2.1, which is over a line at 2.
  if (surface->Left() > o.Left() || surface->Right() < o.Right() || o.Bottom() < surface->Bottom() ||
      water->WaterLine() < p.y + o.waterHeightOffset) {
    o.isInsideWater = false;
    o.OnSelected();
  }
}

void WaterBehaviour::Splash() {
  auto* water = dynamic_cast<IWaterSurface*>(object_.Parent());
  if (!water) return;
  engine::Vec3 p = object_.Position();
  engine::BoxCollider2D* box = object_.MainCollider();
  float ox = box ? box->Offset().x : 0;
  water->SplashWaterAtPosition(p.x + ox, p.y + object_.waterHeightOffset, p.z - 1, 0.05f);
}

void WaterBehaviour::StartFloating(float height) {
  // Any earlier float is stopped first, since two would both write the position each frame.
  StopFloating();
  engine::RoutineHandle started = object_.StartRoutine(Float(height));
  if (object_.GetWorld().Routines().IsRunning(started)) object_.floatRoutine = started;
}

void WaterBehaviour::StopFloating() {
  if (object_.floatRoutine) object_.StopRoutine(object_.floatRoutine);
  object_.floatRoutine = {};
}

// The resting position is read once at the start, so a position set elsewhere is overwritten on
// the next frame; stop the float before moving the object. The random phase keeps objects that
// start together from bobbing in step. One full swing takes about 4.65 s (2 pi / 1.35).
engine::Routine WaterBehaviour::Float(float height) {
  engine::Vec3 p = object_.Position();
  float phase = object_.GetWorld().Rand().Range(0.0f, 3.0f);
  while (true) {
    float lift = height * std::sin(static_cast<float>(object_.GetWorld().Time()) * 1.35f + phase);
    object_.SetPosition({p.x, p.y + lift, p.z});
    co_await engine::WaitNextFrame();
  }
}

void WaterBehaviour::SetWaterMaterial(engine::Color color) {
  IObject& o = object_;
  o.spriteRenderersList.clear();
  engine::Material* water = o.waterData.WaterMaterial(o.GetWorld());
  for (engine::SpriteRenderer* r : o.Owner().GetComponentsInChildren<engine::SpriteRenderer>(true)) {
    r->SetSharedMaterial(water);
    o.spriteRenderersList.emplace_back(r);
  }
  // Height and color go onto the material now, so it is right before the next Update.
  o.waterData.SetWaterHeight(o.GetWorld(), WaterHeight());
  o.waterData.SetWaterColor(o.GetWorld(), color);
}

void WaterBehaviour::SetDefaultMaterial() {
  IObject& o = object_;
  // Only the renderers remembered by SetWaterMaterial change back, and those destroyed since are
  // skipped.
  for (auto& r : o.spriteRenderersList)
    if (r) r->SetSharedMaterial(o.waterData.defaultMat.Get());
  o.SetLocalRotation(engine::Quat::Identity());
  if (!o.canSink) {
    if (engine::SceneObject* foam = o.waterData.foam.Get()) o.GetWorld().Destroy(foam);
    if (engine::SceneObject* wave = o.waterData.wave.Get()) o.GetWorld().Destroy(wave);
  }
}

void WaterBehaviour::Release() { object_.waterData.Release(object_.GetWorld()); }

}  // namespace Core::Entities
