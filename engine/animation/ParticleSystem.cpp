/*
 * Emits particles at a steady rate and in timed bursts, ages them, and removes them when their
 * life runs out. OnFrame feeds the frame time to Simulate, which walks the emission cycle and
 * calls Emit; Play, Pause and Stop only change the state that Simulate looks at. Particles do not
 * move here: they keep the position they were emitted at.
 */
#include "engine/animation/ParticleSystem.h"

#include <algorithm>
#include <cmath>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

ENGINE_REGISTER_TYPE(ParticleSystem, "ParticleSystem");

namespace {
// Lives and burst times are compared with this slack so that a frame-stepped clock lands on them.
constexpr double kSlack = 1e-6;
// Bounds the work of one very long frame on a very short cycle.
constexpr int kMaxCyclesPerFrame = 10000;
}  // namespace

void ParticleBurst::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, time);
  ENGINE_FIELD(v, count);
}

void ParticleSizeOverLifetime::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, enabled);
  ENGINE_FIELD(v, curve);
  ENGINE_FIELD(v, multiplier);
}

// Interpolates linearly between curve points, which must be sorted by x; ages outside the curve
// take the nearest end value. With points (0, 1) and (1, 3), multiplier 2 and age 0.25, the result
// is (1 + 2 * 0.25) * 2 = 3.
float ParticleSizeOverLifetime::Evaluate(float age) const {
  if (curve.empty()) return multiplier;
  if (age <= curve.front().x) return curve.front().y * multiplier;
  for (size_t i = 1; i < curve.size(); ++i) {
    const Vec2 a = curve[i - 1], b = curve[i];
    if (age <= b.x) {
      float t = b.x > a.x ? (age - a.x) / (b.x - a.x) : 1.f;
      return (a.y + (b.y - a.y) * t) * multiplier;
    }
  }
  return curve.back().y * multiplier;
}

void ParticleSystem::VisitFields(FieldVisitor& v) {
  ENGINE_FIELD(v, playOnEnable);
  ENGINE_FIELD(v, looping);
  ENGINE_FIELD(v, duration);
  ENGINE_FIELD(v, startLifetime);
  ENGINE_FIELD(v, startColor);
  ENGINE_FIELD(v, startSize);
  ENGINE_FIELD(v, sizeMultiplier);
  ENGINE_FIELD(v, emissionRate);
  ENGINE_FIELD(v, bursts);
  ENGINE_FIELD(v, sizeOverLifetime);
  ENGINE_FIELD(v, maxParticles);
  ENGINE_FIELD(v, sortingLayerName);
  ENGINE_FIELD(v, sortingOrder);
}

void ParticleSystem::OnEnable() {
  if (playOnEnable) Play(false);
}

// A hidden system shows nothing: it stops and drops its particles (playOnEnable starts it again).
void ParticleSystem::OnDisable() { Stop(false, true); }

void ParticleSystem::OnFrame() { Simulate(GetWorld().DeltaTime()); }

std::vector<ParticleSystem*> ParticleSystem::Family(bool withChildren) const {
  if (!withChildren) return {const_cast<ParticleSystem*>(this)};
  return Owner().GetComponentsInChildren<ParticleSystem>(true);
}

void ParticleSystem::Play(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) {
    if (ps->state_ == State::Playing) continue;
    // Only a stopped system starts over. A paused one keeps its cycle time and emission debt and
    // goes on where it was.
    if (ps->state_ == State::Stopped) {
      ps->time_ = 0;
      ps->emissionDebt_ = 0;
      ps->emitting_ = true;
      ps->freshCycle_ = true;
    }
    ps->state_ = State::Playing;
  }
}

void ParticleSystem::Pause(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren))
    if (ps->state_ == State::Playing) ps->state_ = State::Paused;
}

void ParticleSystem::Stop(bool withChildren, bool clear) {
  for (ParticleSystem* ps : Family(withChildren)) {
    ps->state_ = State::Stopped;
    ps->emitting_ = false;
    if (clear) ps->particles_.clear();
  }
}

void ParticleSystem::Clear(bool withChildren) {
  for (ParticleSystem* ps : Family(withChildren)) ps->particles_.clear();
}

// A paused system counts as alive even when it holds no particles, because Play can resume it.
bool ParticleSystem::IsAlive(bool withChildren) const {
  for (const ParticleSystem* ps : Family(withChildren))
    if (ps->IsEmitting() || ps->IsPaused() || !ps->particles_.empty()) return true;
  return false;
}

float ParticleSystem::SizeOf(const Particle& p) const {
  if (!sizeOverLifetime.enabled) return p.startSize;
  // Age runs from 0 at birth to 1 at death: a life of 2 with 0.5 remaining gives 0.75. A life of 0
  // counts as fully aged, which avoids dividing by zero.
  float age = p.startLifetime > 0 ? 1.f - p.remainingLifetime / p.startLifetime : 1.f;
  return p.startSize * sizeOverLifetime.Evaluate(std::clamp(age, 0.f, 1.f));
}

void ParticleSystem::Emit(int count) { Emit(ParticleEmitParams{}, count); }

void ParticleSystem::Emit(const ParticleEmitParams& params, int count) {
  // Particles beyond maxParticles are dropped, not queued. The max keeps room from going negative
  // if the limit is lowered below the current count.
  const int room = std::max(0, maxParticles - ParticleCount());
  count = std::min(count, room);
  const Vec3 origin = params.position.value_or(transform().Position());
  for (int i = 0; i < count; ++i) {
    Particle p;
    p.position = origin;
    p.color = params.startColor.value_or(startColor);
    // A size given in params is used as it is; sizeMultiplier applies only to the system's own
    // startSize.
    p.startSize = params.startSize.value_or(startSize * sizeMultiplier);
    p.startLifetime = std::max(0.f, params.startLifetime.value_or(startLifetime));
    p.remainingLifetime = p.startLifetime;
    particles_.push_back(p);
  }
}

// Emits the bursts whose times lie in (from, to] of the current cycle ([from, to] when inclusive).
void ParticleSystem::EmitBursts(double from, double to, bool inclusive) {
  // Reaching slightly below from lets a burst at time 0 fire in a fresh cycle: its shifted time is
  // -1e-6, above the lower bound of -1e-5. In later steps the bound is exclusive, so no burst
  // fires twice.
  const double lower = inclusive ? from - 10 * kSlack : from;
  for (const ParticleBurst& b : bursts) {
    double at = b.time - kSlack;
    if (lower < at && at <= to) Emit(b.count);
  }
}

void ParticleSystem::Simulate(double seconds) {
  if (state_ == State::Paused || seconds < 0) return;
  // Existing particles age before new ones are emitted, so new ones keep their full life until the
  // next call. This also runs when stopped, letting particles left by Stop die out.
  for (Particle& p : particles_) p.remainingLifetime -= static_cast<float>(seconds);
  std::erase_if(particles_, [](const Particle& p) { return p.remainingLifetime <= kSlack; });
  if (state_ != State::Playing) return;

  if (emitting_) {
    // The floor of one millisecond makes each cycle use up some time; with a zero duration the
    // steps would make no progress.
    const double cycle = std::max(static_cast<double>(duration), 1e-3);
    double remaining = seconds;
    int cycles = 0;
    // Walk the frame cycle by cycle so that bursts fire once per cycle and a one-shot stops at its end.
    do {
      const double from = time_;
      // A step ends at the cycle boundary at the latest. With a duration of 1, time_ at 0.75 and a
      // frame of 0.5, a looping system takes 0.25 to the end and 0.25 in the next cycle.
      const double step = std::min(remaining, cycle - time_);
      time_ += step;
      remaining -= step;
      emissionDebt_ += std::max(0.f, emissionRate) * step;
      EmitBursts(from, time_, freshCycle_);
      freshCycle_ = false;
      if (emissionDebt_ + kSlack >= 1) {
        // The fraction is carried over: at rate 10, a step of 0.25 adds 2.5, emits 2 and keeps
        // 0.5, and the next one emits 3. The cap keeps the cast within int range.
        double whole = std::floor(emissionDebt_ + kSlack);
        Emit(static_cast<int>(std::min(whole, 1e6)));
        emissionDebt_ -= whole;
      }
      if (time_ + kSlack >= cycle) {
        if (!looping) {
          emitting_ = false;
          break;
        }
        time_ = 0;
        freshCycle_ = true;
      }
    } while (remaining > kSlack && ++cycles < kMaxCyclesPerFrame);
  }
  // A one-shot stays Playing until its last particle dies, and Play leaves it alone until then.
  if (!emitting_ && particles_.empty()) state_ = State::Stopped;
}

}  // namespace engine
