/*
 * Builds tweens over getter and setter pairs and keeps them in one shared list that the frame
 * update advances and then prunes. The factory methods check the duration, wrap the value or
 * transform access in closures and hand the tween to Add, which stores the owning pointer and
 * returns a weak handle. Killing or completing a tween does not take it out of the list; entries
 * leave at the end of OnFrame, so the kill loops can go by index while callbacks append. Tweens
 * placed in a sequence are skipped here and dropped at the next update.
 */
#include "engine/tween/Tweens.h"

#include <algorithm>
#include <cmath>

#include "engine/core/World.h"
#include "engine/math/MathUtil.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/ValueTween.h"

namespace engine {
namespace {

// Weight of the punch offset at a progress: a sine of `vibrato` swings fading linearly to zero.
float PunchWeight(float progress, int vibrato, float elasticity) {
  if (progress <= 0 || progress >= 1) return 0;
  // Only the backward half of a swing is scaled by elasticity. With vibrato 1 and elasticity 0.5,
  // progress 0.25 gives 1 * 0.75 = 0.75, and progress 0.75 gives -1 * 0.25 * 0.5 = -0.125.
  const float w = std::sin(progress * 2 * math::kPi * static_cast<float>(vibrato)) * (1 - progress);
  return w < 0 ? w * elasticity : w;
}

// Rebuilds the end as start plus the signed short turn on each axis, so a plain blend goes the
// short way: from 350 to 10 the end becomes 370.
Vec3 ShortestEuler(const Vec3& start, const Vec3& end) {
  return {start.x + math::DeltaAngle(start.x, end.x), start.y + math::DeltaAngle(start.y, end.y),
          start.z + math::DeltaAngle(start.z, end.z)};
}

// The duration is stored unchecked, so callers pass it through CheckDuration first.
template <class T>
std::shared_ptr<ValueTween<T>> MakeValueTween(std::function<T()> get, std::function<void(T)> set, T end,
                                              double duration) {
  auto tween = std::make_shared<ValueTween<T>>(std::move(get), std::move(set), end);
  tween->duration = duration;
  return tween;
}

// Transform access that reads nothing and writes nothing once the object is gone.
using TransformGet = Vec3 (*)(const Transform&);
using TransformSet = void (*)(Transform&, Vec3);

std::shared_ptr<ValueTween<Vec3>> TransformTween(SceneObject& object, TransformGet get, TransformSet set, Vec3 end,
                                                 double duration) {
  // The closures outlive this call, so they hold a Ref they can test on each use instead of the
  // plain reference.
  Ref<SceneObject> ref(&object);
  auto tween = MakeValueTween<Vec3>([ref, get] { return ref ? get(ref->transform()) : Vec3{}; },
                                    [ref, set](Vec3 v) {
                                      if (ref) set(ref->transform(), v);
                                    },
                                    end, duration);
  tween->SetTarget(&object);
  return tween;
}

// These share two signatures so that TransformTween can take any property as a pair of pointers.
// Both halves of a pair must use the same space, world or local.
Vec3 GetPosition(const Transform& t) { return t.Position(); }
void SetPosition(Transform& t, Vec3 v) { t.SetPosition(v); }
Vec3 GetLocalPosition(const Transform& t) { return t.LocalPosition(); }
void SetLocalPosition(Transform& t, Vec3 v) { t.SetLocalPosition(v); }
Vec3 GetLocalScale(const Transform& t) { return t.LocalScale(); }
void SetLocalScale(Transform& t, Vec3 v) { t.SetLocalScale(v); }
Vec3 GetEuler(const Transform& t) { return t.EulerAngles(); }
void SetEuler(Transform& t, Vec3 v) { t.SetEulerAngles(v); }
Vec3 GetLocalEuler(const Transform& t) { return t.LocalEulerAngles(); }
void SetLocalEuler(Transform& t, Vec3 v) { t.SetLocalEulerAngles(v); }

}  // namespace

Tweens::Tweens(World& world) : EngineSystem(world, SystemPhase::Tweens) {}

Tweens::~Tweens() = default;

// NaN, infinity and negative values become 0, so code that divides by or compares with the
// duration meets only finite values of zero or more.
double Tweens::CheckDuration(double duration) const {
  if (std::isfinite(duration) && duration >= 0) return duration;
  world_.GetLog().Warningf("Tween duration {} is not a duration; the tween ends at once", duration);
  return 0;
}

// The handle is made before the move, which leaves the parameter null. Add a tween only once,
// since each list entry is advanced on its own.
TweenHandle Tweens::Add(std::shared_ptr<Tween> tween) {
  if (!tween) return {};
  TweenHandle handle(tween);
  running_.push_back(std::move(tween));
  return handle;
}

// An empty getter makes the value start from 0, and an empty setter lets the tween run its time
// without writing.
TweenHandle Tweens::To(std::function<float()> get, std::function<void(float)> set, float end, double duration) {
  return Add(MakeValueTween<float>(std::move(get), std::move(set), end, CheckDuration(duration)));
}

TweenHandle Tweens::To(std::function<Vec2()> get, std::function<void(Vec2)> set, Vec2 end, double duration) {
  return Add(MakeValueTween<Vec2>(std::move(get), std::move(set), end, CheckDuration(duration)));
}

TweenHandle Tweens::To(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 end, double duration) {
  return Add(MakeValueTween<Vec3>(std::move(get), std::move(set), end, CheckDuration(duration)));
}

TweenHandle Tweens::To(std::function<Color()> get, std::function<void(Color)> set, Color end, double duration) {
  return Add(MakeValueTween<Color>(std::move(get), std::move(set), end, CheckDuration(duration)));
}

TweenHandle Tweens::ToAlpha(std::function<Color()> get, std::function<void(Color)> set, float alpha,
                            double duration) {
  // Calling an empty std::function throws, so the wrappers below are built only when both
  // functions exist.
  if (!get || !set) return To(std::function<float()>{}, std::function<void(float)>{}, alpha, duration);
  auto readAlpha = [get] { return get().a; };
  // Reading the whole colour again on each write lets something else change red, green and blue
  // meanwhile.
  auto writeAlpha = [get, set](float a) { set(get().WithAlpha(a)); };
  return To(std::move(readAlpha), std::move(writeAlpha), alpha, duration);
}

TweenHandle Tweens::Punch(std::function<Vec3()> get, std::function<void(Vec3)> set, Vec3 punch, double duration,
                          int vibrato, float elasticity) {
  auto tween = MakeValueTween<Vec3>(std::move(get), std::move(set), punch, CheckDuration(duration));
  // At least one swing, as a vibrato of 0 would keep the sine at 0 throughout.
  const int swings = std::max(vibrato, 1);
  const float give = math::Clamp01(elasticity);
  // Makes the captured end start + punch, so the weight scales the punch itself: start 1, punch
  // 0.5 and weight 0.75 write 1.375.
  tween->SetRelative(true);
  // The shape takes the place of the easing, so SetEase on the returned handle does not change the
  // motion.
  tween->shape = [swings, give](float progress) { return PunchWeight(progress, swings, give); };
  return Add(std::move(tween));
}

TweenHandle Tweens::Move(SceneObject& object, Vec3 position, double duration) {
  return Add(TransformTween(object, GetPosition, SetPosition, position, CheckDuration(duration)));
}

TweenHandle Tweens::MoveLocal(SceneObject& object, Vec3 localPosition, double duration) {
  return Add(TransformTween(object, GetLocalPosition, SetLocalPosition, localPosition, CheckDuration(duration)));
}

TweenHandle Tweens::Scale(SceneObject& object, Vec3 localScale, double duration) {
  return Add(TransformTween(object, GetLocalScale, SetLocalScale, localScale, CheckDuration(duration)));
}

TweenHandle Tweens::Scale(SceneObject& object, float uniformScale, double duration) {
  return Scale(object, Vec3(uniformScale, uniformScale, uniformScale), duration);
}

TweenHandle Tweens::Rotate(SceneObject& object, Vec3 eulerDegrees, double duration, RotateMode mode) {
  auto tween = TransformTween(object, GetEuler, SetEuler, eulerDegrees, CheckDuration(duration));
  // Resolved when the start is captured, because the short way depends on the angles at that
  // moment. Beyond360 leaves it unset: 0 to 720 makes two full turns, where the short way would
  // not move at all.
  if (mode == RotateMode::Shortest) tween->resolveEnd = ShortestEuler;
  return Add(std::move(tween));
}

TweenHandle Tweens::RotateLocal(SceneObject& object, Vec3 localEulerDegrees, double duration, RotateMode mode) {
  auto tween = TransformTween(object, GetLocalEuler, SetLocalEuler, localEulerDegrees, CheckDuration(duration));
  if (mode == RotateMode::Shortest) tween->resolveEnd = ShortestEuler;
  return Add(std::move(tween));
}

TweenHandle Tweens::PunchScale(SceneObject& object, Vec3 punch, double duration, int vibrato, float elasticity) {
  // Punch knows nothing of the object, so the Ref tests and the target are added here.
  Ref<SceneObject> ref(&object);
  return Punch([ref] { return ref ? ref->transform().LocalScale() : Vec3{}; },
               [ref](Vec3 v) {
                 if (ref) ref->transform().SetLocalScale(v);
               },
               punch, duration, vibrato, elasticity)
      .SetTarget(&object);
}

TweenHandle Tweens::PunchPosition(SceneObject& object, Vec3 punch, double duration, int vibrato,
                                  float elasticity) {
  Ref<SceneObject> ref(&object);
  return Punch([ref] { return ref ? ref->transform().LocalPosition() : Vec3{}; },
               [ref](Vec3 v) {
                 if (ref) ref->transform().SetLocalPosition(v);
               },
               punch, duration, vibrato, elasticity)
      .SetTarget(&object);
}

// Pushes to the list directly, because Add returns a plain TweenHandle. The handle is built while
// the local pointer still owns the sequence.
SequenceHandle Tweens::CreateSequence() {
  auto sequence = std::make_shared<Sequence>();
  SequenceHandle handle(sequence);
  running_.push_back(std::move(sequence));
  return handle;
}

int Tweens::KillTweensOf(const Object* target, bool complete) {
  if (!target) return 0;
  int hit = 0;
  // Indexes: completing a tween may run callbacks that add new tweens.
  for (size_t i = 0; i < running_.size(); ++i) {
    // A shared copy, so the tween stays reachable when a callback appends and the vector
    // reallocates.
    std::shared_ptr<Tween> tween = running_[i];
    if (!tween->IsAlive() || tween->inSequence) continue;
    if (tween->DrivesTarget(target)) {
      if (complete) tween->Complete();
      tween->Kill();
      ++hit;
    } else {
      // The tween itself goes on; this passes the kill to tweens it may contain, which do not add
      // to the count.
      tween->KillTarget(target);
    }
  }
  return hit;
}

// The size is read again on each pass, so tweens added by completion callbacks are killed too.
void Tweens::KillAll(bool complete) {
  for (size_t i = 0; i < running_.size(); ++i) {
    std::shared_ptr<Tween> tween = running_[i];
    if (tween->inSequence) continue;
    if (complete) tween->Complete();
    tween->Kill();
  }
}

// Ended entries stay listed until the next OnFrame, so the vector's size can be higher than this
// count. Paused tweens are counted.
int Tweens::RunningCount() const {
  return static_cast<int>(std::count_if(running_.begin(), running_.end(),
                                        [](const auto& t) { return t->IsAlive() && !t->inSequence; }));
}

void Tweens::OnFrame() {
  const double scaled = world_.DeltaTime();
  const double unscaled = world_.UnscaledDeltaTime();
  // Tweens made by callbacks during this pass wait for the next frame.
  const size_t count = running_.size();
  for (size_t i = 0; i < count; ++i) {
    // A raw pointer is enough: the list keeps its share until the erase after the loop, even if a
    // callback makes the vector grow.
    Tween* tween = running_[i].get();
    if (!tween->IsAlive() || tween->inSequence || tween->paused) continue;
    tween->Advance(tween->unscaled ? unscaled : scaled);
  }
  // Erasing waits until no index is in use. It also clears entries that were killed between
  // frames.
  std::erase_if(running_, [](const std::shared_ptr<Tween>& t) { return !t->IsAlive() || t->inSequence; });
}

}  // namespace engine
