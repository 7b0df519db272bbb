#pragma once

#include <cstdint>
#include <vector>

#include "engine/audio/AudioMixer.h"
#include "engine/core/Component.h"
#include "engine/core/PlaybackClock.h"
#include "engine/core/Ref.h"

namespace engine {

class AudioClip;

// Plays clips on its object: one main clip (Play, with loop, pause and a play position) and any number
// of overlapping one-shots. A sound lasts its clip's length over |pitch|; pitch 0 holds it forever.
// Every start is recorded by the AudioSystem. Disabling the source stops it; playOnEnable starts the
// main clip each time it is enabled.
class AudioSource : public Component {
 public:
  // Content fields (keys as named):
  Ref<AudioClip> clip;  // the main clip
  float volume = 1;  // 0..1, times the listener volume
  float pitch = 1;  // playback rate: the sound lasts the clip's length over |pitch|; 0 holds it forever
  bool loop = false;  // the main clip starts over at its end
  bool mute = false;  // plays (and counts as playing) without being heard
  bool playOnEnable = true;  // plays the main clip each time it is enabled, when there is one

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;

  // Starts the main clip from the beginning (after a Pause too). Logged when there is no clip or the
  // source is disabled.
  void Play();
  // Ends the main clip and every one-shot; the play position returns to 0.
  void Stop();
  void Pause();
  void UnPause();
  // Plays a clip once over whatever plays already, at volume times volumeScale.
  void PlayOneShot(AudioClip* oneShot, float volumeScale = 1);

  // True while the main clip or a one-shot sounds (not while paused).
  bool IsPlaying() const;
  bool IsPaused() const { return main_.Paused(); }
  // Seconds into the main clip.
  float Time() const { return static_cast<float>(main_.Time()); }
  void SetTime(float seconds);
  // What the listener hears: 0 when muted, else volume times the listener volume.
  float AudibleVolume() const;

  // True while the main clip runs (paused or not), one-shots aside.
  bool MainRunning() const { return main_.Running(); }
  // What a mixer hears the source's voices with.
  MixerSourceState MixerState() const { return {volume, pitch, loop, mute, main_.Paused()}; }

  // Advances by seconds of real time; the audio system calls it every frame.
  void Advance(double seconds);

 private:
  bool CanPlay(const char* action) const;

  // Run-time state:
  PlaybackClock main_;
  // the main clip; its pause holds the one-shots too
  struct Voice {
    double remaining;  // seconds of clip left at pitch 1
    int64_t startFrame;
  };
  std::vector<Voice> oneShots_;
};

}  // namespace engine
