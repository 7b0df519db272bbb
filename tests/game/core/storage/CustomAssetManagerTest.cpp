/*
 * Follows a customised object through a save and a rebuild. Saving writes a JSON file that names a
 * template and holds the object's own fields; loading takes that file's name as a GUID, copies the
 * template and hands the JSON to the copy. The loader and the manager sit on one object, and the
 * loader must have finished Init and a step before any template GUID can resolve. Because GUID and
 * file name are the same string, several cases plant files through StorageManager and then load
 * them as if they had been saved.
 */
#include "game/core/storage/CustomAssetManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/storage/StorageTestCloth.h"
#include "support/Recorder.h"
#include "support/TestWorld.h"

namespace {

using storage_test::StorageTestCloth;

// Both components are made in SetUp and belong to the world, so the raw pointers are valid only
// while the "SceneBuilder" object lives.
class CustomAssetManagerTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    engine::SceneObject* object = world().CreateObject("SceneBuilder");
    loader = object->AddComponent<AssetLoader>();
    custom = object->AddComponent<CustomAssetManager>();
    loader->requiredAssetBundles = {"bundles/storage_a"};
    loader->Init();
    Step();
  }
  // The name in savedAs becomes the file the manager writes, and the colour becomes the data
  // stored in it.
  StorageTestCloth* MadeCloth(const std::string& savedAs, const std::string& colour) {
    auto* cloth = world().CreateObject("Made")->AddComponent<StorageTestCloth>();
    cloth->savedAs = savedAs;
    cloth->colour = colour;
    return cloth;
  }
  // The fallback is the JSON text "null", so a missing file parses to a null value; an empty
  // string would make the parser throw.
  nlohmann::json Saved(const std::string& guid) {
    return nlohmann::json::parse(StorageManager::ReadNow(guid, "null"));
  }

  AssetLoader* loader = nullptr;
  CustomAssetManager* custom = nullptr;
};

TEST_F(CustomAssetManagerTest, ACustomisedObjectIsSavedAndRebuiltFromItsTemplate) {
  const std::string guid = "BodyWear/6f1c2a3b-0d4e-4f5a-9b6c-7d8e9f0a1b2c";
  ASSERT_TRUE(custom->SaveCustomizable(MadeCloth(guid, "blue")));
  // The text is compared exactly. An nlohmann::json object keeps its keys sorted, and upper-case
  // 'P' sorts before lower-case 'c', which gives the order seen here.
  EXPECT_EQ(StorageManager::ReadNow(guid, ""), R"({"PrefabGuid":"storage-cloth","colour":"blue"})");

  // The GUID belongs to a saved file and to no catalogue record, yet the ordinary loader call
  // returns the rebuilt copy, so callers need not know which kind of GUID they hold.
  auto* copy = loader->LoadAssetByGUID<StorageTestCloth>(guid);
  ASSERT_NE(copy, nullptr);
  EXPECT_FALSE(copy->Owner().IsTemplate());
  EXPECT_EQ(copy->Owner().Name(), "StorageCloth");
  EXPECT_EQ(copy->colour, "blue");
  EXPECT_EQ(copy->appliedGuid, guid);
  EXPECT_EQ(copy->applied, Saved(guid));  // "PrefabGuid" included
  // The data must reach the copy only. If it were written through to the template, each later copy
  // would start out blue.
  EXPECT_EQ(loader->LoadAssetByGUID<StorageTestCloth>("storage-cloth")->colour, "red");  // template untouched
}

TEST_F(CustomAssetManagerTest, SavingWithoutDataKeepsOnlyTheTemplateAndASecondSaveOverwrites) {
  StorageTestCloth* cloth = MadeCloth("CharacterBehaviour/c1", "green");
  // With no data the file still names its template, so it can be rebuilt with the template's own
  // values.
  cloth->saveNoData = true;
  ASSERT_TRUE(custom->SaveCustomizable(cloth));
  EXPECT_EQ(StorageManager::ReadNow("CharacterBehaviour/c1", ""), R"({"PrefabGuid":"storage-cloth"})");
  cloth->saveNoData = false;
  ASSERT_TRUE(custom->SaveCustomizable(cloth));
  EXPECT_EQ(Saved("CharacterBehaviour/c1")["colour"], "green");
  // A null object is refused with false and does not crash.
  EXPECT_FALSE(custom->SaveCustomizable(nullptr));
  EXPECT_TRUE(custom->DestroyCustomizable("CharacterBehaviour/c1"));
  EXPECT_FALSE(StorageManager::IsFileExist("CharacterBehaviour/c1"));
}

TEST_F(CustomAssetManagerTest, UnusableFilesGiveNothing) {
  struct Case {
    const char* guid;
    const char* text;
  } cases[] = {
      {"BodyWear/empty", ""},
      {"BodyWear/not-json", "{oops"},
      {"BodyWear/array", "[1,2]"},
      {"BodyWear/no-prefab", R"({"colour":"red"})"},
      {"BodyWear/blank-prefab", R"({"PrefabGuid":""})"},
      {"BodyWear/unknown-prefab", R"({"PrefabGuid":"no-such-template"})"},
      {"BodyWear/self", R"({"PrefabGuid":"BodyWear/self"})"},        // a file naming itself
      {"BodyWear/loop-a", R"({"PrefabGuid":"BodyWear/loop-b"})"},     // two files naming each other
      {"BodyWear/loop-b", R"({"PrefabGuid":"BodyWear/loop-a"})"},
  };
  // All files are written before the first load because loop-a and loop-b name each other. With
  // only one of them present, the load would end at a missing file and the loop would not be
  // followed.
  for (const auto& c : cases) ASSERT_TRUE(StorageManager::Write(c.guid, c.text));
  for (const auto& c : cases) EXPECT_EQ(loader->LoadAssetByGUID<StorageTestCloth>(c.guid), nullptr) << c.guid;
  EXPECT_EQ(loader->LoadAssetByGUID<StorageTestCloth>("BodyWear/never-saved"), nullptr);
  // A chain of files that returns to one already visited is cut short and logged; without such a
  // stop the load would not end.
  EXPECT_TRUE(LogHas("leads back to"));
}

TEST_F(CustomAssetManagerTest, ACopyThatIsNotCustomisableIsNotKept) {
  ASSERT_TRUE(StorageManager::Write("BodyWear/plain", R"({"PrefabGuid":"storage-plain"})"));
  EXPECT_EQ(custom->LoadCustomAsset<testing_support::Recorder>("BodyWear/plain"), nullptr);
  // The rejected copy is gone only after a step, so the search by name has to wait for it.
  Step();
  EXPECT_EQ(world().FindByName("StoragePlain"), nullptr);
}

TEST_F(CustomAssetManagerTest, TheRoutineRebuildsOverFramesAndHandsOverAnyCopy) {
  ASSERT_TRUE(custom->SaveCustomizable(MadeCloth("BodyWear/r1", "pink")));
  ASSERT_TRUE(StorageManager::Write("BodyWear/plain", R"({"PrefabGuid":"storage-plain"})"));
  std::vector<StorageTestCloth*> cloths;
  std::vector<testing_support::Recorder*> plains;
  // No step follows these three calls, so the callbacks must have run by the time the checks below
  // begin. The missing file also calls back, with null, and a caller therefore learns of the
  // failure. The lambdas hold references to local vectors, which have to outlive the routines.
  custom->LoadCustomAssetAsync<StorageTestCloth>("BodyWear/r1", [&](StorageTestCloth* c) { cloths.push_back(c); });
  custom->LoadCustomAssetAsync<StorageTestCloth>("BodyWear/missing", [&](StorageTestCloth* c) { cloths.push_back(c); });
  custom->LoadCustomAssetAsync<testing_support::Recorder>("BodyWear/plain",
                                                          [&](testing_support::Recorder* r) { plains.push_back(r); });
  ASSERT_EQ(cloths.size(), 2u);
  ASSERT_NE(cloths[0], nullptr);
  EXPECT_EQ(cloths[0]->colour, "pink");
  EXPECT_EQ(cloths[0]->appliedGuid, "BodyWear/r1");
  EXPECT_EQ(cloths[1], nullptr);
  // Unlike the synchronous load, a copy that is not customisable is handed over as it is.
  ASSERT_EQ(plains.size(), 1u);
  ASSERT_NE(plains[0], nullptr);
  EXPECT_EQ(plains[0]->label, "plain");
}

TEST_F(CustomAssetManagerTest, ASecondManagerDestroysItsOwnObject) {
  engine::SceneObject* other = world().CreateObject("Other");
  other->AddComponent<CustomAssetManager>();
  // The second manager takes its whole object with it, not just the component, so the object is
  // watched through a weak reference.
  engine::Ref<engine::SceneObject> otherRef(other);
  Step();
  EXPECT_FALSE(otherRef);
  EXPECT_EQ(CustomAssetManager::Instance(), custom);
}

}  // namespace
