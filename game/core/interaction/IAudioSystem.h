#pragma once

#include <string_view>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "game/core/interaction/IAudioClip.h"

namespace engine {
class AudioSource;
}

namespace Core::Systems {

class InteractiveSystem;

// The music player the scene loader finds among the loaded scenes: one source with a library of
// keyed clips, muted while an ad is shown, silent in game scenes and at 0.85 elsewhere.
class IAudioSystem : public engine::Component {
 public:
  static constexpr float MusicVolume = 0.85f;

  // Content fields (keys as named):
  bool isMain = false;  // the main player: the end of an ad leaves its source's volume as it is
  std::vector<IAudioClip> library;  // the keyed clips; silent for the first 2 s

  // Run-time state:
  engine::Ref<engine::AudioSource> audioSource;  // the source on this object, taken on creation
  engine::Ref<InteractiveSystem> interactiveSystem;  // the hub of the scene loaded last

  void VisitFields(engine::FieldVisitor& v) override;
  // A library starts silent for 2 s; the source is the one on this object.
  void OnCreate() override;
  // The source fades in to 0.85 over 1 s.
  void OnStart() override;
  // Listens to the ad layer only while enabled.
  void OnEnable() override;
  void OnDisable() override;

  void MuteSound();
  void PlaySound();
  // The first library entry with the key, or none.
  IAudioClip* GetIAudioClip(std::string_view key);
  void PlayOneShot(std::string_view key);
  void PlayOneShot(engine::AudioClip* clip, float volume);
  // The hub of the scene that has just loaded.
  void OnSceneLoaded(InteractiveSystem* hub);
  void OnSceneUnload() {}
  // Every library entry silent for the given seconds, then at 0.85.
  engine::Routine DisableSoundFor(float seconds);

 private:
  void OnAdShown();
  void OnAdCompleted();
  // The audio source on the hub's object, if any.
  engine::AudioSource* HubSource() const;
};

}  // namespace Core::Systems
