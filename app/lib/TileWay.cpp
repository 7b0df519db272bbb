/*
 * Finds how to get from one scene to another by tapping tiles, reading only the content's scene
 * files and not the running world. FindTileWay searches breadth first: TilesOf reads one scene
 * file and CollectTiles walks its object tree for usable tiles. A map from each scene to the tap
 * that first reached it serves both as the visited set and as the trail back. DescribeWay puts the
 * result into one line of text.
 */
#include "app/lib/TileWay.h"

#include <algorithm>
#include <deque>
#include <map>
#include <memory>

#include <fmt/format.h>
#include <fmt/ranges.h>
#include <nlohmann/json.hpp>

#include "engine/core/SceneSource.h"
#include "engine/json/JsonUtil.h"

namespace runner {

namespace {

constexpr std::string_view kTileTypes[] = {"WorldSelectionItem", "SceneSelectionItem", "PreSelectionScreen",
                                           "LoadSceneOnTap", "BrindlewoodSelectionItem"};

// The tiles of one scene file's objects, depth first in file order; inactive subtrees are skipped.
void CollectTiles(const engine::SceneSource& content, const nlohmann::json& objects, const std::string& scene,
                  const std::string& prefix, std::vector<TileStep>& out) {
  if (!objects.is_array()) return;
  for (const nlohmann::json& node : objects) {
    if (!node.is_object() || !engine::GetBool(node, "active", true)) continue;
    const std::string path = prefix + engine::GetString(node, "name", "");
    if (auto components = node.find("components"); components != node.end() && components->is_array())
      for (const nlohmann::json& component : *components) {
        if (!component.is_object() || !IsTileType(engine::GetString(component, "type", ""))) continue;
        auto fields = component.find("fields");
        const std::string opens = fields != component.end() ? engine::GetString(*fields, "sceneName", "") : "";
        if (!opens.empty() && content.HasScene(opens)) out.push_back({scene, path, opens});
      }
    if (auto children = node.find("children"); children != node.end())
      CollectTiles(content, *children, scene, path + "/", out);
  }
}

// A scene whose file is null or not a JSON object simply has no tiles, so the search goes on with
// the others.
std::vector<TileStep> TilesOf(const engine::SceneSource& content, const std::string& scene) {
  std::vector<TileStep> tiles;
  if (std::shared_ptr<const nlohmann::json> file = content.ReadScene(scene); file && file->is_object())
    if (auto objects = file->find("objects"); objects != file->end()) CollectTiles(content, *objects, scene, "", tiles);
  return tiles;
}

// Without a slash rfind returns npos, and adding 1 wraps it to 0, so the whole path comes back.
// "Attic/Tile_Kitchen" gives "Tile_Kitchen".
std::string LastName(const std::string& path) { return path.substr(path.rfind('/') + 1); }

}  // namespace

bool IsTileType(std::string_view type) {
  return std::find(std::begin(kTileTypes), std::end(kTileTypes), type) != std::end(kTileTypes);
}

std::optional<std::vector<TileStep>> FindTileWay(const engine::SceneSource& content, std::string_view from,
                                                 std::string_view to, std::string& error) {
  if (from == to) return std::vector<TileStep>{};
  if (!content.HasScene(to)) {
    error = fmt::format("there is no scene '{}' in the content", to);
    return std::nullopt;
  }
  // Breadth first, so the first time the scene is reached is by the fewest taps.
  std::map<std::string, TileStep, std::less<>> reachedBy;  // scene -> the tap that first reached it
  std::deque<std::string> open{std::string(from)};
  // The start is entered with an empty step so that no tile leading back to it can claim its
  // place; the walk back below stops there.
  reachedBy.emplace(std::string(from), TileStep{});
  while (!open.empty() && !reachedBy.contains(to)) {
    const std::string scene = open.front();
    open.pop_front();
    // emplace leaves an existing entry alone, so the earliest tap is kept and a scene is queued at
    // most once, which also ends the search when tiles form a loop.
    for (TileStep& step : TilesOf(content, scene))
      if (reachedBy.emplace(step.opens, step).second) open.push_back(step.opens);
  }
  auto reached = reachedBy.find(to);
  if (reached == reachedBy.end()) {
    std::vector<std::string> names;
    for (const auto& [scene, step] : reachedBy)
      if (scene != from) names.push_back(scene);
    error = fmt::format("no way through the tiles leads from '{}' to '{}' (the tiles reach {}); go back first",
                        from, to, names.empty() ? "nothing" : fmt::format("'{}'", fmt::join(names, "', '")));
    return std::nullopt;
  }
  std::vector<TileStep> way;
  // Walks back from the goal: the scene a tile stands in has its own entry, which holds the tap
  // before. For A > B > C this collects the tap in B, then the one in A, hence the reversal.
  for (auto at = reached; at->first != from; at = reachedBy.find(at->second.scene)) way.push_back(at->second);
  std::reverse(way.begin(), way.end());
  return way;
}

std::string DescribeWay(std::string_view from, const std::vector<TileStep>& way) {
  std::string text(from);
  for (const TileStep& step : way) text += fmt::format(" > {} > {}", LastName(step.tile), step.opens);
  return text;
}

}  // namespace runner
