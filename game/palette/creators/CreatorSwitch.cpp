/*
 * Carries the player between the room and the chamber with two coroutines, ToCreator and ToScene,
 * which make the swap behind a fade. Taps and messages reach them through SwitchToCreator and
 * SwitchToScene, which start one only while neither is running. The routines move the character
 * among pad, strip and chamber, and leave the camera level and the mode flag to the hub. After a
 * wait they fetch panel, palette and pad again from their Refs, since a plain pointer kept across
 * a wait may be stale.
 */
#include "game/palette/creators/CreatorSwitch.h"

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/objects/common/IECharacterSpawner.h"
#include "game/palette/AnimationSelector.h"
#include "game/palette/BatchPaletteContent.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/creators/CharacterAssetManagerBase.h"
#include "game/palette/creators/CharacterCreator.h"
#include "game/palette/creators/CharacterCreatorInteractiveSystem.h"
#include "game/palette/creators/TransitionManager.h"


using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterPalette;
using Core::Systems::Palette::State;

namespace Character::Creator {

ENGINE_REGISTER_TYPE(CreatorSwitch, "CreatorSwitch");

namespace {

// Opens a hidden palette and closes a shown one.
void TogglePalette(CharacterPalette* palette) {
  if (palette) palette->TogglePalette(false);
}

bool IsShowing(const CharacterPalette* palette) { return palette && palette->IsShowing == State::Visible; }

std::string Named(const CharacterBehaviour* character) { return character ? character->Owner().Name() : std::string(); }

}  // namespace

void CreatorSwitch::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, transitionManager);
  ENGINE_FIELD(v, characterCreator);
  ENGINE_FIELD(v, characterSpawner);
  ENGINE_FIELD(v, machineAnimator);
  ENGINE_FIELD(v, chamberTransform);
}

void CreatorSwitch::Init() {
  IObject::Init();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // Under another kind of hub the cast gives null. The machine still registers its colliders then,
  // and Palette() falls back to CharacterPalette::Current().
  creatorIsystem = dynamic_cast<CharacterCreatorInteractiveSystem*>(hub);
  if (!hub) return;
  for (engine::BoxCollider2D* collider : Owner().GetComponentsInChildren<engine::BoxCollider2D>())
    hub->RegisterTouchCollider(collider, this);
}

Core::Entities::IObject* CreatorSwitch::OnPointerDown(engine::Vec2, int) { return nullptr; }

bool CreatorSwitch::OnTap(engine::Vec2, int) {
  SwitchToCreator();
  return true;
}

CharacterPalette* CreatorSwitch::Palette() const {
  if (CharacterCreatorInteractiveSystem* hub = creatorIsystem.Get())
    if (CharacterPalette* own = hub->palette()) return own;
  return CharacterPalette::Current();
}

bool CreatorSwitch::IsSwitching() const {
  const engine::RoutineScheduler& routines = GetWorld().Routines();
  // The scheduler is asked each time, so there is no busy flag to clear when a routine ends or is
  // stopped.
  return routines.IsRunning(switching) || routines.IsRunning(switchingBack);
}

bool CreatorSwitch::SwitchToCreator() {
  if (IsSwitching()) return false;
  switching = StartRoutine(ToCreator());
  return true;
}

bool CreatorSwitch::SwitchToScene() {
  if (IsSwitching()) {
    GetWorld().GetLog().Info("CreatorSwitch: a switch is still running; this switch back is ignored");
    return false;
  }
  switchingBack = StartRoutine(ToScene());
  return true;
}

bool CreatorSwitch::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name != "SwitchToScene") return IObject::OnMessage(name, arg);
  SwitchToScene();
  // True even when the switch was refused: the message was recognised and must not be passed on.
  return true;
}

void CreatorSwitch::LogCreatorOpen() {
  CharacterCreator* creator = characterCreator.Get();
  const std::string name = Named(creator ? creator->character.Get() : nullptr);
  GetWorld().GetLog().Info(name.empty() ? std::string("CreatorSwitch: the creator is open and empty")
                                        : "CreatorSwitch: the creator is open with " + name);
}

bool CreatorSwitch::OnBackButton() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  // Track 1 is the chamber, matching the index the hub's SwitchToCreator sets. In the room, back
  // is left to others and nothing is saved.
  if (!scroll || scroll->MultiTrackIndex() != 1) return false;
  CharacterCreator* creator = characterCreator.Get();
  if (!creator) return false;
  if (GetWorld().Routines().IsRunning(creator->settingNewCharacter)) return true;
  creator->SaveData();
  return false;
}

engine::Routine CreatorSwitch::Fade(bool out) {
  TransitionManager* fade = transitionManager.Get();
  // Without a transition manager the fade ends at once, so both switches still run, only with a
  // visible cut.
  if (!fade) co_return;
  if (out)
    co_await fade->FadeOut();
  else
    co_await fade->FadeIn();
}

engine::Routine CreatorSwitch::CentreChamber() {
  Core::Systems::InteractiveSystem* hub = GetISystem();
  engine::Camera* camera = hub ? hub->Camera.Get() : nullptr;
  Core::Entities::IOScrollingObject* scroll = hub ? hub->ScrollingListner() : nullptr;
  if (!camera || !scroll || !chamberTransform) co_return;
  bool moved = false;
  // Viewport x runs from 0 to 1 with the middle at 0.5. A chamber at 0.70 is 0.20 off, above the
  // 0.05 margin, so the camera steps right; at 0.54 the loop ends. A chamber left of the middle
  // causes no step.
  while (chamberTransform && hub && camera &&
         camera->WorldToViewportPoint(chamberTransform->transform().Position()).x - 0.5f > kCentreMargin) {
    const engine::Vec3 at = camera->transform().Position();
    const float before = scroll->targetPosition.x;
    scroll->ChangeCameraPosition({at.x + kCameraStep, at.y, 0});
    // A chamber beyond the camera's limit can never be centred: go on from where the camera stops.
    if (scroll->targetPosition.x <= before && moved) break;
    moved = true;
    co_await engine::WaitNextFrame();
  }
  if (moved) co_await engine::WaitSeconds(0.2);
}

engine::Routine CreatorSwitch::ToCreator() {
  co_await CentreChamber();
  Core::Entities::IECharacterSpawner* pad = characterSpawner.Get();
  // An occupied machine gets three seconds to close before the fade; an empty one skips both the
  // trigger and the wait.
  if (pad && pad->current && machineAnimator) {
    machineAnimator->SetTrigger("close");
    co_await engine::WaitSeconds(3);
  }
  co_await Fade(true);

  CharacterPalette* palette = Palette();
  if (IsShowing(palette)) TogglePalette(palette);
  if (palette)
    if (Core::Systems::Palette::AnimationSelector* picker = palette->animationSelector.Get()) picker->HideUI();
  // Held touches are let go before the hub moves the camera, so a drag begun in the room does not
  // carry on in the chamber.
  if (Core::Systems::InteractiveSystem* hub = GetISystem())
    if (Core::Systems::IInputSystem* input = hub->iInputSystem()) input->ReleaseAllPointers();
  if (CharacterCreatorInteractiveSystem* creatorHub = creatorIsystem.Get()) creatorHub->SwitchToCreator();
  CharacterCreator* creator = characterCreator.Get();
  pad = characterSpawner.Get();
  // Comes after the hub's switch, which kept this character out of the strip. It neither slides in
  // nor saves, as the screen is still faded out.
  if (creator && pad && pad->current) creator->SetCharacter(pad->current.Get(), false, false);

  co_await Fade(false);
  creator = characterCreator.Get();
  // A filled chamber ends the switch here; the palette is opened below only to find someone for an
  // empty one.
  if (!creator || creator->character) {
    LogCreatorOpen();
    co_return;
  }

  palette = Palette();
  TogglePalette(palette);
  // The draw sees only the batch on show, so the palette gets a second to fill. Unlike
  // StartCreator, this draws once and accepts an empty chamber.
  co_await engine::WaitSeconds(1);
  palette = Palette();
  CharacterBehaviour* picked = nullptr;
  if (palette && CharacterCreatorInteractiveSystem::HasCustomCharacters(*palette)) {
    picked = CharacterCreatorInteractiveSystem::DrawShownCustomCharacter(*palette, GetWorld().Rand());
    if (!picked) GetWorld().GetLog().Info("CreatorSwitch: the palette shows no custom character; the creator opens empty");
  } else if (palette) {
    GetWorld().GetLog().Info("CreatorSwitch: no custom character; the creator opens empty");
  }
  if (picked) {
    if (Core::Systems::Palette::BatchPaletteContent* strip = palette->content.Get()) strip->RemoveObjectFromPalette(picked);
    if (CharacterCreatorInteractiveSystem* creatorHub = creatorIsystem.Get()) creatorHub->SetCharacter(picked, false);
  }
  co_await engine::WaitSeconds(1);
  TogglePalette(Palette());
  creator = characterCreator.Get();
  // Also called with null when nobody was drawn, so the asset manager is told of the empty chamber
  // too.
  if (creator && creator->characterAssetManager) creator->characterAssetManager->SetCharacter(picked);
  LogCreatorOpen();
}

engine::Routine CreatorSwitch::ToScene() {
  // What the player made in the creator is kept before it leaves the chamber: the room is left
  // without any save of its own.
  if (CharacterCreator* editing = characterCreator.Get()) editing->SaveData();
  CharacterPalette* palette = Palette();
  // The palette must be open to receive the character; one that is already showing is left alone,
  // as a toggle would close it.
  if (!IsShowing(palette)) {
    TogglePalette(palette);
    co_await engine::WaitSeconds(1);
  }
  CharacterCreator* creator = characterCreator.Get();
  if (CharacterBehaviour* character = creator ? creator->character.Get() : nullptr) {
    const engine::Vec3 at = character->transform().Position();
    // Raised to the drag depth and handed over as a drop, so the character visibly returns through
    // the palette.
    character->transform().SetPosition({at.x, at.y, Core::Systems::InteractiveSystem::DRAG_Z_ORDER});
    if ((palette = Palette())) palette->OnHandleInteractee(character);
    co_await engine::WaitSeconds(1);
  }
  palette = Palette();
  if (IsShowing(palette)) TogglePalette(palette);
  co_await engine::WaitSeconds(1);

  creator = characterCreator.Get();
  if (CharacterBehaviour* character = creator ? creator->character.Get() : nullptr) {
    // The strip was only a stop on the way: the character is detached and taken out of it, because
    // the hub gives it to the pad next.
    character->SetParent(nullptr);
    if ((palette = Palette()))
      if (Core::Systems::Palette::BatchPaletteContent* strip = palette->content.Get())
        strip->RemoveObjectFromPalette(character);
  }
  if (machineAnimator) machineAnimator->SetTrigger("open");
  co_await Fade(true);

  creator = characterCreator.Get();
  // Has to run before the hub's SwitchToScene, which clears the panel's reference; afterwards the
  // character could not be reached from here to get its full size back.
  if (CharacterBehaviour* character = creator ? creator->character.Get() : nullptr)
    character->SetLocalScaleLerped({1, 1, 1});
  if (CharacterCreatorInteractiveSystem* creatorHub = creatorIsystem.Get()) creatorHub->SwitchToScene();
  // The creator hub has already done this reset. It matters under another kind of hub, where the
  // chamber would otherwise keep the character.
  if ((creator = characterCreator.Get())) creator->character.Reset();
  co_await Fade(false);
  Core::Entities::IECharacterSpawner* pad = characterSpawner.Get();
  const std::string name = Named(pad ? pad->current.Get() : nullptr);
  GetWorld().GetLog().Info(name.empty() ? std::string("CreatorSwitch: back in the scene")
                                        : "CreatorSwitch: back in the scene with " + name + " on the pad");
}

}  // namespace Character::Creator
