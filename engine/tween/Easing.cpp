/*
 * Turns an Ease value, or its name, into eased progress and blends two values with it. One table
 * pairs each enum value with its name and formula: Entry reads it by index, while TryEaseFromName
 * searches it by normalised name. EaseProgress settles the two ends itself and asks the table only
 * for what lies between, and Interpolate scales that progress to a start and an end. The functions
 * in the easing namespace and GetEasingFunction offer the same results as plain function pointers.
 * Both tables are indexed by the enum, so their order has to follow it.
 */
#include "engine/tween/Easing.h"

#include <array>
#include <cctype>
#include <cmath>
#include <string>

#include <tweeny/easing.h>

#include "engine/core/World.h"

namespace engine {
namespace {

using Progress = float (*)(float t);

// Tweeny's equations run on the normalised range [0, 1]: from 0 to 1 they are Penner's formulas
// (its bounce-in variants are only right for a start of 0, which the normalised range gives).
template <class E>
float Run(float t) {
  // The ends are float literals because tweeny takes its value type from them; integer ends would
  // cut the fractional progress down to whole numbers.
  return E::run(t, 0.0f, 1.0f);
}

// The spring curve overshoots and settles like a damped spring; tweeny has no equivalent.
float SpringProgress(float t) {
  // Needs t within [0, 1]: above 1 the base of pow turns negative, and a negative base with the
  // exponent 2.2 gives NaN. EaseProgress keeps such values out.
  const float pi = 3.14159265358979323846f;
  // The sine term is 0 at t = 0 and its pow factor is 0 at t = 1, so the ends come out as 0 and 1.
  // At t = 0.5 the sine is about 0.72 and the pow about 0.22, giving (0.157 + 0.5) * 1.6, or about
  // 1.05, which is already past the end.
  return (std::sin(t * pi * (0.2f + 2.5f * t * t * t)) * std::pow(1.0f - t, 2.2f) + t) * (1.0f + 1.2f * (1.0f - t));
}

// One row of the table. EaseProgress calls the progress function only with t strictly between 0
// and 1, so a formula added here need not be exact at the ends.
struct EaseEntry {
  Ease ease;
  std::string_view name;
  Progress progress;
};

using E = tweeny::easing;
// Rows must stand in the order of the Ease enumerators, because Entry uses the enum value as the
// index. A new enumerator needs its row at the same position; a missing row would still compile
// and leave a null function pointer at the end of the array.
const std::array<EaseEntry, kEaseCount> kEases = {{
    {Ease::Linear, "linear", Run<E::linearEasing>},
    {Ease::InQuad, "easeInQuad", Run<E::quadraticInEasing>},
    {Ease::OutQuad, "easeOutQuad", Run<E::quadraticOutEasing>},
    {Ease::InOutQuad, "easeInOutQuad", Run<E::quadraticInOutEasing>},
    {Ease::InCubic, "easeInCubic", Run<E::cubicInEasing>},
    {Ease::OutCubic, "easeOutCubic", Run<E::cubicOutEasing>},
    {Ease::InOutCubic, "easeInOutCubic", Run<E::cubicInOutEasing>},
    {Ease::InQuart, "easeInQuart", Run<E::quarticInEasing>},
    {Ease::OutQuart, "easeOutQuart", Run<E::quarticOutEasing>},
    {Ease::InOutQuart, "easeInOutQuart", Run<E::quarticInOutEasing>},
    {Ease::InQuint, "easeInQuint", Run<E::quinticInEasing>},
    {Ease::OutQuint, "easeOutQuint", Run<E::quinticOutEasing>},
    {Ease::InOutQuint, "easeInOutQuint", Run<E::quinticInOutEasing>},
    {Ease::InSine, "easeInSine", Run<E::sinusoidalInEasing>},
    {Ease::OutSine, "easeOutSine", Run<E::sinusoidalOutEasing>},
    {Ease::InOutSine, "easeInOutSine", Run<E::sinusoidalInOutEasing>},
    {Ease::InExpo, "easeInExpo", Run<E::exponentialInEasing>},
    {Ease::OutExpo, "easeOutExpo", Run<E::exponentialOutEasing>},
    {Ease::InOutExpo, "easeInOutExpo", Run<E::exponentialInOutEasing>},
    {Ease::InCirc, "easeInCirc", Run<E::circularInEasing>},
    {Ease::OutCirc, "easeOutCirc", Run<E::circularOutEasing>},
    {Ease::InOutCirc, "easeInOutCirc", Run<E::circularInOutEasing>},
    {Ease::InElastic, "easeInElastic", Run<E::elasticInEasing>},
    {Ease::OutElastic, "easeOutElastic", Run<E::elasticOutEasing>},
    {Ease::InOutElastic, "easeInOutElastic", Run<E::elasticInOutEasing>},
    {Ease::InBack, "easeInBack", Run<E::backInEasing>},
    {Ease::OutBack, "easeOutBack", Run<E::backOutEasing>},
    {Ease::InOutBack, "easeInOutBack", Run<E::backInOutEasing>},
    {Ease::InBounce, "easeInBounce", Run<E::bounceInEasing>},
    {Ease::OutBounce, "easeOutBounce", Run<E::bounceOutEasing>},
    {Ease::InOutBounce, "easeInOutBounce", Run<E::bounceInOutEasing>},
    {Ease::Spring, "spring", SpringProgress},
}};

// A value outside the enum, for example one cast from a stored integer, gets row 0 (Linear)
// instead of reading past the array.
const EaseEntry& Entry(Ease ease) {
  const int i = static_cast<int>(ease);
  return kEases[i >= 0 && i < kEaseCount ? i : 0];
}

// Lower case, surrounding blanks and a leading "ease" removed: "easeInQuad" and "InQuad" both give "inquad".
std::string NameKey(std::string_view name) {
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.front()))) name.remove_prefix(1);
  while (!name.empty() && std::isspace(static_cast<unsigned char>(name.back()))) name.remove_suffix(1);
  std::string key;
  key.reserve(name.size());
  // The cast to unsigned char is needed because tolower is undefined for negative char values,
  // which non-ASCII bytes can be.
  for (char c : name) key.push_back(static_cast<char>(std::tolower(static_cast<unsigned char>(c))));
  // The prefix goes after lower-casing, so "EASEINQUAD" loses it too. Requiring more than 4
  // characters leaves a bare "ease" as it is; it then matches no row.
  if (key.size() > 4 && key.compare(0, 4, "ease") == 0) key.erase(0, 4);
  return key;
}

}  // namespace

// The first test is written as a negation so that a NaN t gives 0 as well, since every comparison
// with NaN is false.
float EaseProgress(Ease ease, float t) {
  // Penner's formulas give exactly the ends there; tweeny's exponential ones are off by 2^-10.
  if (!(t > 0)) return 0;
  // Besides giving the exact end, this keeps values above 1 away from the formulas.
  if (t >= 1) return 1;
  return Entry(ease).progress(t);
}

// The result is not clamped to the range between start and end: Spring at t = 0.5 from 0 to 100
// gives about 105. Linear from 10 to 20 at t = 0.25 gives 12.5.
float Interpolate(Ease ease, float start, float end, float t) {
  return start + (end - start) * EaseProgress(ease, t);
}

std::string_view EaseName(Ease ease) {
  return Entry(ease).name;
}

// Both sides go through NameKey, so " OutBack" and the table's "easeOutBack" meet as "outback".
// Each row's key is built again on every call, so a name used often is better resolved once and
// kept as an Ease. When nothing matches, out keeps the caller's value.
bool TryEaseFromName(std::string_view name, Ease& out) {
  const std::string key = NameKey(name);
  for (const EaseEntry& e : kEases) {
    if (NameKey(e.name) == key) {
      out = e.ease;
      return true;
    }
  }
  return false;
}

Ease EaseFromName(std::string_view name, Log* log) {
  Ease ease = Ease::Linear;
  if (TryEaseFromName(name, ease)) return ease;
  // A log passed in wins over the world's. With neither a log nor a current world the name still
  // falls back to linear, but without a warning.
  if (!log && World::Current()) log = &World::Current()->GetLog();
  if (log) log->Warningf("Unknown easing \"{}\", using linear", name);
  return Ease::Linear;
}

namespace easing {
// A plain function pointer cannot carry an Ease along with it, so each curve needs its own small
// function that fixes the enum value.
float Linear(float s, float e, float t) { return Interpolate(Ease::Linear, s, e, t); }
float EaseInQuad(float s, float e, float t) { return Interpolate(Ease::InQuad, s, e, t); }
float EaseOutQuad(float s, float e, float t) { return Interpolate(Ease::OutQuad, s, e, t); }
float EaseInOutQuad(float s, float e, float t) { return Interpolate(Ease::InOutQuad, s, e, t); }
float EaseInCubic(float s, float e, float t) { return Interpolate(Ease::InCubic, s, e, t); }
float EaseOutCubic(float s, float e, float t) { return Interpolate(Ease::OutCubic, s, e, t); }
float EaseInOutCubic(float s, float e, float t) { return Interpolate(Ease::InOutCubic, s, e, t); }
float EaseInQuart(float s, float e, float t) { return Interpolate(Ease::InQuart, s, e, t); }
float EaseOutQuart(float s, float e, float t) { return Interpolate(Ease::OutQuart, s, e, t); }
float EaseInOutQuart(float s, float e, float t) { return Interpolate(Ease::InOutQuart, s, e, t); }
float EaseInQuint(float s, float e, float t) { return Interpolate(Ease::InQuint, s, e, t); }
float EaseOutQuint(float s, float e, float t) { return Interpolate(Ease::OutQuint, s, e, t); }
float EaseInOutQuint(float s, float e, float t) { return Interpolate(Ease::InOutQuint, s, e, t); }
float EaseInSine(float s, float e, float t) { return Interpolate(Ease::InSine, s, e, t); }
float EaseOutSine(float s, float e, float t) { return Interpolate(Ease::OutSine, s, e, t); }
float EaseInOutSine(float s, float e, float t) { return Interpolate(Ease::InOutSine, s, e, t); }
float EaseInExpo(float s, float e, float t) { return Interpolate(Ease::InExpo, s, e, t); }
float EaseOutExpo(float s, float e, float t) { return Interpolate(Ease::OutExpo, s, e, t); }
float EaseInOutExpo(float s, float e, float t) { return Interpolate(Ease::InOutExpo, s, e, t); }
float EaseInCirc(float s, float e, float t) { return Interpolate(Ease::InCirc, s, e, t); }
float EaseOutCirc(float s, float e, float t) { return Interpolate(Ease::OutCirc, s, e, t); }
float EaseInOutCirc(float s, float e, float t) { return Interpolate(Ease::InOutCirc, s, e, t); }
float EaseInElastic(float s, float e, float t) { return Interpolate(Ease::InElastic, s, e, t); }
float EaseOutElastic(float s, float e, float t) { return Interpolate(Ease::OutElastic, s, e, t); }
float EaseInOutElastic(float s, float e, float t) { return Interpolate(Ease::InOutElastic, s, e, t); }
float EaseInBack(float s, float e, float t) { return Interpolate(Ease::InBack, s, e, t); }
float EaseOutBack(float s, float e, float t) { return Interpolate(Ease::OutBack, s, e, t); }
float EaseInOutBack(float s, float e, float t) { return Interpolate(Ease::InOutBack, s, e, t); }
float EaseInBounce(float s, float e, float t) { return Interpolate(Ease::InBounce, s, e, t); }
float EaseOutBounce(float s, float e, float t) { return Interpolate(Ease::OutBounce, s, e, t); }
float EaseInOutBounce(float s, float e, float t) { return Interpolate(Ease::InOutBounce, s, e, t); }
float Spring(float s, float e, float t) { return Interpolate(Ease::Spring, s, e, t); }
}  // namespace easing

// Gives the curve as a pointer that can be stored and called without the enum; calling it equals
// Interpolate with the same ease.
EasingFunction GetEasingFunction(Ease ease) {
  // This list repeats the enum order just as kEases does, so a new Ease has to be added to both at
  // the same position. An entry left out would leave a null pointer in the last slot.
  static constexpr std::array<EasingFunction, kEaseCount> kFunctions = {
      easing::Linear,         easing::EaseInQuad,     easing::EaseOutQuad,     easing::EaseInOutQuad,
      easing::EaseInCubic,    easing::EaseOutCubic,   easing::EaseInOutCubic,  easing::EaseInQuart,
      easing::EaseOutQuart,   easing::EaseInOutQuart, easing::EaseInQuint,     easing::EaseOutQuint,
      easing::EaseInOutQuint, easing::EaseInSine,     easing::EaseOutSine,     easing::EaseInOutSine,
      easing::EaseInExpo,     easing::EaseOutExpo,    easing::EaseInOutExpo,   easing::EaseInCirc,
      easing::EaseOutCirc,    easing::EaseInOutCirc,  easing::EaseInElastic,   easing::EaseOutElastic,
      easing::EaseInOutElastic, easing::EaseInBack,   easing::EaseOutBack,     easing::EaseInOutBack,
      easing::EaseInBounce,   easing::EaseOutBounce,  easing::EaseInOutBounce, easing::Spring,
  };
  const int i = static_cast<int>(ease);
  // Same fallback as in Entry: a value outside the enum gives easing::Linear.
  return kFunctions[i >= 0 && i < kEaseCount ? i : 0];
}

}  // namespace engine
