#pragma once

#include <string_view>

namespace engine {

class Log;

// Penner's easing equations, plus linear and spring.
enum class Ease {
  Linear,
  InQuad, OutQuad, InOutQuad,
  InCubic, OutCubic, InOutCubic,
  InQuart, OutQuart, InOutQuart,
  InQuint, OutQuint, InOutQuint,
  InSine, OutSine, InOutSine,
  InExpo, OutExpo, InOutExpo,
  InCirc, OutCirc, InOutCirc,
  InElastic, OutElastic, InOutElastic,
  InBack, OutBack, InOutBack,
  InBounce, OutBounce, InOutBounce,
  Spring,
};

inline constexpr int kEaseCount = static_cast<int>(Ease::Spring) + 1;

// An easing equation in the (start, end, t) form: start at t = 0, end at t = 1.
using EasingFunction = float (*)(float start, float end, float t);

// The eased progress for t in [0, 1] (t is clamped); exactly 0 at t = 0 and 1 at t = 1.
// Back, elastic and spring overshoot between the ends.
float EaseProgress(Ease ease, float t);
// start + (end - start) * EaseProgress(ease, t).
float Interpolate(Ease ease, float start, float end, float t);
EasingFunction GetEasingFunction(Ease ease);

// The canonical name ("linear", "easeInQuad", "easeOutBounce", "spring").
std::string_view EaseName(Ease ease);
// Reads "easeInQuad", "InQuad", "EASEINQUAD" and the like (case-insensitive, "ease" prefix optional).
// An unknown name gives Linear and a log line (to the given log, else the current world's log).
Ease EaseFromName(std::string_view name, Log* log = nullptr);
// The same without logging; false when the name is unknown.
bool TryEaseFromName(std::string_view name, Ease& out);

// Each equation by name, in the (start, end, t) form.
namespace easing {
float Linear(float start, float end, float t);
float EaseInQuad(float start, float end, float t);
float EaseOutQuad(float start, float end, float t);
float EaseInOutQuad(float start, float end, float t);
float EaseInCubic(float start, float end, float t);
float EaseOutCubic(float start, float end, float t);
float EaseInOutCubic(float start, float end, float t);
float EaseInQuart(float start, float end, float t);
float EaseOutQuart(float start, float end, float t);
float EaseInOutQuart(float start, float end, float t);
float EaseInQuint(float start, float end, float t);
float EaseOutQuint(float start, float end, float t);
float EaseInOutQuint(float start, float end, float t);
float EaseInSine(float start, float end, float t);
float EaseOutSine(float start, float end, float t);
float EaseInOutSine(float start, float end, float t);
float EaseInExpo(float start, float end, float t);
float EaseOutExpo(float start, float end, float t);
float EaseInOutExpo(float start, float end, float t);
float EaseInCirc(float start, float end, float t);
float EaseOutCirc(float start, float end, float t);
float EaseInOutCirc(float start, float end, float t);
float EaseInElastic(float start, float end, float t);
float EaseOutElastic(float start, float end, float t);
float EaseInOutElastic(float start, float end, float t);
float EaseInBack(float start, float end, float t);
float EaseOutBack(float start, float end, float t);
float EaseInOutBack(float start, float end, float t);
float EaseInBounce(float start, float end, float t);
float EaseOutBounce(float start, float end, float t);
float EaseInOutBounce(float start, float end, float t);
float Spring(float start, float end, float t);
}  // namespace easing

}  // namespace engine
