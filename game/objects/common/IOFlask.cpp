/*
 * Ties the liquid filler to its lab partners. Hovering over the funnel raises a flag that makes
 * the funnel hold its liquid back, and leaving lowers it; a filled flask over the machine begins
 * an experiment instead. The two collider setters move the area that finds partners between the
 * opening and the whole flask, and the rainbow image lasts until the carrier runs empty.
 */
#include "game/objects/common/IOFlask.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/Collider2D.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/objects/common/IOExperimentMachine.h"
#include "game/objects/common/IOFunnel.h"

namespace Core::Entities {

void IOFlask::VisitFields(engine::FieldVisitor& v) {
  IOLiquidFiller::VisitFields(v);
  ENGINE_FIELD(v, openCollider);
  ENGINE_FIELD(v, isMultiColorFlask);
  ENGINE_FIELD(v, fillAtStart);
}

void IOFlask::Init() {
  IOLiquidFiller::Init();
  id = Core::ID::FLASK;
  onReleaseFilter.AddInteractors({Core::ID::FUNNEL, Core::ID::FLASKSTAND, Core::ID::APPARATUS});
  // Kept so that IUpdate can bring this sprite's texture back once a rainbow fill has run out.
  if (engine::SpriteRenderer* liquid = fillerRenderer.Get()) defaultSprite = liquid->GetSprite();
  SetFillerPropertyBlock(fillAtStart ? 1.f : 0.f, liquidColor);
}

void IOFlask::IUpdate() {
  IOLiquidFiller::IUpdate();
  if (!isMultiColorFlask || !IsCarrierEmpty()) return;
  // Clearing the flag makes the switch back happen once per rainbow fill instead of on each later
  // frame.
  isMultiColorFlask = false;
  engine::Sprite* normal = defaultSprite.Get();
  fillerTexture = normal ? normal->GetTexture() : nullptr;
  SetFillerPropertyBlock(GetFilledValue(), GetLiquidColor());
}

bool IOFlask::OnHoverEnter(IEntity* entity) {
  if (auto* funnel = dynamic_cast<IOFunnel*>(entity)) {
    funnel->isLiquidAdding = true;
    return true;
  }
  // An empty flask fails this test and falls through to the base hover, so no experiment begins
  // without liquid.
  if (auto* machine = dynamic_cast<IOExperimentMachine*>(entity); machine && !IsCarrierEmpty()) {
    machine->BeginExperiment(this, liquidColor);
    return true;
  }
  return IOLiquidFiller::OnHoverEnter(entity);
}

void IOFlask::OnHoverExit(IEntity* entity) {
  if (auto* funnel = dynamic_cast<IOFunnel*>(entity)) funnel->isLiquidAdding = false;
  // Unlike on entry, the liquid is not tested here, so a flask emptied over the machine still ends
  // its pouring check.
  if (auto* machine = dynamic_cast<IOExperimentMachine*>(entity)) machine->StopCheckingLIquidPoured();
  IOLiquidFiller::OnHoverExit(entity);
  nextDrinkSoundTime = 0;
  nextPourSoundTime = 0;
}

void IOFlask::SetNewInteracteeCollider() {
  engine::Collider2D* partner = InteracteeCollider();
  engine::Collider2D* opening = openCollider.Get();
  // With either collider missing, the partner-finding area stays as it was.
  if (!partner || !opening) return;
  partner->transform().SetPosition(opening->transform().Position());
  Library::Extensions::Collider2DExtension::CopyFrom(*partner, *opening);
}

void IOFlask::SetDefaultInteracteeCollider() {
  engine::Collider2D* partner = InteracteeCollider();
  engine::Collider2D* touch = TouchCollider();
  if (!partner || !touch) return;
  partner->transform().SetPosition(touch->transform().Position());
  Library::Extensions::Collider2DExtension::CopyFrom(*partner, *touch);
}

void IOFlask::SetMulticolorMaterial(engine::Texture* image) {
  isMultiColorFlask = true;
  fillerTexture = image;
  SetFillerPropertyBlock(GetFilledValue(), GetLiquidColor());
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOFlask, "IOFlask");
