#pragma once

#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

namespace engine {

class AssetBundle;
class Log;
class Object;
class World;

// What a loader of one asset kind gets: the record of the asset in its bundle file.
struct AssetLoadContext {
  World& world;
  AssetBundle& bundle;
  const nlohmann::json& record;
  std::string label;  // "bundle 'name': path" for log lines
  Log& log;
  const std::filesystem::path& contentRoot;
};

using AssetKindLoader = std::function<std::unique_ptr<Object>(AssetLoadContext&)>;

class Asset;
// The name of an asset of a bundle record: its "name", or else the last part of its "path" without
// extension (the rule bundles use to find assets by name).
std::string AssetNameFromRecord(const nlohmann::json& record);
// Gives the asset that name and the record's path.
void SetIdentityFromRecord(Asset& asset, const nlohmann::json& record);
// The "length" in seconds of a sound or video record; 0, logged as a fault of that kind of clip, when
// it is missing, negative or not a number.
float PlayableLengthFromRecord(AssetLoadContext& ctx, std::string_view clipKind);

// Loaders by the "kind" of a bundle record. "template", "data" and "text" are built in; the engine's
// presentation parts add their own ("sprite", "clip", ...).
void RegisterAssetKind(std::string kind, AssetKindLoader loader);
const AssetKindLoader* FindAssetKind(std::string_view kind);

}  // namespace engine

#define ENGINE_REGISTER_ASSET_KIND(Id, Kind, Loader) \
  static const bool engine_asset_kind_##Id = (::engine::RegisterAssetKind(Kind, Loader), true)
