#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"
#include "game/core/storage/AssetHandler.h"
#include "game/core/storage/DataAssetWithPreBuild.h"
#include "game/core/storage/TemplateAssetHandler.h"

// The catalogue of one asset bundle, stored in it under the bundle's own file name: every record
// of the bundle's templates, scenes, sprites, sounds and other assets, by name, GUID and path.
class WorldAssetManager : public engine::DataAsset {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<WorldAssetManager>> worldAssetManagers;  // read by the export step only
  std::vector<engine::Ref<DataAssetWithPreBuild>> preBuildForExports;  // read by the export step only
  AssetHandler sceneHandler;  // the scene records (looked up second)
  TemplateAssetHandler templateHandler;  // the template records (looked up first)
  AssetHandler spriteHandler;  // the sprite records
  AssetHandler soundHandler;  // the sound records
  AssetHandler miscHandler;  // the other assets' records; may be absent from the content: then none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnLoaded() override { RebuildIndex(); }

  // Records in lookup order: templates, scenes, sprites, sounds, misc; each group in list order.
  std::vector<const AssetContainer*> AllAssetContainers() const;

  // The path of the first record (in lookup order) whose field attributeName ("guid", "name" or
  // "path") equals value exactly; nullptr when none does or the field does not exist.
  const std::string* FindPath(std::string_view value, std::string_view attributeName) const;

  // The lookup index follows the records; it is rebuilt when their number changes, and should be
  // rebuilt by hand after records are edited in place.
  void RebuildIndex() const;

 private:
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  using Index = std::unordered_map<std::string, std::string, TextHash, std::equal_to<>>;

  size_t RecordCount() const;

  // Run-time state:
  mutable Index byGuid_, byName_, byPath_;
  mutable size_t indexedCount_ = static_cast<size_t>(-1);
};
