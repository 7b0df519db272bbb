/*
 * Steps through state pictures on taps and fits the colliders to the open or closed box. A tap
 * changes the state, sound and colliders at once, while the picture follows after StateDelay. The
 * open shapes come from content and the closed ones are read from the colliders at set-up.
 */
#include "game/locations/monsterhouse/IOGiftBox.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/locations/DidivurAvuvo_ID.h"
#include "game/locations/monsterhouse/IOMusicInstrument.h"

namespace Fablewick::DidivurAvuvo {

void IOGiftBox::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, children);
  ENGINE_FIELD(v, States);
  ENGINE_FIELD(v, openMainCol);
  ENGINE_FIELD(v, openMainColOffset);
  ENGINE_FIELD(v, openTouchColOffset);
  ENGINE_FIELD(v, openTouchColSize);
  ENGINE_FIELD(v, openClip);
  ENGINE_FIELD(v, closeClip);
}

void IOGiftBox::Init() {
  IOSimple::Init();
  id = DidivurAvuvo_ID::GIFT_BOX;
  if (!States.empty()) totalState1 = static_cast<int>(States.size());
  StateUpdate();
  // The shapes the colliders start with become the closed ones, so they must be read before
  // OpenDoor first overwrites them.
  if (engine::BoxCollider2D* main = MainCollider()) {
    closeMainCol = main->Size();
    closeMainColOffset = main->Offset();
  }
  // A touch collider that is not a box is neither recorded here nor changed later by SetColliders.
  if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
    closeTouchColOffset = touch->Offset();
    closeTouchColSize = touch->Size();
  }
  openClip = SoundKey(openClip, "");
  closeClip = SoundKey(closeClip, "");
}

void IOGiftBox::StateUpdate() {
  // The box may be gone by the time the delayed call runs, so the call holds a Ref and checks it.
  // It reads currentState1 only then, so after quick taps the pending calls all show the latest
  // state.
  engine::Ref<IOGiftBox> self(this);
  LateExec(
      [self] {
        IOGiftBox* box = self.Get();
        if (!box) return;
        for (std::size_t i = 0; i < box->States.size(); ++i)
          if (engine::SceneObject* state = box->States[i].Get()) state->SetActive(static_cast<int>(i) == box->currentState1);
      },
      engine::WaitSeconds(StateDelay));
}

bool IOGiftBox::OnTap(engine::Vec2 point, int) {
  for (const auto& child : children)
    if (IObject* lying = child.Get(); lying && lying->IsOverlapPoint(point)) return false;
  ++currentState1;
  // The check avoids a modulo by zero when there are no pictures. With two, the first tap gives 1
  // (open) and the second 2 % 2 = 0 (closed).
  if (totalState1 > 0) currentState1 %= totalState1;
  StateUpdate();
  if (currentState1 == 1) {
    PlayOneShot(openClip, 1);
    OpenDoor();
  } else if (currentState1 == 0) {
    PlayOneShot(closeClip, 1);
    CloseDoor();
  }
  return true;
}

void IOGiftBox::SetColliders(engine::Vec2 mainSize, engine::Vec2 mainOffset, engine::Vec2 touchOffset, engine::Vec2 touchSize) {
  if (engine::BoxCollider2D* main = MainCollider()) {
    main->SetSize(mainSize);
    main->SetOffset(mainOffset);
  }
  if (auto* touch = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
    touch->SetOffset(touchOffset);
    touch->SetSize(touchSize);
  }
}

void IOGiftBox::OpenDoor() { SetColliders(openMainCol, openMainColOffset, openTouchColOffset, openTouchColSize); }

void IOGiftBox::CloseDoor() { SetColliders(closeMainCol, closeMainColOffset, closeTouchColOffset, closeTouchColSize); }

bool IOGiftBox::OnObstructInteractee(IObject* interactee) {
  if (!interactee || dynamic_cast<IOMusicInstrument*>(interactee)) return false;
  // A lower z is nearer the front: a box at z 5 sends the object to z 4.
  interactee->DropTo(Bottom(), transform().Position().z - 1);
  return true;
}

}  // namespace Fablewick::DidivurAvuvo

ENGINE_REGISTER_TYPE(Fablewick::DidivurAvuvo::IOGiftBox, "IOGiftBox");
