/*
 * Exercises the ordered GUID list behind a palette tab and the character record of a world. The
 * tab tests change a bare tab and compare its whole vector, so order counts as much as membership.
 * The record test fills the lists by hand, queries them, and then clones the record.
 */
#include "game/palette/PaletteTab.h"

#include <gtest/gtest.h>

#include "game/palette/CharacterPaletteData.h"

using Core::Systems::Palette::PaletteTab;
using Guids = std::vector<std::string>;

TEST(PaletteTabTest, AddKeepsOrderAndRefusesDuplicates) {
  PaletteTab tab;
  EXPECT_TRUE(tab.Add("a"));
  EXPECT_TRUE(tab.Add("b"));
  EXPECT_FALSE(tab.Add("a"));
  // Only the first "c" and "d" are new: "b" is already held and the second "c" repeats within the
  // call. The result is still true although two entries were refused.
  EXPECT_TRUE(tab.AddAll({"c", "b", "c", "d"}));
  EXPECT_EQ(tab.characters, (Guids{"a", "b", "c", "d"}));
}

TEST(PaletteTabTest, RemoveTakesTheEntryAndIgnoresUnknownOnes) {
  PaletteTab tab;
  tab.AddAll({"a", "b", "c", "d"});
  EXPECT_TRUE(tab.Remove("b"));
  EXPECT_FALSE(tab.Remove("missing"));
  EXPECT_EQ(tab.characters, (Guids{"a", "c", "d"}));
  tab.RemoveAll({"a", "d", "x"});
  EXPECT_EQ(tab.characters, (Guids{"c"}));
  EXPECT_TRUE(tab.Add("a"));  // a removed GUID may come back
  // The returning "a" goes to the end, not back to its former first place.
  EXPECT_EQ(tab.characters, (Guids{"c", "a"}));
}

// A world's record knows the adults, kids, babies and pets it lists; a clone copies those lists,
// the name and the icon, not the rest.
TEST(PaletteTabTest, AWorldRecordKnowsItsPeopleAndClonesThem) {
  Core::Systems::Palette::CharacterPaletteData world;
  world.name = "Home";
  world.island = IslandNames::Home;
  world.adultGUIDs = {"mum"};
  world.kidGUIDs = {"kid"};
  world.babyGUIDs = {"baby"};
  world.petGUIDs = {"pet"};
  world.cat_FourLeggedGUIDs = {"cat"};
  for (const char* guid : {"mum", "kid", "baby", "pet"}) EXPECT_TRUE(world.HasGuid(guid)) << guid;
  EXPECT_FALSE(world.HasGuid("cat")) << "only the four people lists";
  auto copy = Core::Systems::Palette::CharacterPaletteData::Clone(world);
  EXPECT_EQ(copy->name, "Home");
  EXPECT_EQ(copy->adultGUIDs, Guids{"mum"});
  EXPECT_EQ(copy->kidGUIDs, Guids{"kid"});
  EXPECT_EQ(copy->babyGUIDs, Guids{"baby"});
  EXPECT_EQ(copy->petGUIDs, Guids{"pet"});
  // The source holds a cat and the island Home, so the empty list here and None below can only be
  // defaults.
  EXPECT_TRUE(copy->cat_FourLeggedGUIDs.empty());
  EXPECT_EQ(copy->island, IslandNames::None);
}
