#include "game/core/entities/ID.h"

#include <gtest/gtest.h>

#include "game/core/entities/IFilter.h"

namespace {

using Core::ID;
using Core::IFilter;

TEST(IdTest, SharedValuesAreOneId) {
  EXPECT_EQ(ID::BABY_WEAR, 25);
  EXPECT_EQ(ID::COUNTER_SURFACE, 25);
  EXPECT_EQ(ID::SCARF, ID::BALCONY);
  EXPECT_EQ(ID::SANDCASTLEBOARD, ID::CASTLEPIECE);
  EXPECT_EQ(ID::WHEELCHAIR, ID::LIFTBUTTON);
  EXPECT_EQ(ID::LIFTBUTTON, 5034);
}

TEST(IdTest, TableValuesAsDeclared) {
  struct Case {
    int value, expected;
  } cases[] = {{ID::CHARACTER, 100},      {ID::CAT_MOUTH, 111},   {ID::CHARACTER_PALETTE, 3},
               {ID::SIMPLE, 8},           {ID::TRASH, 1010},      {ID::CHILDREN_SERIALIZER, 3015},
               {ID::ANIMAL_BodyPart, 4116}, {ID::IVDrip, 4171},   {ID::NEW_BORN_BABY_CHARACTER, 5003},
               {ID::SPRAYPAINTCAN, 5047}, {ID::EMPTY, 42},        {ID::DRAW_COLOR, 4004}};
  for (const Case& c : cases) EXPECT_EQ(c.value, c.expected);
}

TEST(IdTest, OnlyHeadEyeAndBodyWearAreCharacterAssets) {
  for (int id = -5; id < 6000; ++id)
    EXPECT_EQ(ID::IsCharacterAsset(id), id == 10 || id == 11 || id == 13) << id;
}

TEST(IdTest, MergeKindsKeepTheirNumbers) {
  EXPECT_EQ(static_cast<int>(ID::MergeID::DEFAULT), 0);
  EXPECT_EQ(static_cast<int>(ID::MergeID::CHEESE), 5);
  EXPECT_EQ(static_cast<int>(ID::MergeID::TOMATO), 16);
  EXPECT_EQ(static_cast<int>(ID::MergeID::WATERMELON), 32);
  EXPECT_EQ(static_cast<int>(ID::MergeID::BATHBOMB_YELLOW), 39);
}

TEST(IFilterTest, ANewFilterAcceptsNothing) {
  IFilter filter;
  EXPECT_TRUE(filter.IsEmpty());
  for (int id : {0, 4, 8, 100, -999}) EXPECT_FALSE(filter.IsMatch(id));
}

TEST(IFilterTest, AnIdAddedTwiceAndRemovedOnceIsGone) {
  IFilter filter;
  filter.AddInteractors({ID::GROUND, ID::GROUND, ID::WALL});
  EXPECT_EQ(filter.interactors.size(), 2u);
  filter.RemoveInteractors({ID::GROUND, 999});
  EXPECT_FALSE(filter.IsMatch(ID::GROUND));
  EXPECT_TRUE(filter.IsMatch(ID::WALL));
  filter.Reset();
  EXPECT_TRUE(filter.IsEmpty());
}

TEST(IFilterTest, SharedIdsMatchBothNames) {
  IFilter filter;
  filter.AddInteractors({ID::COUNTER_SURFACE, ID::SCARF, ID::CASTLEPIECE, ID::WHEELCHAIR});
  for (int id : {ID::BABY_WEAR, ID::BALCONY, ID::SANDCASTLEBOARD, ID::LIFTBUTTON}) EXPECT_TRUE(filter.IsMatch(id));
}

}  // namespace
