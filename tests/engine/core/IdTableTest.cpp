#include "engine/core/IdTable.h"

#include <map>
#include <random>
#include <string>

#include <gtest/gtest.h>

namespace engine {
namespace {

// The table against std::map under a long mix of sets, erases and lookups: clustered keys (ids made
// one after another, and ids that share their low bits) make long probe runs, where an erase that
// shifts the wrong slots back loses or hides keys.
struct KeyPattern {
  const char* name;
  int stride;
  int spread;  // keys are drawn from [1, spread * stride] in steps of stride
};

class IdTableAgainstMap : public testing::TestWithParam<KeyPattern> {};

TEST_P(IdTableAgainstMap, AgreesOnEveryLookupAfterSetsAndErases) {
  const KeyPattern& pattern = GetParam();
  IdTable<std::string> table;
  std::map<int, std::string> expected;
  std::mt19937 random(7);
  std::uniform_int_distribution<int> pick(1, pattern.spread);
  std::uniform_int_distribution<int> action(0, 9);
  for (int step = 0; step < 20000; ++step) {
    int key = pick(random) * pattern.stride;
    int what = action(random);
    if (what < 5) {
      table[key] = std::to_string(step);
      expected[key] = std::to_string(step);
    } else if (what < 8) {
      ASSERT_EQ(table.Erase(key), expected.erase(key) == 1) << "step " << step;
    } else {
      const std::string* found = table.Find(key);
      auto it = expected.find(key);
      ASSERT_EQ(found != nullptr, it != expected.end()) << "step " << step;
      if (found) {
        ASSERT_EQ(*found, it->second) << "step " << step;
      }
    }
    ASSERT_EQ(table.Size(), expected.size());
  }
  for (int k = 1; k <= pattern.spread; ++k) {
    int key = k * pattern.stride;
    const std::string* found = table.Find(key);
    auto it = expected.find(key);
    ASSERT_EQ(found != nullptr, it != expected.end()) << "key " << key;
    if (found) {
      EXPECT_EQ(*found, it->second);
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Keys, IdTableAgainstMap,
                         testing::Values(KeyPattern{"Consecutive", 1, 3000}, KeyPattern{"LowBitsShared", 1024, 500},
                                         KeyPattern{"FewKeys", 3, 12}),
                         [](const testing::TestParamInfo<KeyPattern>& info) { return info.param.name; });

TEST(IdTableTest, EmptyTableFindsAndErasesNothing) {
  IdTable<int> table;
  EXPECT_EQ(table.Find(5), nullptr);
  EXPECT_FALSE(table.Erase(5));
  EXPECT_EQ(table.Size(), 0u);
}

}  // namespace
}  // namespace engine
