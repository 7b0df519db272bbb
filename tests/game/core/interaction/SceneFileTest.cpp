#include <gtest/gtest.h>

#include <string>

#include <nlohmann/json.hpp>

#include "support/HubWorld.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/storage/StorageManager.h"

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

TEST_F(SceneFileTest, AnObjectStillHeldWhenTheSceneIsLeftIsDroppedAndSavedWhereItLands) {
  MakeHub();
  engine::SceneObject* groundObject = world().CreateObject("Ground", &hub->Owner());
  groundObject->transform().SetPosition({0, -8, 10});
  groundObject->AddComponent<engine::BoxCollider2D>();
  auto* ground = groundObject->AddComponent<Core::Entities::IEMainGround>();
  ground->width = 60;
  ground->height = 4;
  ground->depth = 4;
  hub->mainGround = ground;
  Load(room);
  IOSimple* prop = Spawn<IOSimple>("hub-prop", {0, 0, 0});
  // A finger takes the prop at the screen's centre and carries it past the room's right edge (x 30).
  Press(0, {960, 540});
  Step();
  ASSERT_TRUE(prop->IsSelected());
  Move(0, {960 + 40 * 108, 540});
  Step(60);
  ASSERT_GT(prop->Position().x, 31);

  Unload();

  EXPECT_FALSE(prop->IsSelected());
  EXPECT_EQ(hub->iInputSystem()->noOFTouches(), 0);
  json file = ReadFile("HubRoom.json");
  ASSERT_EQ(file["items"].size(), 1u);
  const json& record = file["items"][0];
  // The main ground brought it back inside the room at the depth of where it stands.
  EXPECT_FLOAT_EQ(std::stof(record["pos_x"].get<std::string>()), 29.5f);
  const float z = std::stof(record["pos_z"].get<std::string>());
  EXPECT_NE(z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER);
  EXPECT_NEAR(z, ground->GetZOrder(prop->Bottom()), 1e-4);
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
               {R"({"items":[{"guid":"a"},[],7]})", 1, true}};
  for (const Case& c : cases) {
    std::string problem;
    json data = Core::Systems::SceneFile::Parse(c.text, problem);
    ASSERT_TRUE(data["items"].is_array()) << c.text;
    EXPECT_EQ(data["items"].size(), c.items) << c.text;
    EXPECT_EQ(!problem.empty(), c.problem) << c.text;
  }
}

}  // namespace
