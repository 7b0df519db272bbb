#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class Log;

// The content's build list: scenes in build order, layer names, sorting layers, tags and which
// layer pairs collide.
struct BuildList {
  static constexpr int kLayerCount = 32;

  std::vector<std::string> scenes;
  std::array<std::string, kLayerCount> layers;
  std::vector<std::string> sortingLayers{"Default"};
  std::vector<std::string> tags{"Untagged"};
  std::array<uint32_t, kLayerCount> collisionMasks;  // bit j of entry i: layers i and j collide

  BuildList();
  static BuildList FromJson(const nlohmann::json& node, Log& log, std::string_view file);

  int SceneIndex(std::string_view name) const;      // -1 when absent
  int LayerIndex(std::string_view name) const;      // -1 when absent
  const std::string& LayerName(int index) const;    // "" when out of range
  int SortingLayerIndex(std::string_view name) const;  // -1 when absent
  bool LayersCollide(int a, int b) const;
  void SetLayersCollide(int a, int b, bool collide);
};

}  // namespace engine
