/*
 * Holds the scene, layer, tag and collision tables that FromJson fills from the build file.
 * Parsing starts from the constructor's defaults and logs and skips many kinds of bad entry, so
 * one mistake does not lose the rest. The collision masks are kept symmetric by changing them in
 * pairs through SetLayersCollide.
 */
#include "engine/content/BuildList.h"

#include <nlohmann/json.hpp>

#include "engine/log/Log.h"

namespace engine {

BuildList::BuildList() {
  layers[0] = "Default";
  // All bits set: every layer collides with every other and itself until a pair is switched off.
  collisionMasks.fill(0xFFFFFFFFu);
}

int BuildList::SceneIndex(std::string_view name) const {
  for (size_t i = 0; i < scenes.size(); ++i)
    if (scenes[i] == name) return static_cast<int>(i);
  return -1;
}

int BuildList::LayerIndex(std::string_view name) const {
  // Unnamed layers are stored as empty strings, so without this an empty name would match the
  // first unnamed slot.
  if (name.empty()) return -1;
  for (int i = 0; i < kLayerCount; ++i)
    if (layers[i] == name) return i;
  return -1;
}

const std::string& BuildList::LayerName(int index) const {
  static const std::string empty;
  return index >= 0 && index < kLayerCount ? layers[index] : empty;
}

int BuildList::SortingLayerIndex(std::string_view name) const {
  for (size_t i = 0; i < sortingLayers.size(); ++i)
    if (sortingLayers[i] == name) return static_cast<int>(i);
  return -1;
}

bool BuildList::LayersCollide(int a, int b) const {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return false;
  // Bounds are checked first because a shift by 32 or more is undefined for a 32-bit mask.
  return (collisionMasks[a] >> b) & 1u;
}

void BuildList::SetLayersCollide(int a, int b, bool collide) {
  if (a < 0 || b < 0 || a >= kLayerCount || b >= kLayerCount) return;
  // Both directions change together, so LayersCollide gives the same answer in either order. For
  // layers 3 and 5 this touches bit 5 of entry 3 and bit 3 of entry 5.
  if (collide) {
    collisionMasks[a] |= 1u << b;
    collisionMasks[b] |= 1u << a;
  } else {
    collisionMasks[a] &= ~(1u << b);
    collisionMasks[b] &= ~(1u << a);
  }
}

static std::vector<std::string> StringList(const nlohmann::json& node, const char* key, Log& log, std::string_view file) {
  std::vector<std::string> out;
  auto it = node.find(key);
  if (it == node.end()) return out;
  if (!it->is_array()) {
    log.Warningf("{}: '{}' must be a list of names", file, key);
    return out;
  }
  for (const auto& e : *it)
    if (e.is_string()) out.push_back(e.get<std::string>());
    else log.Warningf("{}: '{}' holds a value that is not a name; skipped", file, key);
  return out;
}

BuildList BuildList::FromJson(const nlohmann::json& node, Log& log, std::string_view file) {
  BuildList b;
  if (!node.is_object()) {
    log.Errorf("{}: the build list must be a JSON object", file);
    return b;
  }
  b.scenes = StringList(node, "scenes", log, file);
  // An absent or empty list leaves the default sorting layer in place.
  if (auto sorting = StringList(node, "sortingLayers", log, file); !sorting.empty()) b.sortingLayers = sorting;
  // "Untagged" is already the first tag, so a listed one is left out to avoid a duplicate.
  for (auto& t : StringList(node, "tags", log, file))
    if (t != "Untagged") b.tags.push_back(t);
  if (auto it = node.find("layers"); it != node.end()) {
    if (it->is_array()) {
      // In a list the position is the layer index. A value that is not a string keeps its slot's
      // earlier name but still counts, so the names after it do not shift; entries past the 32nd
      // are ignored.
      for (size_t i = 0; i < it->size() && i < kLayerCount; ++i)
        if ((*it)[i].is_string()) b.layers[i] = (*it)[i].get<std::string>();
    } else if (it->is_object()) {
      for (auto e = it->begin(); e != it->end(); ++e) {
        int index = -1;
        try {
          // std::stoi throws on a key without a leading number or one too large for int; index
          // then stays -1 and the entry is reported below.
          index = std::stoi(e.key());
        } catch (...) {
        }
        if (index < 0 || index >= kLayerCount || !e->is_string())
          log.Warningf("{}: layer '{}' must map an index 0-31 to a name; skipped", file, e.key());
        else
          b.layers[index] = e->get<std::string>();
      }
    } else {
      log.Warningf("{}: 'layers' must be a list or an object of names", file);
    }
  }
  // Pairs are given by layer name, so this has to run after the layers above are filled in.
  if (auto it = node.find("ignoreCollisions"); it != node.end() && it->is_array()) {
    for (const auto& pair : *it) {
      int a = -1, c = -1;
      if (pair.is_array() && pair.size() == 2 && pair[0].is_string() && pair[1].is_string()) {
        a = b.LayerIndex(pair[0].get<std::string>());
        c = b.LayerIndex(pair[1].get<std::string>());
      }
      if (a < 0 || c < 0) log.Warningf("{}: an 'ignoreCollisions' entry does not name two layers; skipped", file);
      else b.SetLayersCollide(a, c, false);
    }
  }
  return b;
}

}  // namespace engine
