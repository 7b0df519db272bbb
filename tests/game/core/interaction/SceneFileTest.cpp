/*
 * Checks how a room is written to a JSON file when it is left and rebuilt from that file when it
 * is opened again. Most tests make a hub, call Load with a scene description, place objects, call
 * Unload and then read the file through StorageManager. The storage outlives the hub, so
 * destroying the hub and making a new one plays a second visit to the same room. Some tests write
 * the file by hand first, to see what loading does with odd numbers, cut text or records of the
 * wrong shape. A few call SceneFile::Parse, SceneFile::ReadPosition or a counter's FromJSON
 * directly.
 */
#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/log/Log.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/town/IOWrapper.h"
#include "game/core/entities/IECounterStandingSurface.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IEMainGround.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/storage/StorageManager.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IObject;
using Core::Entities::IOSimple;
using hub_test::HubProbe;
using nlohmann::json;

// Shared by the room tests: helpers to read the saved file and find rebuilt objects, and the
// description of the room they open.
class SceneFileTest : public hub_test::HubWithAssetsTest {
 protected:
  // Does not throw: a missing file reads as JSON null through the default text, and broken text
  // gives a discarded value because exceptions are switched off. Neither is an object, so
  // is_object() tells both from a real scene file.
  json ReadFile(const std::string& name) {
    return json::parse(StorageManager::ReadNow(name, "null"), nullptr, false);
  }
  // Looks only at the hub's direct children, so objects standing on a shelf are not listed. The
  // result follows sibling order, and its pointers are good only until the hub is destroyed.
  std::vector<IObject*> ObjectsNamed(const std::string& name) {
    std::vector<IObject*> out;
    for (const auto& child : hub->Owner().Children())
      if (auto* o = child->GetComponent<IObject>(); o && child->Name() == name) out.push_back(o);
    return out;
  }
  // The play mode is what makes Unload write a file, and the scene id gives its name, here
  // "HubRoom.json".
  const json room{{"playMode", true}, {"sceneId", "HubRoom"}};
};

// Saves a room with four kinds of objects, then rebuilds it in a new hub and compares. Only
// objects with a template GUID that are not characters get a record.
TEST_F(SceneFileTest, SavedObjectsAreRebuiltFromTheirTemplates) {
  MakeHub();
  Load(room);
  // 1.5 and -2.25 are exact in binary, so their saved text can be compared as a string.
  IOSimple* prop = Spawn<IOSimple>("hub-prop", {1.5f, -2.25f, 3});
  prop->transform().SetRotation(engine::Quat::Euler(0, 0, 90));
  Spawn<IOSimple>("hub-cheese", {4, 0, 1});
  Spawn<HubProbe>("hub-character", {0, 0, 0});  // characters are saved by the palette, not here
  AddProbe("Loose", {9, 9, 0})->SetISystem(hub);  // no template GUID, directly under the hub
  // The camera and the scroll target get the same x, so the camera is already where it is heading
  // and the step should not carry it away from the 2 expected in the file.
  camera->transform().SetLocalPosition({2, 0, -50});
  hub->ScrollingListner()->targetPosition.x = 2;
  Step();
  Unload();

  json file = ReadFile("HubRoom.json");
  ASSERT_TRUE(file.is_object());
  // Two of the four objects are saved: the character and the loose probe are left out.
  ASSERT_EQ(file["items"].size(), 2u);
  const json& first = file["items"][0];
  EXPECT_EQ(first["name"], "HubProp");
  EXPECT_EQ(first["guid"], "hub-prop");
  EXPECT_EQ(first["path"], "Templates/HubProp");
  // Positions are stored as strings, while the rotation is an array of four numbers in the order
  // x, y, z, w.
  EXPECT_EQ(first["pos_x"], "1.5");
  EXPECT_EQ(first["pos_y"], "-2.25");
  EXPECT_EQ(first["pos_z"], "3");
  ASSERT_EQ(first["rot"].size(), 4u);
  // The last number is w, the cosine of half the angle: 90 degrees gives cos 45, about 0.7071,
  // which is the square root of 0.5.
  EXPECT_NEAR(first["rot"][3].get<float>(), std::sqrt(0.5f), 1e-5);
  EXPECT_EQ(file["items"][1]["guid"], "hub-cheese");
  EXPECT_NEAR(file["cameraPosition"].get<float>(), 2, 1e-5);

  // With the old hub gone, whatever is found from here on was built from the file. MakeHub also
  // points hub at the new one, so pointers such as prop must not be used again.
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
  // The rebuilt object must also be registered with the hub under its touch id, not merely exist
  // in the scene tree.
  EXPECT_EQ(hub->iObjects.count(props[0]->GetTouchableInstanceID()), 1u);
}

// Records list their keys in the order of the record: the object record first, then the object's
// own keys; a surface its "name", then its "children".
TEST_F(SceneFileTest, RecordsKeepTheOrderOfTheirKeys) {
  // Puts a prop on a shelf so that the file holds all three kinds of record: the wrapper, its
  // surface and a plain object.
  MakeHub();
  Load(room);
  IOWrapper* shelf = Spawn<IOWrapper>("hub-shelf", {0, 0, 0});
  auto* top = shelf->Owner().GetComponentInChildren<Core::Entities::IEGroundSurface>();
  ASSERT_TRUE(top->OnHandleInteractee(Spawn<IOSimple>("hub-prop", {0, 2, 0})));
  // Gives the prop time to settle on the shelf before the room is saved.
  Step(90);
  Unload();
  auto keys = [](const nlohmann::ordered_json& object) {
    std::vector<std::string> out;
    for (const auto& [key, value] : object.items()) out.push_back(key);
    return out;
  };
  const std::vector<std::string> record = {"name", "guid", "path", "pos_x", "pos_y", "pos_z", "rot"};
  // Parsed as ordered_json because it keeps the keys as they stand in the text. Plain
  // nlohmann::json sorts them by name, which would hide the order under test.
  const auto file = nlohmann::ordered_json::parse(StorageManager::ReadNow("HubRoom.json", "null"));
  EXPECT_EQ(keys(file), (std::vector<std::string>{"items", "cameraPosition"}));
  const auto& saved = file["items"][0];
  // The shelf has the keys of a plain object record, followed by "children" as its own key.
  std::vector<std::string> wrapper = record;
  wrapper.push_back("children");
  EXPECT_EQ(keys(saved), wrapper);
  // The nesting goes from the shelf to its surface and from there to the prop. The surface is part
  // of the shelf's template, so its record carries no GUID or position.
  EXPECT_EQ(keys(saved["children"][0]), (std::vector<std::string>{"name", "children"}));
  EXPECT_EQ(keys(saved["children"][0]["children"][0]), record);
}

// Leaving and reopening a room writes the same bytes every time: the positions read back exactly
// (also on a shelf that is turned or scaled, where the world position is kept as a local one) and
// the shelf's stack keeps its saved depths, here left by an object taken from its middle.
struct ShelfPose {
  const char* name;
  engine::Vec3 position;
  // Degrees about the z axis.
  float turn;
  // Applied to x and y only; the z scale stays 1, so the depths on the shelf are not stretched.
  float scale;
};

// Adds the pose parameter to the fixture, so tests of this suite run once per ShelfPose while
// those of SceneFileTest run once.
class SceneFileRoundTripTest : public SceneFileTest, public testing::WithParamInterface<ShelfPose> {};

// Saves a room once, then opens and leaves it four more times without touching anything, and
// expects the identical text after each visit.
TEST_P(SceneFileRoundTripTest, ReopeningARoomWritesTheSameBytes) {
  const ShelfPose& pose = GetParam();
  MakeHub();
  Load(room);
  IOWrapper* shelf = Spawn<IOWrapper>("hub-shelf", pose.position);
  shelf->transform().SetEulerAngles({0, 0, pose.turn});
  shelf->transform().SetLocalScale({pose.scale, pose.scale, 1});
  auto* top = shelf->Owner().GetComponentInChildren<Core::Entities::IEGroundSurface>();
  std::vector<IOSimple*> stack;
  // Each prop is given time to settle before the next one comes, so the order in the stack is the
  // order of arrival. Offsets such as 0.1 have no exact binary form, which brings rounding into
  // play.
  for (float dx : {-0.9f, 0.1f, 0.95f}) {
    stack.push_back(Spawn<IOSimple>("hub-prop", pose.position + engine::Vec3{dx, 2, -1}));
    ASSERT_TRUE(top->OnHandleInteractee(stack.back()));
    Step(90);
  }
  // Taking out the middle prop leaves a gap between the depths of the other two. A load that
  // stacked them afresh would close the gap and change the file. stack[1] dangles from here on.
  world().DestroyNow(&stack[1]->Owner());
  // A turned object outside the shelf, so that a rotation with long fractions takes part in the
  // comparison too.
  IOSimple* turned = Spawn<IOSimple>("hub-cheese", {1.9f, -1.95f, 0.3f});
  turned->transform().SetRotation(engine::Quat::Euler(0, 0, 22.5f));
  Step();
  Unload();
  const std::string first = StorageManager::ReadNow("HubRoom.json", "");
  const json saved = json::parse(first);
  const json& shelfTop = saved["items"][0]["children"][0]["children"];
  ASSERT_EQ(shelfTop.size(), 2u);
  // Depths are saved as text, so they are parsed before comparing; as strings, "10" would sort
  // before "9". A larger z lies farther back.
  const float oldest = *engine::ParseFloat(shelfTop[0]["pos_z"].get<std::string>());
  const float newest = *engine::ParseFloat(shelfTop[1]["pos_z"].get<std::string>());
  EXPECT_GT(oldest, newest) << "the older object stands behind";

  // The comparison is with the first save, not with the previous one, so a small drift at each
  // visit cannot pass unnoticed.
  for (int visit = 1; visit <= 4; ++visit) {
    world().DestroyNow(&hub->Owner());
    MakeHub();
    Load(room);
    Unload();
    ASSERT_EQ(StorageManager::ReadNow("HubRoom.json", ""), first) << "after " << visit << " visits";
  }
}

// The poses strain the rounding in different ways. Near 86.7 neighbouring floats lie about
// 0.0000076 apart, sixteen times as far as near 6, so FarOut loses more digits. Turned and Scaled
// make the step from world to local position and back inexact.
INSTANTIATE_TEST_SUITE_P(Shelves, SceneFileRoundTripTest,
                         testing::Values(ShelfPose{"Plain", {-6, 1.5f, 0.3f}, 0, 1},
                                         ShelfPose{"FarOut", {-86.7f, 1.5f, 0.3f}, 0, 1},
                                         ShelfPose{"Turned", {3.7f, -0.35f, 2.1f}, 12.5f, 1},
                                         ShelfPose{"Scaled", {-4.3f, 1.7f, 0.3f}, 0, 1.3f}),
                         [](const auto& info) { return info.param.name; });

// A room written by hand (or by another build) keeps its numbers: a position the transforms cannot
// hold exactly under a turned shelf is written back as it was read.
TEST_F(SceneFileTest, HandWrittenNumbersAreWrittenBackAsTheyWereRead) {
  // The rotation is a turn of 12.5 degrees about z: sin 6.25 is about 0.10887 and cos 6.25 about
  // 0.99406. The prop's position is in world coordinates, so under this shelf it has to be
  // converted to a local one on loading.
  const json shelfRecord = {{"name", "HubShelf"}, {"guid", "hub-shelf"}, {"path", "Templates/HubShelf"},
                            {"pos_x", "-6"}, {"pos_y", "1.5"}, {"pos_z", "0.3"},
                            {"rot", {0, 0, 0.10886688, 0.99405634}},
                            {"children", {{{"name", "ShelfTop"},
                                           {"children", {{{"name", "HubProp"}, {"guid", "hub-prop"},
                                                          {"path", "Templates/HubProp"}, {"pos_x", "-5.1"},
                                                          {"pos_y", "1.95"}, {"pos_z", "0.3001"},
                                                          {"rot", {0, 0, 0.10886688, 0.99405634}}}}}}}}};
  const json cheese = {{"name", "HubCheese"}, {"guid", "hub-cheese"}, {"path", "Templates/HubCheese"},
                       {"pos_x", "1.9"}, {"pos_y", "-1.95"}, {"pos_z", "0.3"}, {"rot", {0, 0, 0.38268343, 0.9238795}}};
  // The file is written before Load, since loading is what reads it. Nothing moves between Load
  // and Unload, so each number should come back with the same digits.
  StorageManager::Write("HubRoom.json", json{{"items", {shelfRecord, cheese}}}.dump());
  MakeHub();
  Load(room);
  Unload();
  const json saved = ReadFile("HubRoom.json");
  const json& prop = saved["items"][0]["children"][0]["children"][0];
  // Recomputing the world position from the turned shelf could give a neighbouring float with a
  // longer text. The expected strings are the ones from the file.
  EXPECT_EQ(prop["pos_x"], "-5.1");
  EXPECT_EQ(prop["pos_y"], "1.95");
  EXPECT_EQ(prop["pos_z"], "0.3001");
  // Comparing the dumped text checks the digits and also that whole numbers stay "0" and do not
  // become "0.0".
  EXPECT_EQ(prop["rot"].dump(), "[0,0,0.10886688,0.99405634]");
  EXPECT_EQ(saved["items"][1]["pos_x"], "1.9");
  EXPECT_EQ(saved["items"][1]["rot"].dump(), "[0,0,0.38268343,0.9238795]");
}

// Values no float holds are refused when read (logged, the record's default); a rotation that is
// no unit quaternion is normalised, one without a length reset. Nothing non-finite is written.
TEST_F(SceneFileTest, ValuesBeyondTheFloatRangeAreRefusedAndNeverWritten) {
  // The expected position and rotation after loading, and a part of the warning. The largest float
  // is about 3.4e38, so 1e39 is refused while -3.3E+38 is kept. In {1e38, 1e38, 0, 1} each number
  // fits but its square does not, yet the rotation must still normalise to about (0.7071, 0.7071,
  // 0, 0). One number out of range resets the whole rotation.
  struct Case {
    json record;
    engine::Vec3 position;
    engine::Quat rotation;
    const char* logged;
  } cases[] = {
      {{{"pos_x", "1e39"}, {"pos_y", 1e39}, {"pos_z", "-3.3E+38"}}, {0, 0, -3.3e38f}, engine::Quat::Identity(),
       "\"pos_x\" is beyond the float range (1e39)"},
      {{{"pos_x", "2"}, {"pos_y", "1"}, {"pos_z", "0"}, {"rot", {1e38, 1e38, 0, 1}}}, {2, 1, 0},
       {std::sqrt(0.5f), std::sqrt(0.5f), 0, 0}, "it is normalised"},
      {{{"pos_x", "2"}, {"pos_y", "1"}, {"pos_z", "0"}, {"rot", {1e39, 0, 0, 1}}}, {2, 1, 0},
       engine::Quat::Identity(), "no four numbers of the float range"},
      {{{"pos_x", "2"}, {"pos_y", "1"}, {"pos_z", "0"}, {"rot", {0, 0, 0, 0}}}, {2, 1, 0}, engine::Quat::Identity(),
       "has no length"},
      {{{"pos_x", "2"}, {"pos_y", "1"}, {"pos_z", "0"}, {"rot", {0, 0, 0, 2}}}, {2, 1, 0}, engine::Quat::Identity(),
       "it is normalised"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.record.dump());
    json record = c.record;
    // Added here so that the table needs to list only the values under test; without a GUID no
    // object would be built from the record.
    record["guid"] = "hub-prop";
    StorageManager::Write("HubRoom.json", json{{"items", {record}}}.dump());
    MakeHub();
    Load(room);
    auto props = ObjectsNamed("HubProp");
    ASSERT_EQ(props.size(), 1u);
    EXPECT_EQ(props[0]->transform().Position(), c.position);
    const engine::Quat r = props[0]->transform().Rotation();
    EXPECT_NEAR(r.x, c.rotation.x, 1e-6);
    EXPECT_NEAR(r.y, c.rotation.y, 1e-6);
    EXPECT_NEAR(r.z, c.rotation.z, 1e-6);
    EXPECT_NEAR(r.w, c.rotation.w, 1e-6);
    EXPECT_TRUE(LogHas(c.logged));
    Unload();
    // The room is saved straight after loading, so this text shows what the refused or corrected
    // values turned into.
    const std::string text = StorageManager::ReadNow("HubRoom.json", "");
    // Looks for each spelling a bad number could take. "null" is among them because nlohmann::json
    // dumps non-finite numbers that way, and "[0,0,0,0]" is the rotation without a length.
    for (const char* bad : {"NaN", "nan", "null", "Infinity", "inf", "e+39", "[0,0,0,0]"})
      EXPECT_EQ(text.find(bad), std::string::npos) << bad << " in " << text;
    // The next case writes its own file and needs a hub without this case's prop.
    world().DestroyNow(&hub->Owner());
  }

  // Without this, the prop of the last case would be loaded again and take the first place in
  // "items".
  StorageManager::Delete("HubRoom.json");
  MakeHub();
  Load(room);
  IOSimple* lost = Spawn<IOSimple>("hub-prop", {1, 2, 3});
  // Bad values can also arise while the room is open, so here they are set on the transform and
  // the writing side has to catch them.
  lost->transform().SetLocalPosition({std::nanf(""), std::numeric_limits<float>::infinity(), 3});
  lost->transform().SetLocalRotation({std::nanf(""), 0, 0, 1});
  Unload();
  const json item = ReadFile("HubRoom.json")["items"][0];
  EXPECT_EQ(item["pos_x"], "0");
  EXPECT_EQ(item["pos_y"], "0");
  EXPECT_EQ(item["pos_z"], "0") << "the hub's transform spreads the NaN over every coordinate";
  // A rotation containing NaN cannot be normalised and is written as the identity.
  EXPECT_EQ(item["rot"].dump(), "[0,0,0,1]");
  EXPECT_TRUE(LogHas("\"pos_x\" is NaN; 0 is written"));
}

// A counter's rebuilt guests stand where they were saved (not at new random depths) and arrive at
// once: the counter still tells of each one.
TEST_F(SceneFileTest, ACountersRebuiltGuestsStandAsSavedAndAreAnnounced) {
  // Calls the counter's FromJSON and ToJSON directly, without a scene file in between.
  MakeHub();
  Load(room);
  engine::SceneObject* object = world().CreateObject("Counter", &hub->Owner());
  object->AddComponent<engine::BoxCollider2D>()->SetSize({10, 2});
  auto* counter = object->AddComponent<Core::Entities::IECounterStandingSurface>();
  counter->SetISystem(hub);
  std::vector<IObject*> arrived;
  // Subscribed before FromJSON, because the guests are announced during that call and a later
  // listener would miss them.
  counter->OnCharacterAttached.Add([&](IObject* guest) { arrived.push_back(guest); });
  // Both guests share x and y and differ only in depth, so a depth chosen anew would show at once.
  const json record = {{"children",
                        {{{"guid", "hub-prop"}, {"pos_x", "0.3026193"}, {"pos_y", "1.5"}, {"pos_z", "0.0731"}},
                         {{"guid", "hub-cheese"}, {"pos_x", "0.3026193"}, {"pos_y", "1.5"}, {"pos_z", "-0.0042"}}}}};
  counter->FromJSON(record);
  // Checked before any step has run: the guests must have arrived by the time FromJSON returns.
  ASSERT_EQ(arrived.size(), 2u);
  EXPECT_EQ(arrived[0]->Position(), (engine::Vec3{0.3026193f, 1.5f, 0.0731f}));
  EXPECT_EQ(arrived[1]->Position(), (engine::Vec3{0.3026193f, 1.5f, -0.0042f}));
  // Leaves time for a late movement or a second announcement to show up in the checks below.
  Step(60);
  const json again = counter->ToJSON(nullptr);
  EXPECT_EQ(again["children"][0]["pos_z"], "0.0731");
  EXPECT_EQ(again["children"][1]["pos_z"], "-0.0042");
  EXPECT_EQ(arrived.size(), 2u) << "each guest is announced once";
}

// A group with the CHILDREN_SERIALIZER id gets no record of its own; what stands under it is
// written directly into "items".
TEST_F(SceneFileTest, AChildrenSerializerGroupIsWrittenAsItsChildren) {
  MakeHub();
  Load(room);
  HubProbe* group = AddProbe("Group", {0, 0, 0});
  group->probeId = Core::ID::CHILDREN_SERIALIZER;
  group->SetISystem(hub);
  IOSimple* inner = Spawn<IOSimple>("hub-prop", {1, 1, 0});
  // Placed under the group through the transform alone, so the save has to find it by walking the
  // scene tree.
  inner->transform().SetParent(&group->transform());
  Unload();
  json file = ReadFile("HubRoom.json");
  ASSERT_EQ(file["items"].size(), 1u);
  EXPECT_EQ(file["items"][0]["guid"], "hub-prop");
}

// The nearer prop (z 1) comes before the farther cheese (z 5) in the file. Settling starts with
// the farthest, but that must not change the sibling order, which follows the file. The records
// also mix numbers and strings for positions, and both are read.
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

// Leaves the room while a finger still holds a prop outside its bounds. The prop has to be let go
// and brought back before the file is written, or the file would keep the position and depth of
// the drag.
TEST_F(SceneFileTest, AnObjectStillHeldWhenTheSceneIsLeftIsDroppedAndSavedWhereItLands) {
  MakeHub();
  engine::SceneObject* groundObject = world().CreateObject("Ground", &hub->Owner());
  groundObject->transform().SetPosition({0, -8, 10});
  groundObject->AddComponent<engine::BoxCollider2D>();
  auto* ground = groundObject->AddComponent<Core::Entities::IEMainGround>();
  // The ground is centred on x 0, so a width of 60 puts the room's edges at -30 and 30.
  ground->width = 60;
  ground->height = 4;
  ground->depth = 4;
  // Set by hand because the ground was created in code; it is in place before the room is loaded.
  hub->mainGround = ground;
  Load(room);
  IOSimple* prop = Spawn<IOSimple>("hub-prop", {0, 0, 0});
  // A finger takes the prop at the screen's centre and carries it past the room's right edge (x 30).
  Press(0, {960, 540});
  Step();
  ASSERT_TRUE(prop->IsSelected());
  // The finger moves 40 * 108 = 4320 pixels to the right, and the steps after it let the prop
  // follow.
  Move(0, {960 + 40 * 108, 540});
  Step(60);
  // Makes sure that the prop really is outside the room, since otherwise the checks after Unload
  // would prove nothing.
  ASSERT_GT(prop->Position().x, 31);

  Unload();

  EXPECT_FALSE(prop->IsSelected());
  // The touch ends with the scene, although the finger was never lifted.
  EXPECT_EQ(hub->iInputSystem()->noOFTouches(), 0);
  json file = ReadFile("HubRoom.json");
  ASSERT_EQ(file["items"].size(), 1u);
  const json& record = file["items"][0];
  // The main ground brought it back inside the room at the depth of where it stands.
  EXPECT_FLOAT_EQ(std::stof(record["pos_x"].get<std::string>()), 29.5f);
  const float z = std::stof(record["pos_z"].get<std::string>());
  // A dragged object is drawn at a depth of its own. The saved depth must instead be the one the
  // ground gives for the prop's bottom edge.
  EXPECT_NE(z, Core::Systems::InteractiveSystem::DRAG_Z_ORDER);
  EXPECT_NEAR(z, ground->GetZOrder(prop->Bottom()), 1e-4);
}

// The description has a scene id but no play mode, so leaving the room must not create a file.
TEST_F(SceneFileTest, WithoutAModeNothingIsSaved) {
  MakeHub();
  Load({{"sceneId", "HubRoom"}});
  Spawn<IOSimple>("hub-prop", {0, 0, 0});
  Unload();
  EXPECT_FALSE(StorageManager::IsFileExist("HubRoom.json"));
  // Shows that the unloading did run, so the file is not absent merely because nothing happened.
  EXPECT_TRUE(LogHas("Scene OnSceneUnload"));
}

// One record with a GUID that no template has must not stop the load: it is logged and passed
// over, and the record after it is still built.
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
  // An id of blanks counts as empty. The scene is otherwise set to be saved, so the refusal comes
  // from the id alone.
  MakeHub();
  Load({{"playMode", true}, {"sceneId", "   "}});
  Spawn<IOSimple>("hub-prop", {0, 0, 0});
  Unload();
  // The name that would result from adding the extension to an empty id.
  EXPECT_FALSE(StorageManager::IsFileExist(".json"));
  EXPECT_TRUE(LogHas("Scene file not written: the scene has no scene id"));
}

// Follows a broken file through loading and the next save. The room opens empty, and the old text
// is copied aside because leaving the room will overwrite the file.
TEST_F(SceneFileTest, AFileThatIsNoJsonReadsAsTheDefaultAndIsKept) {
  const std::string broken = R"({"items":[{"guid":"hub-prop", oops)";
  StorageManager::Write("HubRoom.json", broken);
  MakeHub();
  Load(room);
  EXPECT_TRUE(ObjectsNamed("HubProp").empty());
  EXPECT_TRUE(LogHas("Scene file HubRoom.json: it is not valid JSON"));
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), broken);
  Spawn<IOSimple>("hub-cheese", {0, 0, 0});
  // This save replaces HubRoom.json with valid JSON holding the new cheese, while the copy must
  // keep the broken text unchanged.
  Unload();
  EXPECT_EQ(ReadFile("HubRoom.json")["items"].size(), 1u);
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), broken);
}

// A file cut off part-way (a write that never finished, a copy that stopped) opens with the whole
// records before the cut; the one the cut went through is left out.
TEST_F(SceneFileTest, AFileCutInHalfKeepsItsWholeRecords) {
  // nlohmann::json writes keys sorted by name, so "cameraPosition" stands before "items" and
  // "guid" comes first in each record.
  const std::string whole = json{{"items",
                                  {{{"guid", "hub-prop"}, {"pos_x", "1"}, {"pos_y", "0"}, {"pos_z", "0"}},
                                   {{"guid", "hub-cheese"}, {"pos_x", "2"}, {"pos_y", "0"}, {"pos_z", "0"}},
                                   {{"guid", "hub-tomato"}, {"pos_x", "3"}, {"pos_y", "0"}, {"pos_z", "0"}}}},
                                 {"cameraPosition", 0}}
                                .dump();
  // Cuts four characters into the third GUID, right after "hub-", so the text ends inside a string
  // with two complete records before it.
  const std::string cut = whole.substr(0, whole.find("hub-tomato") + 4);
  StorageManager::Write("HubRoom.json", cut);
  MakeHub();
  Load(room);
  EXPECT_EQ(ObjectsNamed("HubProp").size(), 1u);
  EXPECT_EQ(ObjectsNamed("HubCheese").size(), 1u);
  EXPECT_TRUE(ObjectsNamed("HubTomato").empty());
  EXPECT_TRUE(LogHas("the 2 whole records before the damage are read"));
  // The copy holds the damaged text as it was found, including the piece of the third record that
  // could not be read.
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), cut);
}

// Every unreadable file is kept: a second one does not replace the copy of the first, and the same
// file read twice is kept once.
TEST_F(SceneFileTest, EachUnreadableFileKeepsItsOwnCopy) {
  const std::string first = R"({"items":[{"guid":"hub-prop", oops)";
  const std::string second = R"({"items":[{"guid":"hub-cheese"} 7]})";
  // The first text comes twice in a row and must yield one copy; the second text differs and must
  // get another name.
  for (const std::string& text : {first, first, second}) {
    StorageManager::Write("HubRoom.json", text);
    MakeHub();
    Load({{"sceneId", "HubRoom"}});  // no mode: leaving writes nothing, so the damage stays
    Unload();
    world().DestroyNow(&hub->Owner());
  }
  // The first copy has no number and the next one ends in ".2". A ".3" would mean that the
  // repeated text had been stored again.
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable", ""), first);
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json.unreadable.2", ""), second);
  EXPECT_FALSE(StorageManager::IsFileExist("HubRoom.json.unreadable.3"));
  EXPECT_TRUE(LogHas("kept as HubRoom.json.unreadable.2"));
}

// The text is valid JSON, but 5, "x" and null are no records, hence the count of 3 in the log. The
// fourth entry is an object and loads: its unreadable x falls back to 0 while its y of 2 is kept.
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
  // A copy is kept although the text parses, because the next save would drop the three entries
  // that were left out.
  EXPECT_TRUE(StorageManager::IsFileExist("HubRoom.json.unreadable"));
}

// Lists what Parse returns for whole, misshapen and cut texts. A missing "items" is no problem and
// reads as an empty list, but one of the wrong type is reported. Reading stops at the first
// damage: with "oops" in the second of three records only the first is kept, although the third is
// whole.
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
    // Parse has to supply the array itself: looking up a missing key on a json object adds null,
    // which would fail here.
    ASSERT_TRUE(data["items"].is_array()) << c.text;
    EXPECT_EQ(data["items"].size(), c.items) << c.text;
    // The problem text stays empty exactly when nothing was lost, so it doubles as the success
    // flag.
    EXPECT_EQ(!problem.empty(), c.problem) << c.text;
  }
}

// A saved position reads from its text without quotes, whatever way the record spells it.
TEST(SceneFilePositionTest, ReadsEachSpellingOfAValue) {
  // The warning shows the value's JSON text with the quotes removed but its escapes kept. A string
  // holding "4" in quotes of its own is therefore logged as \4\, and a line break as the two
  // characters \n. A record that is an array is treated like one without the key.
  struct Case {
    json record;
    float value;
    const char* logged;  // the warning's text, or "" for none
  } cases[] = {
      {{{"pos_x", "1.5"}}, 1.5f, ""},
      {{{"pos_x", "-0.25"}}, -0.25f, ""},
      {{{"pos_x", 2.75}}, 2.75f, ""},
      {{{"pos_x", 3}}, 3, ""},
      {{{"pos_x", "\"4\""}}, 0, "Warning: Scene record \"pos_x\" is not a number (\\4\\); 0 is used"},
      {{{"pos_x", "5\n"}}, 0, "Warning: Scene record \"pos_x\" is not a number (5\\n); 0 is used"},
      {{{"pos_x", "caf\xc3\xa9"}}, 0, "Warning: Scene record \"pos_x\" is not a number (caf\xc3\xa9); 0 is used"},
      {{{"pos_x", "abc"}}, 0, "Warning: Scene record \"pos_x\" is not a number (abc); 0 is used"},
      {{{"pos_x", "1e99"}}, 0, "Warning: Scene record \"pos_x\" is beyond the float range (1e99); 0 is used"},
      {{{"pos_x", true}}, 0, "Warning: Scene record \"pos_x\" is not a number (true); 0 is used"},
      {{{"pos_y", "1"}}, 0, "Warning: Scene record has no \"pos_x\"; 0 is used"},
      {json::array({1, 2}), 0, "Warning: Scene record has no \"pos_x\"; 0 is used"},
  };
  for (const Case& c : cases) {
    // A fresh log for each case, so the number of lines counts the warnings of this one call.
    engine::Log log;
    EXPECT_FLOAT_EQ(Core::Systems::SceneFile::ReadPosition(c.record, "pos_x", log), c.value) << c.record.dump();
    // An empty expected text means the value was read and must not cause a warning; otherwise
    // exactly one line is expected, compared in full.
    if (*c.logged) {
      ASSERT_EQ(log.Lines().size(), 1u) << c.record.dump();
      EXPECT_EQ(log.Lines()[0], c.logged);
    } else {
      EXPECT_TRUE(log.Lines().empty()) << c.record.dump();
    }
  }
}

}  // namespace
