#include "game/palette/PaletteTab.h"

#include <gtest/gtest.h>

using Core::Systems::Palette::PaletteTab;
using Guids = std::vector<std::string>;

TEST(PaletteTabTest, AddKeepsOrderAndRefusesDuplicates) {
  PaletteTab tab;
  EXPECT_TRUE(tab.Add("a"));
  EXPECT_TRUE(tab.Add("b"));
  EXPECT_FALSE(tab.Add("a"));
  EXPECT_TRUE(tab.AddAll({"c", "b", "c", "d"}));
  EXPECT_EQ(tab.characters, (Guids{"a", "b", "c", "d"}));
}

TEST(PaletteTabTest, RemoveTakesTheEntryAndIgnoresUnknownOnes) {
  PaletteTab tab;
  tab.AddAll({"a", "b", "c", "d"});
  tab.Remove("b");
  tab.Remove("missing");
  EXPECT_EQ(tab.characters, (Guids{"a", "c", "d"}));
  tab.RemoveAll({"a", "d", "x"});
  EXPECT_EQ(tab.characters, (Guids{"c"}));
  EXPECT_TRUE(tab.Add("a"));  // a removed GUID may come back
  EXPECT_EQ(tab.characters, (Guids{"c", "a"}));
}
