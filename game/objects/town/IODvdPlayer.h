#pragma once

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class Animator;
class AudioSource;
class RawImage;
class SceneObject;
class SpriteRenderer;
class VideoClip;
class VideoPlayer;
}  // namespace engine

class IODvd;
class ProjectorPlayer;

// The DVD player (id DVDPLAYER 4145): state 1 is the open tray, 0 the closed one. A disc dropped
// into the open tray closes it and plays the disc's film on the screen (a disco disc: lights and
// music), and the player may start its projector. Its record keeps its tray and the disc inside.
class IODvdPlayer : public Core::IOSimpleTap {
 public:
  static constexpr const char* ChildKey = "child";

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> content;        // the disc slot; none: the player itself
  engine::Ref<engine::VideoPlayer> videoPlayer;    // plays the disc's film; none
  engine::Ref<engine::RawImage> image;             // the screen; none
  engine::Ref<engine::Animator> discoAnim;         // the disco lights; none
  engine::Ref<engine::AudioSource> audioSource;    // the film's sound; none
  engine::Ref<engine::SpriteRenderer> discoAlpha;  // the light overlay; none
  engine::Ref<ProjectorPlayer> projector;          // optional
  float delay = 0;                                 // seconds between the film being ready and the picture
  // Run-time state:
  engine::Ref<IODvd> dvd;  // the disc inside
  engine::RoutineHandle discoRoutine, videoRoutine;

  void VisitFields(engine::FieldVisitor& v) override;
  // The tap-state set-up, id 4145.
  void Init() override;
  // Only a disc, only into the open tray: it goes in, the tray closes and its film plays.
  bool OnHandleInteractee(IObject* interactee) override;
  // Open tray with a disc: closes and plays again. Otherwise the screen goes off, the disc can be
  // taken out and the tray opens or closes.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  // The tray shown as the tap-state object does; with state objects the animator plays the tray's
  // "anim<state>" as well.
  void UpdateState() override;
  // The tap-state record ("name", "state") and, with a disc inside, "child": the disc's record.
  nlohmann::ordered_json ToJSON(nlohmann::ordered_json node) override;
  // The tray as saved; a saved disc comes back inside: playing behind a closed tray, still in an
  // open one. A disc that cannot be rebuilt is logged and left out.
  void FromJSON(const nlohmann::json& node) override;
  // The animator's events "OnDVDPlaced" (integer 1: the disc is outside) and "OnDVDInserted".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;
  void OnDVDPlaced(bool outside);
  void OnDVDInserted();
  // Prepares the clip and shows it on the screen after the delay; no clip, or one that cannot be
  // prepared, ends the film at once without a screen.
  engine::Routine PlayMovie(engine::Ref<engine::VideoClip> clip);
  engine::Routine StartDiscoLight();

 private:
  // Into the slot, static; a closed tray plays its film.
  void Insert(IODvd& disc, bool eased);
  void Close();
  void SetDvdPresent(bool present);
  void ShowScreenObject(bool shown);
  bool restoring_ = false;  // while a saved disc is rebuilt, its landing is not a drop into the tray
};
