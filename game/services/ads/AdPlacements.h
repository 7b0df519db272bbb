#pragma once

// Where an ad is shown; each placement may have its own viewers.
enum class AdPlacements {
  Default = 0,
  LevelSelection,
  Scene,
  CharacterSlot,
  Character,
  Object,
  CharacterObject,
  CharacterAnimation,
  Coins,
  MiniGame,
  IronSource,
};

// The placement's name as written ("Coins"); "Unknown" for a number outside the list.
const char* PlacementName(AdPlacements placement);
bool IsKnownPlacement(AdPlacements placement);
