/*
 * Runs an exchange: a character dropped in goes to a delivery spot and back to the palette, and a
 * randomly chosen gift takes its place. The drop handler starts RingDoorBell, which starts
 * VanishTheChar, which starts PlaceGiftBox; they share the stored character and the spot's gift.
 * The state field gates the entry: accepting a character sets it to 0, a tap toggles it and a
 * departing child sets it to 1.
 */
#include "game/objects/town/ConvertParcel.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/PaletteObject.h"

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Systems::Palette::PaletteObject;

void ConvertParcel::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, giftbox);
  ENGINE_FIELD(v, giftpos);
  ENGINE_FIELD(v, randomtime);
  ENGINE_FIELD(v, doorbell);
  ENGINE_FIELD(v, spwnpos);
  ENGINE_FIELD(v, poof);
  ENGINE_FIELD(v, state);
}

void ConvertParcel::Init() {
  id = Core::ID::CHARACTER_SCAN_MACHINE;
  bellsound = SoundKey(doorbell, "");
  animator = Owner().GetComponent<engine::Animator>();
  cor = {};
}

void ConvertParcel::PlayState() {
  // The state number picks the animation: 0 plays "anim0" and 1 plays "anim1".
  if (engine::Animator* a = animator.Get()) a->Play(fmt::format("anim{}", state));
}

bool ConvertParcel::OnTap(engine::Vec2 point, int pointerId) {
  // 0 becomes 1; 1 or anything above it becomes 0.
  state = state + 1 > 1 ? 0 : state + 1;
  PlayState();
  return IObject::OnTap(point, pointerId);
}

bool ConvertParcel::OnHandleInteractee(IObject* interactee) {
  auto* arriving = dynamic_cast<PaletteObject*>(interactee);
  DeliveredParcel* spot = giftpos.Get();
  // All refusals come before the first change, so a refused object leaves the machine as it was.
  if (!arriving || state != 1 || !spot) return false;
  // Kept for VanishTheChar, which runs later and needs to know whom to send back.
  character = arriving;
  state = 0;
  PlayState();
  const engine::Vec3 at = spot->transform().Position();
  if (engine::SceneObject* puff = poof.Get())
    if (engine::SceneObject* shown = GetWorld().Instantiate(*puff, Owner().Parent(), at, engine::Quat::Identity()))
      GetWorld().Destroy(shown, 2);
  arriving->SetParent(spot);
  arriving->MoveTo({at.x, at.y + 0.05f, at.z + 10}, nullptr, false);
  StartRoutine(RingDoorBell());
  return true;
}

engine::Routine ConvertParcel::RingDoorBell() {
  GetWorld().GetLog().Info("Bell");
  co_await engine::WaitNextFrame();
  // A gift still at the spot ends the chain before the bell, so nothing is sent to the palette and
  // no second gift is made.
  if (DeliveredParcel* spot = giftpos.Get(); !spot || spot->gift) co_return;
  // Started whether or not there is a bell sound; its first step is a 1 s wait, so the bell comes
  // before the character goes.
  cor = StartRoutine(VanishTheChar());
  if (bellsound.empty()) co_await engine::WaitNextFrame();
  PlayOneShot(bellsound, 1);
  GetWorld().GetLog().Info("Bell baji");
}

// Hands the character to the palette's content, then calls TogglePalette(false) twice, 0.2 s
// apart. Without a palette those steps are passed over, but PlaceGiftBox is still started.
engine::Routine ConvertParcel::VanishTheChar() {
  co_await engine::WaitSeconds(1);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Systems::Palette::CharacterPalette* palette = hub ? hub->gameplay.palette() : nullptr;
  if (PaletteObject* inside = character.Get(); inside && palette && palette->content)
    palette->content->OnCharacterDropped(inside);
  co_await engine::WaitSeconds(0.2);
  if (palette) palette->TogglePalette(false);
  co_await engine::WaitSeconds(0.2);
  if (palette) palette->TogglePalette(false);
  character.Reset();
  cor1 = StartRoutine(PlaceGiftBox());
}

engine::Routine ConvertParcel::PlaceGiftBox() {
  co_await engine::WaitSeconds(0.3);
  Core::Systems::InteractiveSystem* hub = GetISystem();
  DeliveredParcel* spot = giftpos.Get();
  if (giftbox.empty() || !hub || !spot) {
    GetWorld().GetLog().Warningf("{}: no gifts to hand out", Owner().Name());
    co_return;
  }
  // The result is used directly as an index and relies on Range leaving out its upper bound: three
  // templates give 0, 1 or 2.
  random = GetWorld().Rand().Range(0, static_cast<int>(giftbox.size()));
  IObject* templ = giftbox[static_cast<size_t>(random)].Get();
  // An empty entry in the list means no gift this time; no other entry is tried.
  if (!templ) co_return;
  engine::SceneObject* copy =
      GetWorld().Instantiate(templ->Owner(), &hub->Owner(), spot->transform().Position(), engine::Quat::Identity());
  IObject* gift = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!gift) co_return;
  instantiategift = gift;
  gift->SetParent(spot);
  gift->SetISystem(hub);
  if (engine::SceneObject* to = spwnpos.Get()) gift->MoveTo(to->transform().Position(), nullptr, false);
  co_await engine::WaitSeconds(1);
  IObject* waiting = instantiategift.Get();
  // Goes on only if the gift made before the wait still exists and is still the last one made, as
  // a later run replaces instantiategift.
  if (!waiting || waiting != gift) co_return;
  waiting->SetParent(this);
  // Set after the reparenting, because a child leaving the spot makes the spot clear its gift; in
  // the other order the new value would be lost. The machine is now the gift's parent, and the
  // spot only remembers it.
  if (DeliveredParcel* at = giftpos.Get()) at->gift = waiting;
  GetWorld().GetLog().Infof("{} handed out {}", Owner().Name(), waiting->Owner().Name());
}

// Runs for any departing child. Clearing the spot's gift is what lets RingDoorBell pass its check
// the next time.
void ConvertParcel::OnChildRemoved(IEntity* child) {
  IObject::OnChildRemoved(child);
  state = 1;
  PlayState();
  if (DeliveredParcel* spot = giftpos.Get()) spot->gift.Reset();
  cor = {};
}

ENGINE_REGISTER_TYPE(ConvertParcel, "ConvertParcel");
