#pragma once

#include <optional>
#include <string_view>
#include <utility>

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

namespace island_names_detail {
inline constexpr std::pair<std::string_view, IslandNames> kNames[] = {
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
}  // namespace island_names_detail

// The island of a world name ("Home", "Safari", ...), letter for letter; nullopt for any other text.
inline std::optional<IslandNames> IslandFromName(std::string_view name) {
  for (const auto& [text, island] : island_names_detail::kNames)
    if (text == name) return island;
  return std::nullopt;
}

// The member name of a world; nullopt for a number that names no member.
inline std::optional<std::string_view> IslandNameOf(IslandNames island) {
  for (const auto& [text, known] : island_names_detail::kNames)
    if (known == island) return text;
  return std::nullopt;
}
