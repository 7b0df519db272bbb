/*
 * Turns a drop between two merge toys of equal objid into one new object. The toy underneath
 * receives the dropped one in OnHandleInteractee, has MakeMerged build the result, then dumps
 * both. Around each drag, the boxes of the objects below the carried toy are switched off and,
 * shortly after release, on again.
 */
#include "game/objects/puzzles/MergeFeature_Home.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"

namespace Core::Entities {

void MergeFeature_Home::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, objid);
  ENGINE_FIELD(v, InstaObj);
  ENGINE_FIELD(v, poofEffect);
  ENGINE_FIELD(v, MergeSound);
}

void MergeFeature_Home::Init() {
  IOSimple::Init();
  id = Core::ID::COOKING_POT;
  // The filter admits a toy of whatever merge number; the numbers are compared only in
  // OnHandleInteractee.
  onReleaseFilter.AddInteractors({Core::ID::COOKING_POT});
  MergeSound = SoundKey(MergeSound, DefaultMergeSound);
}

void MergeFeature_Home::SetChildBoxes(bool enabled) {
  for (IObject* object : Owner().GetComponentsInChildren<IObject>(true)) {
    // The toy's own box stays as it is; only the boxes below it are switched.
    if (object == this) continue;
    if (engine::BoxCollider2D* box = object->MainCollider()) box->SetEnabled(enabled);
  }
}

IObject* MergeFeature_Home::OnPointerDown(engine::Vec2 point, int pointerId) {
  SetChildBoxes(false);
  return IOSimple::OnPointerDown(point, pointerId);
}

IObject* MergeFeature_Home::OnPointerUp(engine::Vec2 point, int pointerId) {
  // Because of the delay the boxes are still off while the base class handles the release.
  LateExec([this] { SetChildBoxes(true); }, engine::WaitSeconds(0.1));
  return IOSimple::OnPointerUp(point, pointerId);
}

bool MergeFeature_Home::OnHandleInteractee(IObject* interactee) {
  auto* dropped = dynamic_cast<MergeFeature_Home*>(interactee);
  if (!dropped || dropped == this) return false;
  otherObj = dropped;
  // MakeMerged must come before the dumps, as it reads both toys' places. Numbers 3 and 4, or a
  // missing template, still return true, and both toys stay.
  if (dropped->objid != objid || !MakeMerged(*dropped)) return true;
  dropped->OnDump();
  OnDump();
  return true;
}

bool MergeFeature_Home::MakeMerged(MergeFeature_Home& dropped) {
  IObject* templ = InstaObj.Get();
  if (!templ) {
    GetWorld().GetLog().Warningf("{}: no template to make; the toys do not merge", Owner().Name());
    return false;
  }
  PlayOneShot(MergeSound, 1);
  engine::World& world = GetWorld();
  const engine::Vec3 here = transform().Position();
  engine::SceneObject* parent = Owner().Parent();
  // Depth and x come from this toy, height from the dropped one: a top at 1.5 puts the new object
  // at y 3.5.
  engine::SceneObject* made = world.Instantiate(templ->Owner(), parent, {here.x, dropped.Top() + SpawnHeight, here.z},
                                                engine::Quat::Identity());
  if (engine::SceneObject* poof = poofEffect.Get())
    world.Instantiate(*poof, parent, here, engine::Quat::Identity());
  made->SetActive(true);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // The parts get this toy's hub before the release below.
  for (IObject* part : made->GetComponentsInChildren<IObject>()) part->SetISystem(hub);
  if (auto* object = made->GetComponent<IObject>()) {
    object->SetIsStatic(false);
    object->OnReleased();
  }
  return true;
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::MergeFeature_Home, "MergeFeature_Home");
