/*
 * Indexes the records of one bundle at construction and builds each asset on its first Load. Both
 * maps give positions in entries_, which does not grow after the constructor, so references to
 * entries stay valid while a loader asks the same bundle for more assets. An entry ends up either
 * holding its asset or marked failed, and neither is built again.
 */
#include "engine/content/AssetBundle.h"

#include "engine/content/AssetKinds.h"
#include "engine/content/Content.h"
#include "engine/core/Object.h"
#include "engine/core/World.h"

namespace engine {

AssetBundle::AssetBundle(World& world, std::string name, std::string file, nlohmann::json data)
    : world_(world), name_(std::move(name)), file_(std::move(file)) {
  Log& log = world_.GetLog();
  if (auto it = data.find("scenes"); it != data.end() && it->is_array())
    for (const auto& s : *it)
      if (s.is_string()) scenes_.push_back(s.get<std::string>());
  auto assets = data.find("assets");
  if (assets == data.end()) return;
  if (!assets->is_array()) {
    log.Warningf("{}: 'assets' must be a list", file_);
    return;
  }
  for (size_t i = 0; i < assets->size(); ++i) {
    auto& rec = (*assets)[i];
    if (!rec.is_object() || !rec.contains("path") || !rec["path"].is_string() || !rec.contains("kind") ||
        !rec["kind"].is_string()) {
      log.Warningf("{}: asset {} needs a \"path\" and a \"kind\"; skipped", file_, i);
      continue;
    }
    Entry e;
    e.path = rec["path"].get<std::string>();
    e.name = AssetNameFromRecord(rec);
    // Paths must be unique: a repeat is dropped before it gets an index, so neither map can point
    // to it.
    if (byPath_.count(e.path)) {
      log.Warningf("{}: asset path '{}' appears twice; the first is kept", file_, e.path);
      continue;
    }
    // The record is moved out of the parsed data, so its path and name have to be read before
    // this.
    e.record = std::move(rec);
    int index = static_cast<int>(entries_.size());
    byPath_[e.path] = index;
    // try_emplace keeps the first asset of a name; later ones with that name can still be reached
    // by path.
    byName_.try_emplace(e.name, index);
    entries_.push_back(std::move(e));
  }
}

AssetBundle::~AssetBundle() {
  // Templates may hold references to other assets of the bundle; free in reverse build order.
  for (auto it = entries_.rbegin(); it != entries_.rend(); ++it) it->asset.reset();
}

std::vector<std::string> AssetBundle::AssetPaths() const {
  std::vector<std::string> out;
  for (const auto& e : entries_) out.push_back(e.path);
  return out;
}

int AssetBundle::IndexOf(std::string_view pathOrName) const {
  std::string key(pathOrName);
  // Paths win over names: if one asset has the path "hit" and another the name "hit", the key
  // "hit" gives the first.
  if (auto it = byPath_.find(key); it != byPath_.end()) return it->second;
  if (auto it = byName_.find(key); it != byName_.end()) return it->second;
  return -1;
}

bool AssetBundle::Contains(std::string_view pathOrName) const { return IndexOf(pathOrName) >= 0; }

const nlohmann::json* AssetBundle::Record(std::string_view pathOrName) const {
  int i = IndexOf(pathOrName);
  return i < 0 ? nullptr : &entries_[i].record;
}

Object* AssetBundle::Load(std::string_view pathOrName) {
  int i = IndexOf(pathOrName);
  if (i < 0) return nullptr;
  Entry& e = entries_[i];
  if (e.asset || e.failed) return e.asset.get();
  // Reached when building A loads B and B loads A: the inner request gets null, and the outer
  // build of A goes on.
  if (e.building) {
    world_.GetLog().Warningf("{}: asset '{}' refers to itself while being built", file_, e.path);
    return nullptr;
  }
  std::string kind = e.record["kind"].get<std::string>();
  const AssetKindLoader* loader = FindAssetKind(kind);
  if (!loader) {
    world_.GetLog().Warningf("{}: asset '{}' has the unknown kind '{}'; skipped", file_, e.path, kind);
    e.failed = true;
    return nullptr;
  }
  e.building = true;
  AssetLoadContext ctx{world_, *this, e.record, "bundle '" + name_ + "': " + e.path, world_.GetLog(),
                       world_.GetContent().Root()};
  std::unique_ptr<Object> asset;
  try {
    asset = (*loader)(ctx);
  } catch (const std::exception& ex) {
    world_.GetLog().Errorf("{}: {}", ctx.label, ex.what());
  }
  e.building = false;
  e.asset = std::move(asset);
  // A loader that returned null and one that threw a std::exception both end here as failed, so
  // the next Load returns null at once.
  e.failed = !e.asset;
  return e.asset.get();
}

}  // namespace engine
