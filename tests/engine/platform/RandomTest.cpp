/*
 * Checks that Random repeats its sequence for a seed and keeps its results within their bounds.
 * Since the seeds are fixed, the statistical checks give the same result on every run.
 */
#include "engine/platform/Random.h"

#include <algorithm>
#include <limits>
#include <set>
#include <vector>

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(RandomTest, SameSeedGivesSameSequence) {
  Random a(42);
  Random b(7);
  // Seeding again must wipe out the effect of the first seed.
  b.Seed(42);
  for (int i = 0; i < 100; ++i) {
    ASSERT_EQ(a.Range(0, 1000), b.Range(0, 1000));
    ASSERT_EQ(a.Value(), b.Value());
  }
}

TEST(RandomTest, SequenceIsFixedForASeed) {
  // The first draws for seed 1 are part of the contract: saved games and tests replay them.
  Random r(1);
  std::vector<int> draws;
  for (int i = 0; i < 6; ++i) draws.push_back(r.Range(0, 100));
  EXPECT_EQ(draws, (std::vector<int>{28, 62, 30, 46, 84, 9}));
}

TEST(RandomTest, IntegerRangeExcludesUpperEnd) {
  Random r(3);
  std::set<int> seen;
  // Five values are possible, so 2000 draws are ample to meet each one.
  for (int i = 0; i < 2000; ++i) {
    int v = r.Range(-2, 3);
    ASSERT_GE(v, -2);
    ASSERT_LT(v, 3);
    seen.insert(v);
  }
  EXPECT_EQ(seen, (std::set<int>{-2, -1, 0, 1, 2}));
}

TEST(RandomTest, EmptyOrReversedIntegerRangeGivesMin) {
  Random r(3);
  EXPECT_EQ(r.Range(5, 5), 5);
  EXPECT_EQ(r.Range(5, 2), 5);
}

TEST(RandomTest, ExtremeIntegerRangeStaysInside) {
  Random r(9);
  for (int i = 0; i < 100; ++i) {
    // The span of this range is 2^32 - 1, too large for an int, so a signed subtraction would
    // overflow.
    int v = r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max());
    ASSERT_LT(v, std::numeric_limits<int>::max());
  }
}

TEST(RandomTest, RealRangeReachesNearBothEnds) {
  Random r(5);
  float lo = 10;
  float hi = -10;
  for (int i = 0; i < 20000; ++i) {
    float v = r.Range(-1.0f, 2.0f);
    ASSERT_GE(v, -1.0f);
    // Unlike the integer range, the real one may return its upper end.
    ASSERT_LE(v, 2.0f);
    lo = std::min(lo, v);
    hi = std::max(hi, v);
  }
  EXPECT_LT(lo, -0.999f);
  EXPECT_GT(hi, 1.999f);
  EXPECT_EQ(r.Range(4.0f, 4.0f), 4.0f);
  // Reversed bounds still give a value between them, where the integer version returns its first
  // argument.
  float reversed = r.Range(3.0f, 1.0f);
  EXPECT_GE(reversed, 1.0f);
  EXPECT_LE(reversed, 3.0f);
}

TEST(RandomTest, ChanceAndCircle) {
  Random r(11);
  int hits = 0;
  for (int i = 0; i < 1000; ++i) {
    EXPECT_FALSE(r.Chance(0));
    EXPECT_TRUE(r.Chance(1));
    hits += r.Chance(0.25f) ? 1 : 0;
    Vec2 p = r.InsideUnitCircle();
    ASSERT_LE(p.SqrLength(), 1.0f);
  }
  // 250 hits are expected with a standard deviation of about 14, so the limits lie some five
  // deviations away.
  EXPECT_GT(hits, 180);
  EXPECT_LT(hits, 320);
}

}  // namespace
}  // namespace engine
