/*
 * Checks that IslandFromName turns an exact, case-sensitive world name into its enum value and
 * gives an empty optional for other text.
 */
#include <gtest/gtest.h>

#include "game/core/scenes/IslandNames.h"

namespace {

TEST(IslandNamesTest, WorldNamesReadLetterForLetter) {
  EXPECT_EQ(IslandFromName("Home"), IslandNames::Home);
  EXPECT_EQ(IslandFromName("TwoLeggedCCPack_1"), IslandNames::TwoLeggedCCPack_1);
  EXPECT_EQ(IslandFromName("Cafe"), IslandNames::Cafe);
  EXPECT_EQ(IslandFromName("None"), IslandNames::None);
  EXPECT_FALSE(IslandFromName("home").has_value());
  EXPECT_FALSE(IslandFromName("").has_value());
  // Digits are not taken as an enum value here, unlike in GetWorldName, which reads "5" as 5.
  EXPECT_FALSE(IslandFromName("4").has_value());
}

}  // namespace
