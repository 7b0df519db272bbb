#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "LoaderFixture.h"
#include "engine/core/World.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/storage/StorageManager.h"
#include "game/objects/town/IOWrapper.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;
using hub_test::HubProbe;
using nlohmann::json;

class SceneFileTest : public hub_test::HubWithAssetsTest {
 protected:
  json ReadFile(const std::string& name) {
    return json::parse(StorageManager::ReadNow(name, "null"), nullptr, false);
  }
  std::vector<IObject*> ObjectsNamed(const std::string& name) {
    std::vector<IObject*> out;
    for (const auto& child : hub->Owner().Children())
      if (auto* o = child->GetComponent<IObject>(); o && child->Name() == name) out.push_back(o);
    return out;
  }
  const json room{{"playMode", true}, {"sceneId", "HubRoom"}};
};

TEST_F(SceneFileTest, SavedObjectsAreRebuiltFromTheirTemplates) {
  MakeHub();
  Load(room);
  IOSimple* prop = Spawn<IOSimple>("hub-prop", {1.5f, -2.25f, 3});
  prop->transform().SetRotation(engine::Quat::Euler(0, 0, 90));
  Spawn<IOSimple>("hub-cheese", {4, 0, 1});
  Spawn<HubProbe>("hub-character", {0, 0, 0});  // characters are saved by the palette, not here
  AddProbe("Loose", {9, 9, 0})->SetISystem(hub);  // no template GUID, directly under the hub
  camera->transform().SetLocalPosition({2, 0, -50});
  hub->ScrollingListner()->targetPosition.x = 2;
  Step();
  Unload();

  json file = ReadFile("HubRoom.json");
  ASSERT_TRUE(file.is_object());
  ASSERT_EQ(file["items"].size(), 2u);
  const json& first = file["items"][0];
  EXPECT_EQ(first["name"], "HubProp");
  EXPECT_EQ(first["guid"], "hub-prop");
  EXPECT_EQ(first["path"], "Templates/HubProp");
  EXPECT_EQ(first["pos_x"], "1.5");
  EXPECT_EQ(first["pos_y"], "-2.25");
  EXPECT_EQ(first["pos_z"], "3");
  ASSERT_EQ(first["rot"].size(), 4u);
  EXPECT_NEAR(first["rot"][3].get<float>(), std::sqrt(0.5f), 1e-5);
  EXPECT_EQ(file["items"][1]["guid"], "hub-cheese");
  EXPECT_NEAR(file["cameraPosition"].get<float>(), 2, 1e-5);

  world().DestroyNow(&hub->Owner());
  MakeHub();
  Load(room);
  auto props = ObjectsNamed("HubProp");
  ASSERT_EQ(props.size(), 1u);
  EXPECT_EQ(props[0]->TemplateGuid(), "hub-prop");
  EXPECT_EQ(props[0]->GetISystem(), hub);
  EXPECT_NEAR(props[0]->transform().Position().x, 1.5f, 1e-5);
  EXPECT_NEAR(props[0]->transform().Position().y, -2.25f, 1e-5);
  EXPECT_NEAR(props[0]->transform().EulerAngles().z, 90, 1e-3);
  EXPECT_EQ(ObjectsNamed("HubCheese").size(), 1u);
  EXPECT_TRUE(ObjectsNamed("HubCharacter").empty());
  EXPECT_EQ(hub->iObjects.count(props[0]->GetTouchableInstanceID()), 1u);
}

// Records list their keys in the order of the record: the object record first, then the object's
// own keys; a surface its "name", then its "children".
TEST_F(SceneFileTest, RecordsKeepTheOrderOfTheirKeys) {
  MakeHub();
  Load(room);
  IOWrapper* shelf = Spawn<IOWrapper>("hub-shelf", {0, 0, 0});
  auto* top = shelf->Owner().GetComponentInChildren<Core::Entities::IEGroundSurface>();
  ASSERT_TRUE(top->OnHandleInteractee(Spawn<IOSimple>("hub-prop", {0, 2, 0})));
  Step(90);
  Unload();
  auto keys = [](const nlohmann::ordered_json& object) {
    std::vector<std::string> out;
    for (const auto& [key, value] : object.items()) out.push_back(key);
    return out;
  };
  const std::vector<std::string> record = {"name", "guid", "path", "pos_x", "pos_y", "pos_z", "rot"};
  const auto file = nlohmann::ordered_json::parse(StorageManager::ReadNow("HubRoom.json", "null"));
  EXPECT_EQ(keys(file), (std::vector<std::string>{"items", "cameraPosition"}));
  const auto& saved = file["items"][0];
  std::vector<std::string> wrapper = record;
  wrapper.push_back("children");
  EXPECT_EQ(keys(saved), wrapper);
  EXPECT_EQ(keys(saved["children"][0]), (std::vector<std::string>{"name", "children"}));
  EXPECT_EQ(keys(saved["children"][0]["children"][0]), record);
}

TEST_F(SceneFileTest, AChildrenSerializerGroupIsWrittenAsItsChildren) {
  MakeHub();
  Load(room);
  HubProbe* group = AddProbe("Group", {0, 0, 0});
  group->probeId = Core::ID::CHILDREN_SERIALIZER;
  group->SetISystem(hub);
  IOSimple* inner = Spawn<IOSimple>("hub-prop", {1, 1, 0});
  inner->transform().SetParent(&group->transform());
  Unload();
  json file = ReadFile("HubRoom.json");
  ASSERT_EQ(file["items"].size(), 1u);
  EXPECT_EQ(file["items"][0]["guid"], "hub-prop");
}

TEST_F(SceneFileTest, RecordsLoadInFileOrderAndSettleFromTheFarthest) {
  StorageManager::Write("HubRoom.json", json{{"items",
                                               {{{"guid", "hub-prop"}, {"pos_x", 0}, {"pos_y", "0"}, {"pos_z", "1"}},
                                                {{"guid", "hub-cheese"}, {"pos_x", "2"}, {"pos_y", 0}, {"pos_z", 5}}}}}
                                            .dump());
  MakeHub();
  Load(room);
  auto props = ObjectsNamed("HubProp");
  auto cheese = ObjectsNamed("HubCheese");
  ASSERT_EQ(props.size(), 1u);
  ASSERT_EQ(cheese.size(), 1u);
  EXPECT_FLOAT_EQ(props[0]->transform().Position().z, 1);
  EXPECT_FLOAT_EQ(cheese[0]->transform().Position().z, 5);
  EXPECT_LT(props[0]->Owner().SiblingIndex(), cheese[0]->Owner().SiblingIndex());
}

TEST_F(SceneFileTest, WithoutAModeNothingIsSaved) {
  MakeHub();
  Load({{"sceneId", "HubRoom"}});
  Spawn<IOSimple>("hub-prop", {0, 0, 0});
  Unload();
  EXPECT_FALSE(StorageManager::IsFileExist("HubRoom.json"));
  EXPECT_TRUE(LogHas("Scene OnSceneUnload"));
}

TEST_F(SceneFileTest, AnUnknownGuidIsSkippedAndTheOthersLoad) {
  StorageManager::Write("HubRoom.json",
                        R"({"items":[{"guid":"nobody","pos_x":"0","pos_y":"0","pos_z":"0"},)"
                        R"({"guid":"hub-prop","pos_x":"1","pos_y":"0","pos_z":"0"}]})");
  MakeHub();
  Load(room);
  EXPECT_TRUE(LogHas("nobody Not found \n JSON : "));
  EXPECT_TRUE(LogHas("nobody not found"));
  EXPECT_EQ(ObjectsNamed("HubProp").size(), 1u);
}

// --- Faults of the scene file -----------------------------------------------------------------------

TEST_F(SceneFileTest, AnEmptySceneIdWritesNoFile) {
  MakeHub();
  Load({{"playMode", true}, {"sceneId", "   "}});
  Spawn<IOSimple>("hub-prop", {0, 0, 0});
  Unload();
  EXPECT_FALSE(StorageManager::IsFileExist(".json"));
  EXPECT_TRUE(LogHas("Scene file not written: the scene has no scene id"));
}

TEST_F(SceneFileTest, AFileThatIsNoJsonReadsAsTheDefaultAndIsKept) {
  const std::string broken = R"({"items":[{"guid":"hub-prop", oops)";
  StorageManager::Write("HubRoom.json", broken);
  MakeHub();
  Load(room);
  EXPECT_TRUE(ObjectsNamed("HubProp").empty());
  EXPECT_TRUE(LogHas("Scene file HubRoom.json: it is not valid JSON"));
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), broken);
  Spawn<IOSimple>("hub-cheese", {0, 0, 0});
  Unload();
  EXPECT_EQ(ReadFile("HubRoom.json")["items"].size(), 1u);
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), broken);
}

// A file cut off part-way (a write that never finished, a copy that stopped) opens with the whole
// records before the cut; the one the cut went through is left out.
TEST_F(SceneFileTest, AFileCutInHalfKeepsItsWholeRecords) {
  const std::string whole = json{{"items",
                                  {{{"guid", "hub-prop"}, {"pos_x", "1"}, {"pos_y", "0"}, {"pos_z", "0"}},
                                   {{"guid", "hub-cheese"}, {"pos_x", "2"}, {"pos_y", "0"}, {"pos_z", "0"}},
                                   {{"guid", "hub-tomato"}, {"pos_x", "3"}, {"pos_y", "0"}, {"pos_z", "0"}}}},
                                 {"cameraPosition", 0}}
                                .dump();
  const std::string cut = whole.substr(0, whole.find("hub-tomato") + 4);
  StorageManager::Write("HubRoom.json", cut);
  MakeHub();
  Load(room);
  EXPECT_EQ(ObjectsNamed("HubProp").size(), 1u);
  EXPECT_EQ(ObjectsNamed("HubCheese").size(), 1u);
  EXPECT_TRUE(ObjectsNamed("HubTomato").empty());
  EXPECT_TRUE(LogHas("the 2 whole records before the damage are read"));
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), cut);
}

// Every unreadable file is kept: a second one does not replace the copy of the first, and the same
// file read twice is kept once.
TEST_F(SceneFileTest, EachUnreadableFileKeepsItsOwnCopy) {
  const std::string first = R"({"items":[{"guid":"hub-prop", oops)";
  const std::string second = R"({"items":[{"guid":"hub-cheese"} 7]})";
  for (const std::string& text : {first, first, second}) {
    StorageManager::Write("HubRoom.json", text);
    MakeHub();
    Load({{"sceneId", "HubRoom"}});  // no mode: leaving writes nothing, so the damage stays
    Unload();
    world().DestroyNow(&hub->Owner());
  }
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), first);
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable.2", ""), second);
  EXPECT_FALSE(StorageManager::IsFileExist("HubRoom.json.unreadable.3"));
  EXPECT_TRUE(LogHas("kept as HubRoom.json.unreadable.2"));
}

TEST_F(SceneFileTest, RecordsOfTheWrongShapeAreLeftOutAndTheRestLoads) {
  StorageManager::Write("HubRoom.json",
                        R"({"items":[5,"x",null,{"guid":"hub-prop","pos_x":"abc","pos_y":"2","pos_z":"0"}],)"
                        R"("cameraPosition":1})");
  MakeHub();
  Load(room);
  auto props = ObjectsNamed("HubProp");
  ASSERT_EQ(props.size(), 1u);
  EXPECT_FLOAT_EQ(props[0]->transform().Position().x, 0);
  EXPECT_FLOAT_EQ(props[0]->transform().Position().y, 2);
  EXPECT_TRUE(LogHas("3 of its records are not JSON objects"));
  EXPECT_TRUE(LogHas("\"pos_x\" is not a number (abc)"));
  EXPECT_TRUE(StorageManager::IsFileExist("HubRoom.json.unreadable"));
}

TEST(SceneFileParseTest, EachShapeReadsAsFarAsItCan) {
  struct Case {
    const char* text;
    size_t items;
    bool problem;
  } cases[] = {{R"({"items":[]})", 0, false},
               {R"({"items":[{"guid":"a"},{"guid":"b"}]})", 2, false},
               {R"({"cameraPosition":3})", 0, false},
               {R"({"items":{"guid":"a"}})", 0, true},
               {R"([1,2])", 0, true},
               {"", 0, true},
               {"\xff\xfe garbage", 0, true},
               {R"({"items":[{"guid":"a"},[],7]})", 1, true},
               {R"({"items":[{"guid":"a"},{"guid":"b"},{"gu)", 2, true},
               {R"({"items":[{"guid":"a"},{"guid":"b", oops},{"guid":"c"}]})", 1, true},
               {R"({"cameraPosition":2,"items":[{"guid":"a"},{"guid":"b","rot":[0,0)", 1, true}};
  for (const Case& c : cases) {
    std::string problem;
    json data = Core::Systems::SceneFile::Parse(c.text, problem);
    ASSERT_TRUE(data["items"].is_array()) << c.text;
    EXPECT_EQ(data["items"].size(), c.items) << c.text;
    EXPECT_EQ(!problem.empty(), c.problem) << c.text;
  }
}

}  // namespace
