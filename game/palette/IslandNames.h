#pragma once

// The worlds of the game; carried by name under "worldName".
enum class IslandNames {
  None = -1,
  Home = 0,
  Birthday = 1,
  Halloween = 2,
  Garden = 3,
  Beach = 4,
  Clinic = 5,
  School = 6,
  CharacterCreator = 9,
  SceneCreator = 11,
  TwoLegged_CC = 12,
  FourLegged_CC = 13,
  Safari = 14,
  TwoLeggedCCPack_1 = 15,
  Recent_Characters = 16,
  Show = 17,
  DayCare = 18,
  Cafe = 19,
};
