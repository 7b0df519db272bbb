#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "game/core/entities/ExchangeOrder.h"

namespace {

using Core::Entities::ExchangeOrder;

constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

struct Sorted {
  std::vector<uint32_t> keyBits;  // bit for bit: -0 and 0, and NaNs, stay told apart
  std::vector<int> values;
  bool moved = false;
};

Sorted Bits(const std::vector<float>& keys, const std::vector<int>& values, bool moved) {
  Sorted s{{}, values, moved};
  for (float k : keys) s.keyBits.push_back(std::bit_cast<uint32_t>(k));
  return s;
}

// The order to keep: the exchange sort, swapping key and value together.
Sorted ByExchangeSort(std::vector<float> keys) {
  std::vector<int> values(keys.size());
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i);
  bool moved = false;
  for (size_t i = 0; i + 1 < keys.size(); ++i)
    for (size_t j = i + 1; j < keys.size(); ++j)
      if (keys[j] < keys[i]) {
        std::swap(keys[i], keys[j]);
        std::swap(values[i], values[j]);
        moved = true;
      }
  return Bits(keys, values, moved);
}

Sorted ByExchangeOrder(ExchangeOrder& order, std::vector<float> keys) {
  std::vector<int> values(keys.size());
  for (size_t i = 0; i < values.size(); ++i) values[i] = static_cast<int>(i);
  bool moved = order.Sort(keys, values);
  return Bits(keys, values, moved);
}

void ExpectSame(ExchangeOrder& order, const std::vector<float>& keys, const std::string& trace) {
  SCOPED_TRACE(trace);
  Sorted want = ByExchangeSort(keys);
  Sorted got = ByExchangeOrder(order, keys);
  EXPECT_EQ(got.values, want.values);
  EXPECT_EQ(got.keyBits, want.keyBits);
  EXPECT_EQ(got.moved, want.moved);
}

TEST(ExchangeOrderTest, GivesTheExchangeSortsOrderOnTablesWithTies) {
  const std::vector<std::vector<float>> tables = {
      {},
      {1},
      {1, 2, 3},
      {3, 2, 1},
      {2, 2, 2, 2},
      {2, 1, 2, 1, 2},
      {1, 2, 1, 2, 1, 2, 0},
      {5, 5, 1, 5, 5, 1, 1, 5},
      {3, 3, 3, 0, 0, 3, 3, 0, 3},
      {4, 1, 4, 2, 4, 3, 4, 0, 4, 4},
      {2, 3, 1, 3, 2, 1, 3, 2, 1, 0, 3, 2},
      {-0.0f, 0.0f, -0.0f, 1, 0.0f, -0.0f},       // -0 and 0 are one key, each keeps its sign
      {kInf, 1, kInf, -kInf, 1, -kInf, kInf},
      {kNaN, 3, 1, kNaN, 2, 1, kNaN},              // keys that are not numbers stay where they are
      {2, kNaN, 1, 2, kNaN, 1, 0, kNaN, 2},
      {kNaN, kNaN},
      {1, kNaN, 2},
      {5, 1, 4, 2, 3},                 // no ties at all
      {kNaN, 3, 1, kNaN, 2, 0, kNaN},  // no ties, keys that are not numbers among them
  };
  ExchangeOrder order;  // one sorter for all: its scratch must not carry over
  for (size_t t = 0; t < tables.size(); ++t) ExpectSame(order, tables[t], "table " + std::to_string(t));
}

// Many short tables with few distinct keys, so that groups of equal keys are large and interleaved.
TEST(ExchangeOrderTest, GivesTheExchangeSortsOrderOnManyTablesWithFewKeys) {
  std::mt19937 random(7);
  ExchangeOrder order;
  for (int t = 0; t < 3000; ++t) {
    int length = static_cast<int>(random() % 40);
    int distinct = 1 + static_cast<int>(random() % 6);
    std::vector<float> keys;
    for (int i = 0; i < length; ++i) {
      int k = static_cast<int>(random() % (distinct + 1));
      keys.push_back(k == distinct && t % 5 == 0 ? kNaN : static_cast<float>(k) * 0.25f);
    }
    ExpectSame(order, keys, "case " + std::to_string(t));
    if (HasFailure()) return;
  }
}

}  // namespace
