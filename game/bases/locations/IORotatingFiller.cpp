/*
 * Tilts a picture step by step over a liquid carrier and fills it once the tilt is complete. A
 * press turns the scan collider on; each update while selected then looks up the carrier under it
 * with GetLiquidCarrier and hands it to Fill, which makes one step. toFill is the state between
 * updates: it tells a carrier still to be filled from one already served. Letting go turns the
 * scan off and sets the picture upright without steps.
 */
#include "game/bases/locations/IORotatingFiller.h"

#include <array>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/physics/Collider2D.h"
#include "engine/physics/ContactFilter2D.h"
#include "engine/physics/Physics2D.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/IOLiquidCarrier.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SoundManager.h"

namespace Fablewick::DidivurAvuvo {

using Core::Entities::IObject;
using Core::Entities::IOLiquidCarrier;

void IORotatingFiller::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, renderer);
  ENGINE_FIELD(v, pourSound);
  ENGINE_FIELD(v, scanCollider);
  ENGINE_FIELD(v, liquidColor);
  ENGINE_FIELD(v, rotation);
}

engine::Transform* IORotatingFiller::Picture() const {
  return renderer ? &renderer->transform() : nullptr;
}

void IORotatingFiller::Init() {
  IOSimple::Init();
  if (liquidColor.a == 0) liquidColor.a = 1;
  pourSound = SoundKey(pourSound, "water or juice pouring sound");
  onReleaseFilter.AddInteractors({Core::ID::GLASS, Core::ID::WALL});
  ResetFiller();
  if (engine::Collider2D* scan = scanCollider.Get()) scan->SetEnabled(false);
  fromRotation = transform().Rotation();
  toRotation = engine::Quat::Euler(0, 0, rotation);
}

IObject* IORotatingFiller::OnPointerDown(engine::Vec2 point, int pointerId) {
  IObject* owner = IOSimple::OnPointerDown(point, pointerId);
  if (owner)
    if (engine::Collider2D* scan = scanCollider.Get()) scan->SetEnabled(true);
  return owner;
}

IObject* IORotatingFiller::OnPointerUp(engine::Vec2 point, int pointerId) {
  // The release of another finger leaves the tilt and the scan alone.
  if (pointerId == draggingPointerId) {
    ResetFiller();
    if (engine::Collider2D* scan = scanCollider.Get()) scan->SetEnabled(false);
  }
  return IOSimple::OnPointerUp(point, pointerId);
}

void IORotatingFiller::IUpdate() {
  IOSimple::IUpdate();
  if (IsSelected()) Fill(GetLiquidCarrier());
}

IOLiquidCarrier* IORotatingFiller::GetLiquidCarrier() {
  engine::Collider2D* scan = scanCollider.Get();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!scan || !hub || !scan->IsActiveAndEnabled()) return nullptr;
  engine::ContactFilter2D triggers;
  triggers.useTriggers = true;
  std::array<engine::Ref<engine::Collider2D>, 5> hits;  // at most 5 hits are examined
  const int count = GetWorld().System<engine::Physics2D>().OverlapCollider(*scan, triggers, hits);
  for (int i = 0; i < count; ++i) {
    engine::Collider2D* hit = hits[static_cast<size_t>(i)].Get();
    if (!hit) continue;
    auto* carrier = dynamic_cast<IOLiquidCarrier*>(hub->GetIEntityByInstanceId(hit->InstanceId()));
    // Only the main collider counts, so a carrier's other shapes do not draw the pour, and the
    // pourer never picks itself.
    if (carrier && carrier != static_cast<IObject*>(this) && static_cast<engine::Collider2D*>(carrier->MainCollider()) == hit) return carrier;
  }
  return nullptr;
}

void IORotatingFiller::Fill(IOLiquidCarrier* carrier) {
  engine::Transform* picture = Picture();
  engine::Quat r = picture ? picture->Rotation() : transform().Rotation();
  if (!carrier) {
    r = engine::Quat::RotateTowards(r, fromRotation, TurnStep);
    // Forgetting the carrier lets the same glass be filled again after the spout has left it.
    toFill.Reset();
    isPouringSoundPlayed = false;
    if (Core::Systems::SoundManager* sounds = SoundPlayer(); sounds && pourShot_) sounds->StopOneShot(pourShot_);
    // Cleared so that the stop is sent once, not at each update over nothing.
    pourShot_ = {};
  } else if (carrier != toFill.Get()) {
    r = engine::Quat::RotateTowards(r, toRotation, TurnStep);
    // A quaternion and its negative are the same rotation, so a dot product near 1 or -1 means the
    // tilt is reached. With rotation 90 and a start from 0, steps of 1.5 degrees get there in
    // about 60 updates.
    if (engine::Quat::Dot(r, toRotation) > 0.999999f || engine::Quat::Dot(r, toRotation) < -0.999999f) {
      carrier->FillLiquid(this, 0);
      toFill = carrier;
    }
    // The flag clears only over nothing, so the sound starts once and not at each step of the
    // tilt.
    if (!isPouringSoundPlayed) {
      if (Core::Systems::SoundManager* sounds = SoundPlayer()) pourShot_ = sounds->PlayOneShot(pourSound, 1);
      isPouringSoundPlayed = true;
    }
  } else {
    // This carrier is already filled: the picture goes back to rest above it, and toFill keeps it
    // from being filled twice.
    r = engine::Quat::RotateTowards(r, fromRotation, TurnStep);
  }
  if (picture) picture->SetRotation(r);
}

void IORotatingFiller::ResetFiller() {
  if (engine::Transform* picture = Picture()) picture->SetRotation(engine::Quat::Identity());
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IORotatingFiller, "IORotatingFiller");
