#pragma once

#include <functional>
#include <utility>

#include "engine/math/Color.h"
#include "engine/math/Vec3.h"
#include "engine/tween/Tween.h"

namespace engine {

// Unclamped blends: back, elastic and spring curves run past the ends.
inline float Blend(float a, float b, float w) { return a + (b - a) * w; }
inline Vec2 Blend(Vec2 a, Vec2 b, float w) { return a + (b - a) * w; }
inline Vec3 Blend(Vec3 a, Vec3 b, float w) { return a + (b - a) * w; }
inline Color Blend(Color a, Color b, float w) {
  return {Blend(a.r, b.r, w), Blend(a.g, b.g, w), Blend(a.b, b.b, w), Blend(a.a, b.a, w)};
}

// Tweens a value read and written through a getter and a setter.
template <class T>
class ValueTween final : public Tween {
 public:
  using Getter = std::function<T()>;
  using Setter = std::function<void(T)>;

  ValueTween(Getter get, Setter set, T end) : get_(std::move(get)), set_(std::move(set)), end_(end) {}

  void SetRelative(bool relative) override { relative_ = relative; }

  // Turns the captured start and the given end into the end to reach (shortest rotations).
  std::function<T(const T& start, const T& end)> resolveEnd;
  // Replaces the easing: the weight of (end - start) at a progress in [0, 1] (punches).
  std::function<float(float progress)> shape;

 protected:
  void Capture() override {
    start_ = get_ ? get_() : T{};
    if (relative_) end_ = start_ + end_;
    if (resolveEnd) end_ = resolveEnd(start_, end_);
  }

  void Render(const TweenSpan& span) override {
    if (!set_) return;
    float w = 0;
    if (shape)
      w = shape(duration > 0 ? static_cast<float>(span.to / duration) : 1.0f);
    else
      w = Progress(span.to);
    set_(Blend(start_, end_, w));
  }

 private:
  Getter get_;
  Setter set_;
  T start_{};
  T end_;
  bool relative_ = false;
};

}  // namespace engine
