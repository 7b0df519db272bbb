/*
 * Exercises a loader that brings in asset bundles through a routine, joins their catalogues into
 * one lookup order, and turns a GUID, name or path into an asset of the kind asked for. Most cases
 * go through MakeLoader, which fills the bundle list, calls Init and steps the world, since
 * nothing can be looked up until that step has run. GetPath then shows which catalogue record
 * wins, and the LoadAsset calls show what that path gives as an object. The loader is a single
 * instance, so the case that compares several bundle orders replaces the whole world between them.
 */
#include "game/core/storage/AssetLoader.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/content/Asset.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace {

using testing_support::Recorder;

class AssetLoaderTest : public testing_support::WorldTest {
 protected:
  // The bundle list is set before Init because Init starts loading from it. With init false the
  // caller gets a loader that has its list but has loaded nothing, and can check the state on
  // either side of the frame step.
  AssetLoader& MakeLoader(std::vector<std::string> bundles, bool init = true) {
    engine::SceneObject* object = world().CreateObject("SceneBuilder");
    auto* loader = object->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = std::move(bundles);
    if (init) {
      loader->Init();
      Step();
    }
    return *loader;
  }
  std::string TextOf(engine::Object* asset) {
    auto* text = dynamic_cast<engine::TextAsset*>(asset);
    return text ? text->text : "<none>";
  }
};

TEST_F(AssetLoaderTest, RequiredBundlesLoadOneFrameAfterInit) {
  AssetLoader& loader = MakeLoader({"bundles/storage_a"}, false);
  // The instance is set when the component is added, before Init has been called.
  EXPECT_EQ(AssetLoader::Instance(), &loader);
  loader.Init();
  // Between Init and the next step a lookup gives null; it neither waits for the bundles nor
  // forces them to load.
  EXPECT_EQ(loader.LoadAssetByGUID<engine::SceneObject>("storage-plain"), nullptr);
  EXPECT_FALSE(LogHas("trying to add manager"));
  Step();
  EXPECT_TRUE(LogHas("trying to add manager"));
  EXPECT_TRUE(LogHas("manager added"));
  ASSERT_EQ(loader.managers.size(), 1u);
  ASSERT_EQ(loader.loadedAssetBundles.size(), 1u);
  EXPECT_EQ(loader.loadedAssetBundles[0].first, "bundles/storage_a");
  EXPECT_NE(loader.LoadAssetByGUID<engine::SceneObject>("storage-plain"), nullptr);
}

TEST_F(AssetLoaderTest, AssetsComeAsTheKindAskedFor) {
  AssetLoader& loader = MakeLoader({"bundles/storage_a"});
  auto* plain = loader.LoadAssetByGUID<engine::SceneObject>("storage-plain");
  ASSERT_NE(plain, nullptr);
  EXPECT_TRUE(plain->IsTemplate());
  auto* recorder = loader.LoadAssetByGUID<Recorder>("storage-plain");
  ASSERT_NE(recorder, nullptr);
  // The component comes from the stored template itself, not from a copy, so its owner is the same
  // object the scene-object lookup gave.
  EXPECT_EQ(&recorder->Owner(), plain);
  EXPECT_EQ(recorder->label, "plain");
  EXPECT_EQ(TextOf(loader.LoadAssetByGUID<engine::TextAsset>("storage-note")), "note from a");
  EXPECT_FLOAT_EQ(loader.LoadAssetByName<engine::AudioClip>("StorageBeep")->length, 0.5f);
  EXPECT_EQ(loader.LoadAssetByPath<Recorder>("Templates/StoragePlain"), recorder);
  EXPECT_EQ(loader.LoadAssetFromPath<engine::SceneObject>("Templates/StoragePlain"), plain);
  // The raw lookup gives the stored object only: no component of it.
  EXPECT_EQ(loader.LoadAssetFromPath<Recorder>("Templates/StoragePlain"), nullptr);
  // The path resolves to a text asset, which carries no components, so asking for a Recorder gives
  // null.
  EXPECT_EQ(loader.LoadAssetByPath<Recorder>("Texts/StorageNote"), nullptr);
}

// The default covers a failure at each stage: no record for the GUID, a record whose path no
// bundle holds, or an asset of the wrong kind. The last row shows that it is ignored when the
// lookup succeeds.
TEST_F(AssetLoaderTest, LoadAssetByGUIDWithADefault) {
  AssetLoader& loader = MakeLoader({"bundles/storage_a"});
  engine::SceneObject* fallback = world().CreateObject("Fallback");
  auto* plain = loader.LoadAssetByGUID<engine::SceneObject>("storage-plain");
  struct Case {
    const char* guid;
    engine::SceneObject* expected;
  } cases[] = {
      {"", fallback},
      {"none", fallback},
      {"no-such-guid", fallback},
      {"storage-note", fallback},     // a text, not a scene object
      {"storage-nowhere", fallback},  // catalogued, but no bundle holds its path
      {"storage-plain", plain},
  };
  for (const auto& c : cases) EXPECT_EQ(loader.LoadAssetByGUID<engine::SceneObject>(c.guid, fallback), c.expected) << c.guid;
  // A null default is accepted and handed back as it is when the object lacks the component.
  EXPECT_EQ(loader.LoadAssetByGUID<Recorder>("storage-cloth", nullptr), nullptr);  // no Recorder on it
}

// The value is compared with the one field named by the attribute, and the first record that
// matches gives the path. Bundle order is therefore part of each case: "storage-note" gives a
// different path when the same two bundles are swapped.
TEST_F(AssetLoaderTest, GetPathTakesTheFirstMatchInCatalogueAndGroupOrder) {
  struct Case {
    std::vector<std::string> bundles;
    const char* value;
    const char* attribute;
    std::optional<std::string> expected;
  } cases[] = {
      // Both catalogues know "storage-note": the one loaded first wins.
      {{"bundles/storage_a", "bundles/storage_b"}, "storage-note", "guid", "Texts/StorageNote"},
      {{"bundles/storage_b", "bundles/storage_a"}, "storage-note", "guid", "Texts/StorageOther"},
      // Templates come before scenes within a catalogue, whatever the file's order.
      {{"bundles/storage_a"}, "StorageDup", "name", "Templates/StoragePlain"},
      {{"bundles/storage_a", "bundles/storage_b"}, "storage-misc", "guid", "Texts/StorageOther"},
      {{"bundles/storage_a"}, "Templates/StorageCloth", "path", "Templates/StorageCloth"},
      {{"bundles/storage_a"}, "storage-cloth", "colour", std::nullopt},  // no such field
      {{"bundles/storage_a"}, "storagenote", "guid", std::nullopt},      // exact, case-sensitive
      {{"bundles/storage_a"}, "", "guid", std::nullopt},
      {{"bundles/storage_a"}, "storage-note", "", std::nullopt},
  };
  for (const auto& c : cases) {
    // The old world goes first so that two never exist together; the assignment on its own would
    // build the new world while the old one, with its loader instance, still stood.
    world_.reset();
    world_ = std::make_unique<engine::World>(Options());
    AssetLoader& loader = MakeLoader(c.bundles);
    EXPECT_EQ(loader.GetPath(c.value, c.attribute), c.expected) << c.value << " / " << c.attribute;
  }
}

TEST_F(AssetLoaderTest, CataloguesAppendedLaterJoinTheLookupOrderAtItsEnd) {
  AssetLoader& loader = MakeLoader({"bundles/storage_a"});
  EXPECT_EQ(loader.GetPath("storage-only-b", "guid"), std::nullopt);
  // The request names storage_b before storage_a, but storage_a is already registered, so only
  // storage_b's catalogue is appended. The order becomes a, then b, which is why "storage-note"
  // still gives storage_a's path below.
  loader.StartRoutine(loader.LoadAssetBundles({"bundles/storage_b", "bundles/storage_a"}));
  Step();
  ASSERT_EQ(loader.managers.size(), 2u);  // the registered bundle is not loaded twice
  EXPECT_EQ(loader.GetPath("storage-only-b", "guid"), "Texts/StorageOther");
  EXPECT_EQ(loader.GetPath("storage-note", "guid"), "Texts/StorageNote");
  EXPECT_EQ(TextOf(loader.LoadAssetByGUID<engine::TextAsset>("storage-only-b")), "note from b");

  // A record added to a loaded catalogue in code is found too.
  loader.managers[1]->soundHandler.assetContainers.push_back({"Late", "storage-late", "Texts/StorageOther"});
  EXPECT_EQ(loader.GetPath("storage-late", "guid"), "Texts/StorageOther");
}

TEST_F(AssetLoaderTest, AFailedBundleIsLoggedAndTheOthersStillLoad) {
  // Three of the four entries bring in no catalogue, yet the message is expected only twice, so
  // one of them is passed over without it. The good bundle comes last to show that earlier
  // failures do not end the routine.
  AssetLoader& loader = MakeLoader({"", "bundles/storage_missing", "../outside", "bundles/storage_a"});
  EXPECT_EQ(log().Count("Failed to load assetbundle"), 2);
  ASSERT_EQ(loader.managers.size(), 1u);
  EXPECT_NE(loader.LoadAssetByGUID<engine::SceneObject>("storage-plain"), nullptr);
}

// The bundle's scene can be found through the world's content, while both of the loader's own
// lists stay empty. Code that walks those lists will therefore not see scene bundles.
TEST_F(AssetLoaderTest, ASceneBundleStaysLoadedButIsNeitherRegisteredNorCatalogued) {
  AssetLoader& loader = MakeLoader({"bundles/storage_scenes"});
  EXPECT_TRUE(loader.managers.empty());
  EXPECT_TRUE(loader.loadedAssetBundles.empty());
  EXPECT_TRUE(world().GetContent().HasScene("StorageBundledScene"));
  EXPECT_FALSE(LogHas("trying to add manager"));
}

TEST_F(AssetLoaderTest, InitRegistersBundlesAlreadyLoadedWithoutTheirCatalogues) {
  // Loading straight through the content system, before a loader exists, makes the bundle one that
  // Init finds already present.
  ASSERT_NE(world().GetContent().LoadBundle("bundles/storage_b"), nullptr);
  AssetLoader& loader = MakeLoader({"bundles/storage_b", "bundles/storage_a"});
  ASSERT_EQ(loader.loadedAssetBundles.size(), 2u);
  EXPECT_EQ(loader.loadedAssetBundles[0].first, "bundles/storage_b");
  ASSERT_EQ(loader.managers.size(), 1u);  // only storage_a's: storage_b was registered, not loaded
  // Registration alone is enough for a lookup by path, but without the catalogue the GUIDs of
  // storage_b stay unknown.
  EXPECT_EQ(TextOf(loader.LoadAssetFromPath<engine::TextAsset>("Texts/StorageOther")), "note from b");
  EXPECT_EQ(loader.GetPath("storage-only-b", "guid"), std::nullopt);
}

TEST_F(AssetLoaderTest, ASecondResolverDestroysItsOwnObject) {
  AssetLoader& first = MakeLoader({});
  engine::SceneObject* second = world().CreateObject("Second");
  second->AddComponent<AssetLoader>();
  // A weak reference is needed here: the object is destroyed by the time the step ends, and the
  // plain pointer would then dangle.
  engine::Ref<engine::SceneObject> secondRef(second);
  Step();
  EXPECT_FALSE(secondRef);
  EXPECT_EQ(AssetLoader::Instance(), &first);
  // Destroying the owner of the live instance also clears the instance pointer, so callers see
  // null and not a dead loader.
  world().Destroy(&first.Owner());
  Step();
  EXPECT_EQ(AssetLoader::Instance(), nullptr);
}

}  // namespace
