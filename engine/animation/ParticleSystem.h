#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/math/Vec3.h"

namespace engine {

// One live particle. It stays where it was emitted (nothing here moves it); only its life runs out.
struct Particle {
  Vec3 position;
  Color color;
  float startSize = 1;
  float startLifetime = 1;
  float remainingLifetime = 1;
};

// A burst of particles at a time of each emission cycle.
struct ParticleBurst {
  // Content fields (keys as named):
  float time = 0;  // seconds into the cycle
  int count = 0;  // particles made at once
  void VisitFields(FieldVisitor& v);
};

// Scales particle sizes by a curve over their normalized age, times a multiplier.
struct ParticleSizeOverLifetime {
  // Content fields (keys as named):
  bool enabled = false;  // off: particles keep their start size
  std::vector<Vec2> curve;  // (normalized age, size factor) keys in rising age; linear in between
  float multiplier = 1;  // scales the curve; with no curve the factor itself
  void VisitFields(FieldVisitor& v);
  float Evaluate(float age) const;
};

// What Emit may set for the particles it makes instead of the system's own start values.
struct ParticleEmitParams {
  std::optional<Vec3> position;  // world position; the system's own position otherwise
  std::optional<Color> startColor;
  std::optional<float> startSize;
  std::optional<float> startLifetime;
};

// A particle emitter stand-in: it keeps the particles' count, colours, sizes and remaining lives so
// that tests and the renderer can see them. While playing it emits `emissionRate` particles a second
// plus its bursts over cycles of `duration` seconds; a looping system starts a new cycle at the end of
// each, a non-looping one stops emitting after one cycle and stops playing once its last particle is
// gone (duration + start lifetime after Play). Simulated in its frame hook by the scaled frame time.
class ParticleSystem : public Component {
 public:
  // Content fields (keys as named):
  bool playOnEnable = true;  // starts playing each time it is enabled
  bool looping = true;  // starts a new cycle at the end of each
  float duration = 5;  // seconds of one emission cycle
  float startLifetime = 5;  // seconds a particle lives
  Color startColor = Color::White();  // colour of new particles
  float startSize = 1;  // size of new particles, world units
  float sizeMultiplier = 1;  // scales startSize
  float emissionRate = 10;  // particles per second while emitting
  std::vector<ParticleBurst> bursts;  // extra particles at set times of each cycle
  ParticleSizeOverLifetime sizeOverLifetime;  // size change over a particle's life
  int maxParticles = 1000;  // no more live particles than this; emissions beyond are dropped
  std::string sortingLayerName = "Default";  // kept for whoever draws the particles
  int sortingOrder = 0;  // kept for whoever draws the particles

  void VisitFields(FieldVisitor& v) override;
  void OnEnable() override;
  void OnDisable() override;
  void OnFrame() override;

  // Starts (or resumes after Pause) emitting, here and in the systems below when asked.
  void Play(bool withChildren = true);
  void Pause(bool withChildren = true);
  // Stops emitting; the live particles run out their lives unless clear is set.
  void Stop(bool withChildren = true, bool clear = false);
  void Clear(bool withChildren = true);
  // Makes count particles at once, whether playing or not (up to maxParticles).
  void Emit(int count);
  void Emit(const ParticleEmitParams& params, int count);

  bool IsPlaying() const { return state_ == State::Playing; }
  bool IsPaused() const { return state_ == State::Paused; }
  bool IsStopped() const { return state_ == State::Stopped; }
  bool IsEmitting() const { return state_ == State::Playing && emitting_; }
  // Emitting or holding live particles (here or, when asked, below).
  bool IsAlive(bool withChildren = true) const;
  int ParticleCount() const { return static_cast<int>(particles_.size()); }
  const std::vector<Particle>& Particles() const { return particles_; }
  // The size a particle shows now: start size, scaled over its life when enabled.
  float SizeOf(const Particle& p) const;
  double Time() const { return time_; }  // seconds into the current cycle

  // Advances by seconds (the frame hook passes the scaled frame time).
  void Simulate(double seconds);

 private:
  enum class State { Stopped, Playing, Paused };

  std::vector<ParticleSystem*> Family(bool withChildren) const;
  void EmitBursts(double from, double to, bool inclusive);

  // Run-time state:
  std::vector<Particle> particles_;
  State state_ = State::Stopped;
  bool emitting_ = false;
  bool freshCycle_ = false;  // bursts at the cycle's start time are still due
  double time_ = 0;
  double emissionDebt_ = 0;  // fractions of a particle owed by the rate
};

}  // namespace engine
