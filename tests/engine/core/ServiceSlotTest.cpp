#include "engine/core/ServiceSlot.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

struct FirstService {};
struct SecondService {};

TEST(ServiceSlotTest, ResetClearsEverySlotEverSet) {
  FirstService first;
  SecondService second;
  ServiceSlot<FirstService>::Set(&first);
  ServiceSlot<SecondService>::Set(&second);
  EXPECT_EQ(ServiceSlot<FirstService>::Get(), &first);
  ResetAllServiceSlots();
  EXPECT_EQ(ServiceSlot<FirstService>::Get(), nullptr);
  EXPECT_EQ(ServiceSlot<SecondService>::Get(), nullptr);
  // A slot set again after a reset is still cleared by the next one.
  ServiceSlot<FirstService>::Set(&first);
  ResetAllServiceSlots();
  EXPECT_EQ(ServiceSlot<FirstService>::Get(), nullptr);
}

}  // namespace
}  // namespace engine
