/*
 * Compares the easing curves with a table of expected values and pins down their ends, their names
 * and the fallback for unknown names. The table holds each curve as progress from 0 to 1; one test
 * uses it directly and another scales it to a different range. Loops up to kEaseCount cast the
 * index to Ease, which relies on the enum values running from 0 without gaps.
 */
#include <gtest/gtest.h>

#include <array>

#include "engine/log/Log.h"
#include "engine/tween/Easing.h"

using engine::Ease;

namespace {

// The values are progress and not limited to the range from 0 to 1: the elastic and back curves
// leave it.
struct EaseCase {
  Ease ease;
  std::array<float, 3> values;  // at t = 0.2, 0.5, 0.8, from Penner's formulas
};

// InQuad is t * t, so 0.2 gives 0.04. OutQuad is its mirror, 1 - 0.8 * 0.8 = 0.36. InOutQuad joins
// the two halves: 2 * 0.04 = 0.08 at 0.2 and 0.92 at 0.8. The InOut rows all pass through 0.5 in
// the middle. Ease::Spring has no row.
const EaseCase kPennerTable[] = {
    {Ease::Linear, {0.2f, 0.5f, 0.8f}},
    {Ease::InQuad, {0.04f, 0.25f, 0.64f}},
    {Ease::OutQuad, {0.36f, 0.75f, 0.96f}},
    {Ease::InOutQuad, {0.08f, 0.5f, 0.92f}},
    {Ease::InCubic, {0.008f, 0.125f, 0.512f}},
    {Ease::OutCubic, {0.488f, 0.875f, 0.992f}},
    {Ease::InOutCubic, {0.032f, 0.5f, 0.968f}},
    {Ease::InQuart, {0.0016f, 0.0625f, 0.4096f}},
    {Ease::OutQuart, {0.5904f, 0.9375f, 0.9984f}},
    {Ease::InOutQuart, {0.0128f, 0.5f, 0.9872f}},
    {Ease::InQuint, {0.00032f, 0.03125f, 0.32768f}},
    {Ease::OutQuint, {0.67232f, 0.96875f, 0.99968f}},
    {Ease::InOutQuint, {0.00512f, 0.5f, 0.99488f}},
    {Ease::InSine, {0.04894348f, 0.2928932f, 0.690983f}},
    {Ease::OutSine, {0.309017f, 0.7071068f, 0.9510565f}},
    {Ease::InOutSine, {0.0954915f, 0.5f, 0.9045085f}},
    {Ease::InExpo, {0.00390625f, 0.03125f, 0.25f}},
    {Ease::OutExpo, {0.75f, 0.96875f, 0.9960938f}},
    {Ease::InOutExpo, {0.0078125f, 0.5f, 0.9921875f}},
    {Ease::InCirc, {0.0202041f, 0.1339746f, 0.4f}},
    {Ease::OutCirc, {0.6f, 0.8660254f, 0.9797959f}},
    {Ease::InOutCirc, {0.04174243f, 0.5f, 0.9582576f}},
    {Ease::InElastic, {-0.001953125f, -0.015625f, -0.125f}},
    {Ease::OutElastic, {1.125f, 1.015625f, 1.001953f}},
    {Ease::InOutElastic, {-0.00390625f, 0.5f, 1.003906f}},
    {Ease::InBack, {-0.04645056f, -0.0876975f, 0.2941978f}},
    {Ease::OutBack, {0.7058022f, 1.087697f, 1.046451f}},
    {Ease::InOutBack, {-0.09255566f, 0.5f, 1.092556f}},
    {Ease::InBounce, {0.06f, 0.234375f, 0.6975f}},
    {Ease::OutBounce, {0.3025f, 0.765625f, 0.94f}},
    {Ease::InOutBounce, {0.11375f, 0.5f, 0.88625f}},
};

TEST(EasingTest, MatchesPennerFormulasFromZeroToOne) {
  const float ts[] = {0.2f, 0.5f, 0.8f};
  for (const EaseCase& c : kPennerTable)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(engine::Interpolate(c.ease, 0, 1, ts[i]), c.values[i], 2e-5f)
          << engine::EaseName(c.ease) << " at " << ts[i];
}

// A start other than 0 must scale the same curve (a formula written for a start of 0 would not).
TEST(EasingTest, ScalesToAnyStartAndEnd) {
  const float ts[] = {0.2f, 0.5f, 0.8f};
  // From 2 to -6 the span is -8, so InQuad at 0.5 has to give 2 - 8 * 0.25 = 0. The tolerance is
  // wider than above because errors grow with the span.
  for (const EaseCase& c : kPennerTable)
    for (int i = 0; i < 3; ++i)
      EXPECT_NEAR(engine::Interpolate(c.ease, 2, -6, ts[i]), 2 - 8 * c.values[i], 2e-4f)
          << engine::EaseName(c.ease) << " at " << ts[i];
}

// The comparisons are exact on purpose. The InExpo values follow 2^(10(t - 1)), which is about
// 0.001 at 0 and not 0, so a curve like this needs its ends handled separately.
TEST(EasingTest, EveryEquationStartsAndEndsExactly) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    EXPECT_EQ(engine::Interpolate(ease, 3, 7, 0), 3) << engine::EaseName(ease);
    EXPECT_EQ(engine::Interpolate(ease, 3, 7, 1), 7) << engine::EaseName(ease);
    // The function is called directly here, so the exact end must hold without the help of
    // Interpolate.
    EXPECT_EQ(engine::GetEasingFunction(ease)(3, 7, 1), 7) << engine::EaseName(ease);
    // Outside [0, 1] the progress is clamped.
    EXPECT_EQ(engine::EaseProgress(ease, -0.5f), 0) << engine::EaseName(ease);
    EXPECT_EQ(engine::EaseProgress(ease, 1.5f), 1) << engine::EaseName(ease);
  }
}

TEST(EasingTest, NamedFunctionsAreTheEquations) {
  EXPECT_FLOAT_EQ(engine::easing::EaseInQuad(0, 1, 0.5f), 0.25f);
  EXPECT_FLOAT_EQ(engine::easing::EaseOutBounce(0, 1, 0.5f), 0.765625f);
  EXPECT_NEAR(engine::easing::EaseInBack(0, 1, 0.5f), -0.0876975f, 1e-6f);
  // Arguments are start, end and time: 10 + 10 * 0.25 = 12.5.
  EXPECT_FLOAT_EQ(engine::easing::Linear(10, 20, 0.25f), 12.5f);
  // Comparing addresses shows that the lookup returns the named function itself and no wrapper
  // around it.
  EXPECT_EQ(engine::GetEasingFunction(Ease::OutCirc), &engine::easing::EaseOutCirc);
  // The spring overshoots on its way and settles on the end.
  EXPECT_GT(engine::easing::Spring(0, 1, 0.5f), 1.0f);
}

TEST(EasingTest, NamesRoundTripAndAcceptShortForms) {
  for (int i = 0; i < engine::kEaseCount; ++i) {
    const auto ease = static_cast<Ease>(i);
    // Starting from Spring exposes a lookup that reports success for another easing without
    // writing its result.
    Ease parsed = Ease::Spring;
    ASSERT_TRUE(engine::TryEaseFromName(engine::EaseName(ease), parsed)) << engine::EaseName(ease);
    EXPECT_EQ(parsed, ease);
  }
  // The "ease" prefix may be left out, upper and lower case are treated alike, and blanks around
  // the name are ignored.
  const std::pair<const char*, Ease> forms[] = {
      {"easeInQuad", Ease::InQuad},  {"InQuad", Ease::InQuad},          {"inquad", Ease::InQuad},
      {"OutBounce", Ease::OutBounce}, {"EASEOUTBOUNCE", Ease::OutBounce}, {" easeInOutBack ", Ease::InOutBack},
      {"linear", Ease::Linear},      {"Linear", Ease::Linear},          {"spring", Ease::Spring},
  };
  for (const auto& [name, ease] : forms) {
    Ease parsed = Ease::Spring;
    EXPECT_TRUE(engine::TryEaseFromName(name, parsed)) << name;
    EXPECT_EQ(parsed, ease) << name;
  }
}

TEST(EasingTest, UnknownNameFallsBackToLinearWithALogLine) {
  engine::Log log;
  EXPECT_EQ(engine::EaseFromName("easeSideways", &log), Ease::Linear);
  EXPECT_TRUE(log.Contains("Unknown easing \"easeSideways\", using linear"));
  EXPECT_EQ(engine::EaseFromName("", &log), Ease::Linear);
  // The bare prefix names no curve, so it counts as unknown too.
  EXPECT_EQ(engine::EaseFromName("ease", &log), Ease::Linear);
  // Each failed lookup writes its own line; repeats are not merged.
  EXPECT_EQ(log.Count("Unknown easing"), 3);
  // The log is emptied so that the known name below can be shown to add nothing.
  log.Clear();
  EXPECT_EQ(engine::EaseFromName("easeOutExpo", &log), Ease::OutExpo);
  EXPECT_TRUE(log.Lines().empty());
}

}  // namespace
