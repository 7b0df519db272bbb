#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace engine {
class SceneSource;
}

namespace runner {

// One tap on the way to a scene: the tile, by its path from its scene's root, and the scene it opens.
struct TileStep {
  std::string scene;  // the scene the tile stands in
  std::string tile;   // the tile's path from its scene's root ("Attic/Tile_Kitchen")
  std::string opens;  // the scene a tap on it opens
};

// The shell's tile types: menu and room tiles that open the scene their "sceneName" names on a tap.
bool IsTileType(std::string_view type);

// The shortest way from one scene to another through the tiles of the content's scene files (the
// fewest taps; among ways as short, the tiles in the order their scenes list them). Tiles of
// inactive objects and tiles opening a scene the content does not have are left out. Empty when
// the two are the same scene; nullopt, with the reason, when no way through tiles leads there.
std::optional<std::vector<TileStep>> FindTileWay(const engine::SceneSource& content, std::string_view from,
                                                 std::string_view to, std::string& error);

// "HomeScreen01 > Tile_Home > Level Selection Scene > Tile_Attic > Home_Floor2" for the account.
std::string DescribeWay(std::string_view from, const std::vector<TileStep>& way);

}  // namespace runner
