/*
 * Pins the numeric values of the ids and the behaviour of the filter that holds them. The id tests
 * compare tables of names with fixed numbers, so a renumbered or shifted entry fails under its own
 * name. The filter tests show a plain set of ints: it starts empty, ignores duplicates and order,
 * and matches by number alone. Since some names share a number, the two halves belong together: a
 * filter cannot tell such names apart.
 */
#include "game/core/entities/ID.h"

#include <gtest/gtest.h>

#include "game/core/entities/IFilter.h"

namespace {

using Core::ID;
using Core::IFilter;

// A named value and the number it must have.
struct Case {
  const char* name;
  int value, expected;
};
// The argument is pasted after ID::, so nested names such as MergeID::CHEESE work too, and its
// text is kept for the failure message.
#define ID_CASE(name, expected) Case{#name, static_cast<int>(ID::name), expected}

TEST(IdTest, SharedValuesAreOneId) {
  // A pair is proved equal either by giving both names the same number or by using one name as the
  // expected value of the other. LIFTBUTTON is also pinned to 5034, which fixes WHEELCHAIR at 5034
  // as well.
  const Case cases[] = {ID_CASE(BABY_WEAR, 25),         ID_CASE(COUNTER_SURFACE, 25),
                        ID_CASE(SCARF, ID::BALCONY),    ID_CASE(SANDCASTLEBOARD, ID::CASTLEPIECE),
                        ID_CASE(WHEELCHAIR, ID::LIFTBUTTON), ID_CASE(LIFTBUTTON, 5034)};
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(IdTest, TableValuesAsDeclared) {
  const Case cases[] = {ID_CASE(CHARACTER, 100),      ID_CASE(CAT_MOUTH, 111),   ID_CASE(CHARACTER_PALETTE, 3),
                        ID_CASE(SIMPLE, 8),           ID_CASE(TRASH, 1010),      ID_CASE(CHILDREN_SERIALIZER, 3015),
                        ID_CASE(ANIMAL_BodyPart, 4116), ID_CASE(IVDrip, 4171),   ID_CASE(NEW_BORN_BABY_CHARACTER, 5003),
                        ID_CASE(SPRAYPAINTCAN, 5047), ID_CASE(EMPTY, 42),        ID_CASE(DRAW_COLOR, 4004)};
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

TEST(IdTest, OnlyHeadEyeAndBodyWearAreCharacterAssets) {
  // The range starts below zero and runs past the ids listed in the tables above. Note the gap: 12
  // lies between accepted ids and must be refused.
  for (int id = -5; id < 6000; ++id)
    EXPECT_EQ(ID::IsCharacterAsset(id), id == 10 || id == 11 || id == 13) << id;
}

TEST(IdTest, MergeKindsKeepTheirNumbers) {
  const Case cases[] = {ID_CASE(MergeID::DEFAULT, 0), ID_CASE(MergeID::CHEESE, 5), ID_CASE(MergeID::TOMATO, 16),
                        ID_CASE(MergeID::WATERMELON, 32), ID_CASE(MergeID::BATHBOMB_YELLOW, 39)};
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected) << c.name;
}

#undef ID_CASE

TEST(IFilterTest, ANewFilterAcceptsNothing) {
  IFilter filter;
  EXPECT_TRUE(filter.IsEmpty());
  for (int id : {0, 4, 8, 100, -999}) EXPECT_FALSE(filter.IsMatch(id));
}

TEST(IFilterTest, AnIdAddedTwiceAndRemovedOnceIsGone) {
  IFilter filter;
  filter.AddInteractors({ID::GROUND, ID::GROUND, ID::WALL});
  EXPECT_EQ(filter.interactors.size(), 2u);
  // Removing 999, which was never added, has no effect and does not disturb the other ids.
  filter.RemoveInteractors({ID::GROUND, 999});
  EXPECT_FALSE(filter.IsMatch(ID::GROUND));
  EXPECT_TRUE(filter.IsMatch(ID::WALL));
  filter.Reset();
  EXPECT_TRUE(filter.IsEmpty());
}

// Filters built in different orders, or in several calls, hold the same ids; a set of ids
// compares equal to them in any order and unequal as soon as one id differs.
TEST(IFilterTest, TheIdsCountNotTheOrderTheyCameIn) {
  IFilter a, b;
  a.AddInteractors({ID::WALL, ID::GROUND, ID::BASKET, ID::GROUND});
  b.AddInteractors({ID::BASKET});
  b.AddInteractors({ID::GROUND, ID::WALL});
  EXPECT_EQ(a.interactors, b.interactors);
  EXPECT_EQ(a.interactors, (std::unordered_set<int>{ID::GROUND, ID::BASKET, ID::WALL}));
  // The first set is one id short; the second has the right size but holds CHAIR in place of WALL,
  // so comparing sizes alone would not be enough.
  EXPECT_FALSE(a.interactors == (std::unordered_set<int>{ID::GROUND, ID::BASKET}));
  EXPECT_FALSE(a.interactors == (std::unordered_set<int>{ID::GROUND, ID::BASKET, ID::CHAIR}));
  b.RemoveInteractors({ID::WALL});
  EXPECT_FALSE(a.interactors == b.interactors);
  for (int id : {ID::GROUND, ID::BASKET}) EXPECT_TRUE(b.IsMatch(id));
  EXPECT_FALSE(b.IsMatch(ID::WALL));
}

TEST(IFilterTest, SharedIdsMatchBothNames) {
  IFilter filter;
  // Each id is added under one name and looked up under the other. Accepting COUNTER_SURFACE, for
  // example, means accepting BABY_WEAR, because both are 25.
  filter.AddInteractors({ID::COUNTER_SURFACE, ID::SCARF, ID::CASTLEPIECE, ID::WHEELCHAIR});
  for (int id : {ID::BABY_WEAR, ID::BALCONY, ID::SANDCASTLEBOARD, ID::LIFTBUTTON}) EXPECT_TRUE(filter.IsMatch(id));
}

}  // namespace
