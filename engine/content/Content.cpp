/*
 * Reads everything the world takes from its content folder: the build list, scenes, bundles and
 * text resources. File reads go through ReadTextFile, and JSON is parsed on top of it, with
 * failures logged and returned as empty results. Bundles stay loaded in the order they were asked
 * for, and that order decides which one answers an asset lookup. Recently parsed scenes are kept
 * and reused as long as their text is unchanged.
 */
#include "engine/content/Content.h"

#include <algorithm>
#include <fstream>
#include <nlohmann/json.hpp>
#include <sstream>

#include "engine/content/AssetBundle.h"
#include "engine/content/ObjectBuilder.h"
#include "engine/core/World.h"
#include "engine/json/PlainJsonReader.h"

namespace engine {

namespace fs = std::filesystem;

// Accepts only relative names without a ".." part. The check is by path part, so "levels/a..b"
// passes while "levels/../a" is refused, even though it would stay inside the folder.
static bool SafeRelative(std::string_view name) {
  if (name.empty()) return false;
  fs::path p(name);
  if (p.is_absolute()) return false;
  for (const auto& part : p)
    if (part == "..") return false;
  return true;
}

Content::Content(World& world, fs::path root) : world_(world), root_(std::move(root)) {
  // An empty root means no content at all: the build list keeps its defaults and nothing is
  // logged.
  if (root_.empty()) return;
  std::error_code ec;
  if (!fs::is_directory(root_, ec)) {
    world_.GetLog().Errorf("Content folder '{}' does not exist", root_.string());
    return;
  }
  if (fs::exists(root_ / "build.json", ec))
    if (auto data = ReadJsonFile("build.json")) build_ = BuildList::FromJson(*data, world_.GetLog(), "build.json");
}

// Bundles go last loaded first, so a later bundle is freed before the ones it may refer to.
Content::~Content() {
  while (!bundles_.empty()) bundles_.pop_back();
}

// The world loads its scenes through the content pack of this layer.
static const bool kContentIsTheSceneSource = [] {
  // Runs during static initialization, so the maker is set before main creates a world.
  SceneSource::SetMaker([](World& world, const fs::path& root) -> std::unique_ptr<SceneSource> {
    return std::make_unique<Content>(world, root);
  });
  return true;
}();

// The cast is unchecked and relies on content_ having been made by the maker above, which always
// creates a Content.
Content& World::GetContent() const { return static_cast<Content&>(*content_); }

std::vector<std::unique_ptr<SceneObject>> Content::BuildSceneObjects(const nlohmann::json& objects,
                                                                     std::string label) {
  ObjectBuilder builder(world_, std::move(label), nullptr);
  return builder.Build(objects);
}

std::optional<std::string> Content::ReadTextFile(const fs::path& relative) const {
  if (root_.empty()) return std::nullopt;
  const fs::path path = root_ / relative;
  std::ifstream in(path, std::ios::binary);
  if (!in) return std::nullopt;
  // A regular file is read in one go at the size it tells; anything else is read to its end.
  std::string text;
  std::error_code ec;
  // When no size can be told, text stays empty and the whole content is taken by the stream read
  // below.
  if (const auto size = fs::file_size(path, ec); !ec) {
    text.resize(static_cast<size_t>(size));
    in.read(text.data(), static_cast<std::streamsize>(size));
    // A file that shrank since its size was taken gives fewer bytes, so the text is cut to what
    // really arrived.
    text.resize(static_cast<size_t>(in.gcount()));
    // A short read or an end right after the last byte means all is read. If 100 bytes were told
    // and 120 are there, peek finds more and the other 20 are added below.
    if (!in || in.peek() == std::ifstream::traits_type::eof()) return text;
  }
  std::ostringstream rest;  // a file that grew while being read keeps its tail
  rest << in.rdbuf();
  return text + rest.str();
}

namespace {
std::optional<nlohmann::json> ParseContentJson(const std::string& text, const fs::path& relative, Log& log) {
  auto data = ParseJson(text);
  if (data.is_discarded()) {
    log.Errorf("Content file '{}' is not valid JSON; skipped", relative.generic_string());
    return std::nullopt;
  }
  return data;
}
}  // namespace

std::optional<nlohmann::json> Content::ReadJsonFile(const fs::path& relative) const {
  auto text = ReadTextFile(relative);
  if (!text) {
    world_.GetLog().Errorf("Content file '{}' is missing", relative.generic_string());
    return std::nullopt;
  }
  return ParseContentJson(*text, relative, world_.GetLog());
}

const std::string* Content::SceneNameAt(int index) const {
  if (index < 0 || index >= static_cast<int>(build_.scenes.size())) return nullptr;
  return &build_.scenes[index];
}

bool Content::HasScene(std::string_view name) const {
  // The build list is asked first; scenes that only a loaded bundle names count as well.
  if (build_.SceneIndex(name) >= 0) return true;
  for (const auto& b : bundles_)
    for (const auto& s : b->SceneNames())
      if (s == name) return true;
  return false;
}

std::shared_ptr<const nlohmann::json> Content::ReadScene(std::string_view name) const {
  if (!SafeRelative(name)) {
    world_.GetLog().Errorf("Scene name '{}' is not a plain name", name);
    return nullptr;
  }
  const fs::path relative = fs::path("scenes") / (std::string(name) + ".json");
  auto text = ReadTextFile(relative);
  if (!text) {
    world_.GetLog().Errorf("Content file '{}' is missing", relative.generic_string());
    return nullptr;
  }
  // The file is read every time, so whatever changed in it is seen; only the parse is saved.
  auto kept = std::find_if(parsedScenes_.begin(), parsedScenes_.end(),
                           [&](const ParsedScene& p) { return p.name == name; });
  // A hit needs the same name and identical text. Rotating moves the entry to the back, so the
  // front is the one unused for longest: a hit on A turns A, B, C into B, C, A.
  if (kept != parsedScenes_.end() && kept->text == *text) {
    std::rotate(kept, kept + 1, parsedScenes_.end());
    return parsedScenes_.back().data;
  }
  // The old parse is dropped before the new one is tried, so a file that is now invalid leaves no
  // stale entry behind.
  if (kept != parsedScenes_.end()) parsedScenes_.erase(kept);
  auto data = ParseContentJson(*text, relative, world_.GetLog());
  if (!data) return nullptr;
  if (!data->is_object()) {
    world_.GetLog().Errorf("Scene file of '{}' must be a JSON object; skipped", name);
    return nullptr;
  }
  // Shared ownership lets a caller go on using the scene data after its entry is dropped from the
  // cache.
  auto shared = std::make_shared<const nlohmann::json>(std::move(*data));
  if (parsedScenes_.size() >= kParsedScenesKept) parsedScenes_.erase(parsedScenes_.begin());
  parsedScenes_.push_back({std::string(name), std::move(*text), shared});
  return shared;
}

AssetBundle* Content::FindBundle(std::string_view name) const {
  for (const auto& b : bundles_)
    if (b->Name() == name) return b.get();
  return nullptr;
}

AssetBundle* Content::LoadBundle(std::string_view name) {
  // A bundle already loaded is returned before any check or disk access, so asking twice gives the
  // same object and its built assets.
  if (AssetBundle* existing = FindBundle(name)) return existing;
  if (!SafeRelative(name)) {
    world_.GetLog().Errorf("Bundle name '{}' is not a path inside the content", name);
    return nullptr;
  }
  std::error_code ec;
  fs::path file = fs::path(std::string(name));
  // The name is tried as written first and then with ".json" added, so both "ui" and "ui.json" can
  // find ui.json.
  if (!fs::is_regular_file(root_ / file, ec)) file += ".json";
  if (root_.empty() || !fs::is_regular_file(root_ / file, ec)) {
    world_.GetLog().Errorf("Bundle '{}' not found in the content", name);
    return nullptr;
  }
  auto data = ReadJsonFile(file);
  if (!data) return nullptr;
  if (!data->is_object()) {
    world_.GetLog().Errorf("Bundle '{}' must be a JSON object", name);
    return nullptr;
  }
  // The bundle keeps the name as it was asked for, which is what FindBundle compares, while the
  // file name with its extension serves the log lines.
  bundles_.push_back(std::make_unique<AssetBundle>(world_, std::string(name), file.generic_string(), std::move(*data)));
  return bundles_.back().get();
}

Object* Content::FindAsset(std::string_view path) const {
  // The first bundle that has the path decides; if its asset cannot be built, the result is null
  // and later bundles are not tried.
  for (const auto& b : bundles_)
    if (b->Contains(path)) return b->Load(path);
  return nullptr;
}

std::optional<std::string> Content::LoadTextResource(std::string_view path) const {
  if (root_.empty() || !SafeRelative(path)) return std::nullopt;
  fs::path wanted = root_ / "Resources" / fs::path(std::string(path));
  std::error_code ec;
  fs::path dir = wanted.parent_path();
  if (!fs::is_directory(dir, ec)) return std::nullopt;
  std::string stem = wanted.filename().string();
  for (const auto& entry : fs::directory_iterator(dir, ec)) {
    if (!entry.is_regular_file(ec)) continue;
    // Matches with or without the extension: "notes" and "notes.txt" both find notes.txt. Only the
    // wanted file's own folder is searched, not those below it.
    if (entry.path().stem().string() == stem || entry.path().filename().string() == stem)
      return ReadTextFile(fs::relative(entry.path(), root_, ec));
  }
  return std::nullopt;
}

}  // namespace engine
