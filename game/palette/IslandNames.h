/*
 * Gives each world a fixed number and turns its exact name into that value. The enum and the name
 * table are separate lists, so a new world has to be entered in both.
 */
#pragma once

#include <optional>
#include <string_view>
#include <utility>

// The worlds of the game; carried by name under "worldName".
enum class IslandNames {
  // Values are written out and have gaps: 7, 8 and 10 are unused. Inserting an entry therefore
  // does not shift the others.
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

// The island of a world name ("Home", "Safari", ...), letter for letter; nullopt for any other text.
inline std::optional<IslandNames> IslandFromName(std::string_view name) {
  // A world missing from this table still compiles, but its name gives nullopt.
  static constexpr std::pair<std::string_view, IslandNames> kNames[] = {
      {"None", IslandNames::None},
      {"Home", IslandNames::Home},
      {"Birthday", IslandNames::Birthday},
      {"Halloween", IslandNames::Halloween},
      {"Garden", IslandNames::Garden},
      {"Beach", IslandNames::Beach},
      {"Clinic", IslandNames::Clinic},
      {"School", IslandNames::School},
      {"CharacterCreator", IslandNames::CharacterCreator},
      {"SceneCreator", IslandNames::SceneCreator},
      {"TwoLegged_CC", IslandNames::TwoLegged_CC},
      {"FourLegged_CC", IslandNames::FourLegged_CC},
      {"Safari", IslandNames::Safari},
      {"TwoLeggedCCPack_1", IslandNames::TwoLeggedCCPack_1},
      {"Recent_Characters", IslandNames::Recent_Characters},
      {"Show", IslandNames::Show},
      {"DayCare", IslandNames::DayCare},
      {"Cafe", IslandNames::Cafe},
  };
  // The comparison is case-sensitive: "Safari" gives 14 and "safari" gives nullopt. "None" is a
  // match and returns IslandNames::None, so callers must tell that from an unknown name.
  for (const auto& [text, island] : kNames)
    if (text == name) return island;
  return std::nullopt;
}
