/*
 * Runs a tray that holds one disc and plays it. A drop, a tap on an open tray with a disc, or a
 * load with the tray closed leads to Close, which starts the film routine and moves the tray. The
 * animator's messages then arrive through OnMessage and switch the projector or the disco lights
 * according to the tray state. These paths share currentState (1 open, 0 closed) and dvd, so dvd
 * must be set before Close runs.
 */
#include "game/objects/town/IODvdPlayer.h"

#include <memory>

#include <fmt/format.h>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/RawImage.h"
#include "engine/video/VideoClip.h"
#include "engine/video/VideoPlayer.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/objects/town/ClipPreparation.h"
#include "game/objects/town/IODvd.h"
#include "game/objects/town/ProjectorPlayer.h"

ENGINE_REGISTER_TYPE(IODvdPlayer, "IODvdPlayer");

using Core::Entities::IEntity;
using Core::Entities::IObject;

void IODvdPlayer::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, videoPlayer);
  ENGINE_FIELD(v, image);
  ENGINE_FIELD(v, discoAnim);
  ENGINE_FIELD(v, audioSource);
  ENGINE_FIELD(v, discoAlpha);
  ENGINE_FIELD(v, projector);
  ENGINE_FIELD(v, delay);
}

void IODvdPlayer::Init() {
  IOSimpleTap::Init();
  id = Core::ID::DVDPLAYER;
}

void IODvdPlayer::SetDvdPresent(bool present) {
  if (engine::Animator* drive = Animator()) drive->SetBool("isDvdPresent", present);
}

void IODvdPlayer::ShowScreenObject(bool shown) {
  if (engine::RawImage* screen = image.Get()) screen->Owner().SetActive(shown);
}

void IODvdPlayer::Close() {
  // The disc is not checked here: callers either run Insert first or test dvd themselves.
  IODvd* disc = dvd.Get();
  disc->SetIsStatic(true);
  // The earlier film routine is stopped first, so that two of them do not drive the same screen
  // and video player.
  StopRoutine(videoRoutine);
  videoRoutine = StartRoutine(PlayMovie(disc->clipToPlay));
  currentState = 0;
  UpdateState();
  SetDvdPresent(true);
}

void IODvdPlayer::UpdateState() {
  IOSimpleTap::UpdateState();
  // Shown by state objects, the tray still moves on the animator, whose events the player hears.
  if (engine::Animator* drive = Animator(); drive && !States.empty()) drive->Play(fmt::format("anim{}", currentState));
}

void IODvdPlayer::Insert(IODvd& disc, bool eased) {
  engine::SceneObject* slot = content.Get() ? content.Get() : &Owner();
  // The player becomes the parent entity while the disc's transform goes under the slot, so the
  // zero position below is the slot's origin.
  disc.SetParent(this, &slot->transform());
  if (eased)
    disc.MoveTo(engine::Vec3{0, 0, 0}, nullptr, true);
  else
    disc.SetLocalPosition({0, 0, 0});
  dvd = &disc;
}

bool IODvdPlayer::OnHandleInteractee(IObject* interactee) {
  auto* disc = dynamic_cast<IODvd*>(interactee);
  // While FromJSON rebuilds a saved disc, a landing is refused here, because FromJSON inserts the
  // disc itself and decides whether it plays.
  if (!disc || currentState != 1 || restoring_) return false;
  Insert(*disc, true);
  Close();
  return true;
}

bool IODvdPlayer::OnTap(engine::Vec2 point, int pointerId) {
  if (currentState == 1 && dvd) {
    Close();
    return true;
  }
  GetWorld().GetLog().Info(fmt::format("{}: tray state {}", Owner().Name(), currentState));
  SetDvdPresent(false);
  ShowScreenObject(false);
  if (IODvd* disc = dvd.Get()) disc->SetIsStatic(false);
  return IOSimpleTap::OnTap(point, pointerId);
}

void IODvdPlayer::OnChildRemoved(IEntity* child) {
  if (IODvd* disc = dvd.Get(); disc && child == disc) {
    // A disco disc leaves the animator's flag as it was; dvd is cleared for both kinds of disc.
    if (!disc->isDiscoDisk) SetDvdPresent(false);
    dvd = nullptr;
  }
  IOSimpleTap::OnChildRemoved(child);
}

bool IODvdPlayer::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "OnDVDPlaced") {
    OnDVDPlaced(arg.integer != 0);
    return true;
  }
  if (name == "OnDVDInserted") {
    OnDVDInserted();
    return true;
  }
  return IOSimpleTap::OnMessage(name, arg);
}

void IODvdPlayer::OnDVDPlaced(bool outside) {
  // The argument is true when event and tray agree: 1 with the tray open, or 0 with it closed. An
  // event of 1 on a closed tray passes false.
  if (IODvd* disc = dvd.Get()) disc->ToggleAllColliders(outside == (currentState == 1));
}

void IODvdPlayer::OnDVDInserted() {
  IODvd* disc = dvd.Get();
  if (!disc) {
    // This disables only the picture component, whereas ShowScreenObject switches the whole scene
    // object.
    if (engine::RawImage* screen = image.Get()) screen->SetEnabled(false);
    return;
  }
  if (!disc->isDiscoDisk) {
    if (ProjectorPlayer* shown = projector.Get()) {
      // One event serves both directions: state 0 starts the projector's clip, state 1 stops it.
      if (currentState == 0)
        shown->PlayVideo(disc->clipID);
      else
        shown->StopVideo();
    }
    return;
  }
  if (currentState == 0) {
    if (engine::RawImage* screen = image.Get()) screen->SetEnabled(false);
    StopRoutine(discoRoutine);
    discoRoutine = StartRoutine(StartDiscoLight());
    return;
  }
  // If the tray opens during the routine's 1.5 second wait, stopping it keeps the overlay from
  // being switched on after it is hidden below.
  StopRoutine(discoRoutine);
  discoRoutine = {};
  if (engine::Animator* lights = discoAnim.Get()) lights->Play("anim0");
  if (engine::SpriteRenderer* overlay = discoAlpha.Get()) overlay->Owner().SetActive(false);
}

engine::Routine IODvdPlayer::StartDiscoLight() {
  if (engine::Animator* lights = discoAnim.Get()) lights->Play("anim1");
  co_await engine::WaitSeconds(1.5);
  if (engine::SpriteRenderer* overlay = discoAlpha.Get()) overlay->Owner().SetActive(true);
}

engine::Routine IODvdPlayer::PlayMovie(engine::Ref<engine::VideoClip> clip) {
  // Prepare reports its result through this shared object, which stays alive as long as either
  // side holds it.
  auto outcome = std::make_shared<ClipPreparation::Outcome>();
  co_await ClipPreparation::Prepare(videoPlayer, clip, Owner().Name(), outcome);
  engine::VideoPlayer* video = videoPlayer.Get();
  if (!outcome->ready || !video) co_return;
  GetWorld().GetLog().Info("video player is ready to play the clip with clip " + clip->Name());
  if (engine::RawImage* screen = image.Get()) screen->texture = video->targetTexture.Get();
  co_await engine::WaitSeconds(delay);
  ShowScreenObject(true);
  // The video player is looked up again because it may have gone during the delay.
  if (engine::VideoPlayer* shown = videoPlayer.Get()) shown->Play();
  if (engine::AudioSource* sound = audioSource.Get()) sound->Play();
}

nlohmann::ordered_json IODvdPlayer::ToJSON(nlohmann::ordered_json node) {
  nlohmann::ordered_json record = IOSimpleTap::ToJSON(std::move(node));
  IODvd* disc = dvd.Get();
  if (!disc || !record.is_object()) return record;
  nlohmann::ordered_json child = disc->ToJSON(nlohmann::ordered_json::object());
  // A disc record without a guid is not stored, and the player's record then has no child.
  if (child.is_object() && child.contains("guid")) record[ChildKey] = std::move(child);
  return record;
}

void IODvdPlayer::FromJSON(const nlohmann::json& node) {
  // The base class reads its part first, because the restored currentState decides below whether
  // the disc plays.
  IOSimpleTap::FromJSON(node);
  auto saved = node.is_object() ? node.find(ChildKey) : node.end();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (saved == node.end() || !hub) return;
  restoring_ = true;
  IObject* rebuilt = saved->is_object() ? hub->GenerateIObject(*saved) : nullptr;
  restoring_ = false;
  auto* disc = dynamic_cast<IODvd*>(rebuilt);
  if (!disc) {
    GetWorld().GetLog().Warningf("{}: the saved disc is left out: {}", Owner().Name(), saved->dump());
    // An object that was rebuilt but is not a disc is destroyed, so that it does not linger in the
    // scene.
    if (rebuilt) rebuilt->DestroySceneObject();
    return;
  }
  disc->FromJSON(*saved);
  // Inserting after the disc has read its own record gives the slot the last word on parent and
  // position.
  Insert(*disc, false);
  if (currentState == 0) {
    Close();
  } else {
    disc->SetIsStatic(false);
    SetDvdPresent(true);
  }
}
