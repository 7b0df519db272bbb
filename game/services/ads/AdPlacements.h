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
