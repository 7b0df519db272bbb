/*
 * Holds the registry of asset kind loaders, along with the template, data and text loaders it
 * starts with. A bundle looks up a record's kind here and calls the loader with a context; a null
 * result means the asset could not be built. The record helpers at the end give loaders one shared
 * rule for names, paths and lengths.
 */
#include <cmath>
#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/content/Asset.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/AssetKinds.h"
#include "engine/content/Content.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"

namespace engine {

namespace {

// The record's inline value under key, or the content file named by "file".
std::optional<nlohmann::json> InlineOrFile(AssetLoadContext& ctx, const char* key) {
  // The inline value wins, and "file" is then not looked at.
  if (auto it = ctx.record.find(key); it != ctx.record.end()) return *it;
  std::string file = GetString(ctx.record, "file", "");
  if (file.empty()) {
    ctx.log.Warningf("{}: needs \"{}\" or \"file\"", ctx.label, key);
    return std::nullopt;
  }
  return ctx.world.GetContent().ReadJsonFile(file);
}

// An object template: a scene object tree that never runs and is only copied.
std::unique_ptr<Object> LoadTemplate(AssetLoadContext& ctx) {
  auto node = InlineOrFile(ctx, "object");
  if (!node) return nullptr;
  ObjectBuilder builder(ctx.world, ctx.label, &ctx.bundle);
  auto root = builder.BuildOne(*node);
  if (!root) return nullptr;
  root->MarkTemplate();
  return root;
}

// A data asset of a registered class, with its fields.
std::unique_ptr<Object> LoadData(AssetLoadContext& ctx) {
  std::string cls = GetString(ctx.record, "class", "");
  auto object = TypeRegistry::Global().Create(cls);
  // The cast gives null both when no object was created and when the class is not a DataAsset, so
  // one check covers both.
  auto* data = dynamic_cast<DataAsset*>(object.get());
  if (!data) {
    ctx.log.Warningf("{}: unknown data asset class '{}'", ctx.label, cls);
    return nullptr;
  }
  SetIdentityFromRecord(*data, ctx.record);
  // Three cases: inline fields, a file, or neither, which reads an empty object. An unreadable
  // file leaves this empty, so no fields are visited and the class's defaults stand, but OnLoaded
  // still runs.
  std::optional<nlohmann::json> fields = nlohmann::json::object();
  if (auto it = ctx.record.find("fields"); it != ctx.record.end())
    fields = *it;
  else if (ctx.record.contains("file"))
    fields = ctx.world.GetContent().ReadJsonFile(GetString(ctx.record, "file", ""));
  if (fields) {
    ContentRefCodec codec(ctx.world, &ctx.bundle);
    JsonFieldReader reader(*fields, codec, &ctx.log, ctx.label);
    data->VisitFields(reader);
    // Must follow VisitFields, since keys count as known only once the visitor has asked for them.
    reader.ReportUnknownKeys();
  }
  data->OnLoaded();
  return object;
}

std::unique_ptr<Object> LoadText(AssetLoadContext& ctx) {
  auto text = std::make_unique<TextAsset>();
  SetIdentityFromRecord(*text, ctx.record);
  if (auto it = ctx.record.find("text"); it != ctx.record.end() && it->is_string()) {
    text->text = it->get<std::string>();
  } else if (auto file = ctx.world.GetContent().ReadTextFile(GetString(ctx.record, "file", "")); file) {
    text->text = *file;
  } else {
    ctx.log.Warningf("{}: text asset needs \"text\" or a readable \"file\"", ctx.label);
    return nullptr;
  }
  return text;
}

std::unordered_map<std::string, AssetKindLoader>& Kinds() {
  // A function-local static is built on first use, so registrations made by static initializers in
  // other source files find the map ready whatever order they run in.
  static std::unordered_map<std::string, AssetKindLoader> kinds{
      {"template", LoadTemplate}, {"data", LoadData}, {"text", LoadText}};
  return kinds;
}

}  // namespace

std::string AssetNameFromRecord(const nlohmann::json& record) {
  std::string path = GetString(record, "path", "");
  // Without a slash, find_last_of gives npos, and npos + 1 wraps to 0, which keeps the whole path.
  std::string stem = path.substr(path.find_last_of('/') + 1);
  // Only the last extension goes: "sfx/hit.v2.wav" becomes "hit.v2". A dot in first place is no
  // extension, so ".hidden" stays whole.
  if (auto dot = stem.find_last_of('.'); dot != std::string::npos && dot > 0) stem.resize(dot);
  return GetString(record, "name", stem);
}

void SetIdentityFromRecord(Asset& asset, const nlohmann::json& record) {
  asset.SetIdentity(AssetNameFromRecord(record), GetString(record, "path", ""));
}

float PlayableLengthFromRecord(AssetLoadContext& ctx, std::string_view clipKind) {
  // The default of -1 sends a missing length down the same path as a negative one.
  const float length = GetFloat(ctx.record, "length", -1);
  if (length >= 0 && std::isfinite(length)) return length;
  ctx.log.Warningf("{}: {} needs a \"length\" of 0 or more seconds; 0 is used", ctx.label, clipKind);
  return 0;
}

// Registering a kind again replaces its loader, built-in ones included.
void RegisterAssetKind(std::string kind, AssetKindLoader loader) { Kinds()[std::move(kind)] = std::move(loader); }

const AssetKindLoader* FindAssetKind(std::string_view kind) {
  auto& kinds = Kinds();
  auto it = kinds.find(std::string(kind));
  return it == kinds.end() ? nullptr : &it->second;
}

}  // namespace engine
