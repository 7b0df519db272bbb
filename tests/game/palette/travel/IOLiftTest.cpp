/*
 * Tests a lift that carries characters, a bed and wheelchairs from one scene to another. The
 * departure tests open the doors, hand objects to the lift and press a floor, then look at the
 * shell's history and at the tabs: riders move from the "Floor1" tab to the "Portal" tab, while
 * bed and wheelchair GUIDs go into portalObj. The arrival tests run the other way, filling the
 * "Portal" tab first and letting ApplyPlacement seat the travellers. Doors and rides take time, so
 * Step has to run before their results show.
 */
#include <gtest/gtest.h>

#include <vector>

#include <nlohmann/json.hpp>

#include "TravelFixture.h"
#include "game/bases/care/IOWheelChair.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/town/IOHospitalBed.h"
#include "game/core/entities/IEBed.h"
#include "game/objects/care/IOLiftButton.h"
#include "game/palette/travel/IOLift.h"

namespace travel_test {
namespace {

using Core::Entities::IOHospitalBed;
using Core::Entities::IOLiftButton;
using Core::Entities::IOWheelChair;
using Core::Systems::Palette::PaletteObject;
using Core::Systems::TelePort::IOLift;
using nlohmann::json;

class IOLiftTest : public TravelTest {
 protected:
  void SetUp() override {
    TravelTest::SetUp();
    lift = MakeTravelObject<IOLift>("Lift");
    lift->islanName = IslandNames::Home;
    lift->standPoint = {0, -2, -0.3f};
    lift->chairLeft = {-0.7f, -2.3f, -0.2f};
    lift->chairRight = {0.7f, -2.3f, -0.2f};
    // Binding comes last, when the lift already has its world, its stand point and its wheelchair
    // places.
    Bind(lift);
  }
  // Copies the asset with this GUID into the hub and binds the copy, so two calls with one GUID
  // give two separate objects. Returns null when the asset cannot be loaded.
  template <class T>
  T* Spawn(const char* guid) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    T* made = world().Instantiate(templ->Owner(), &hub->Owner(), {0, -1.5f, -1}, engine::Quat::Identity())
                  ->template GetComponent<T>();
    made->SetISystem(hub);
    return made;
  }
  // Runs a floor button of the lift for the scene and the second the doors take to close.
  void PressFloor(const std::string& scene) {
    lift->OnButtonTap(scene);
    // Seventy steps are enough to pass the delay of one second; after 30 a ride has not begun, as
    // the floor button test shows.
    Step(70);
  }

  IOLift* lift = nullptr;
};

TEST_F(IOLiftTest, OpenDoorsTakeFiveRidersABedAndTwoWheelchairs) {
  PaletteObject* early = MakeRider("early");
  EXPECT_FALSE(lift->OnHandleInteractee(early)) << "closed doors take nobody";
  EXPECT_TRUE(lift->OnTap({}, 0));
  EXPECT_FALSE(lift->OnTap({}, 0)) << "a tap on open doors is not taken";
  for (int i = 0; i < 5; ++i) {
    PaletteObject* rider = MakeRider("rider" + std::to_string(i), 0.5f * static_cast<float>(i));
    ASSERT_TRUE(lift->OnHandleInteractee(rider)) << i;
    EXPECT_EQ(rider->Parent(), lift);
  }
  EXPECT_FALSE(lift->OnHandleInteractee(MakeRider("sixth"))) << "a sixth rider is refused";
  // The bed and the wheelchairs have places of their own, so a lift that refuses a sixth rider
  // still takes one bed and two wheelchairs.
  EXPECT_TRUE(lift->OnHandleInteractee(Spawn<IOHospitalBed>("travel-bed")));
  EXPECT_FALSE(lift->OnHandleInteractee(Spawn<IOHospitalBed>("travel-bed"))) << "one bed";
  EXPECT_TRUE(lift->OnHandleInteractee(Spawn<IOWheelChair>("travel-chair")));
  EXPECT_TRUE(lift->OnHandleInteractee(Spawn<IOWheelChair>("travel-chair")));
  IOWheelChair* third = Spawn<IOWheelChair>("travel-chair");
  EXPECT_FALSE(lift->OnHandleInteractee(third));
  EXPECT_EQ(third->Parent(), nullptr) << "a refused wheelchair is not left inside the lift";
  // Only accepted objects are noted: neither the refused bed nor the third wheelchair leaves a key
  // or replaces one.
  EXPECT_EQ(Tab("Portal")->portalObj,
            json::parse(R"({"BedGuid": "travel-bed", "ChairLGuid": "travel-chair", "ChairRGuid": "travel-chair"})"));
  Step(120);
  EXPECT_NEAR(lift->chairL->LocalPosition().x, -0.7f, 1e-3) << "the left wheelchair slides to its place";
}

TEST_F(IOLiftTest, RefusesWhatLiesBelowItsBottomAndWhatIsNoRider) {
  lift->OnTap({}, 0);
  PaletteObject* low = MakeRider("low");
  // The rider is 2 high around its centre, so at y -3.5 its bottom lies at -3.5 - 1 = -4.5.
  low->SetPosition({0, -3.5f, -1});
  EXPECT_FALSE(lift->OnHandleInteractee(low)) << "bottom -4.5 below the lift's -4";
  EXPECT_FALSE(lift->OnHandleInteractee(MakeRider("prop", 0, Core::ID::SIMPLE)));
  PaletteObject* pet = MakeRider("pet", 0, Core::ID::FOUR_LEGGED);
  EXPECT_TRUE(lift->OnHandleInteractee(pet));
  Step(120);
  EXPECT_NEAR(pet->LocalPosition().y, -2, 1e-3) << "riders stand at the stand point";
}

TEST_F(IOLiftTest, AFloorButtonOpensClosedDoorsThenRidesThereWithItsRiders) {
  auto* button = AddEntity<IOLiftButton>("Up", {-3, 0, 0});
  button->iOLift = lift;
  button->sceneName = "Floor2";
  Bind(button);
  PaletteObject* rider = MakeRider("kid");
  // The rider is entered by hand so that the later check for an empty list proves a removal.
  hub->gameplay.paletteObjects.emplace_back(rider);
  EXPECT_TRUE(button->OnTap({}, 0));
  EXPECT_TRUE(lift->IsOpen()) << "the first press opens the doors";
  // The rider has to board between the two presses: before the first the doors are closed, and
  // after the second the ride is under way.
  ASSERT_TRUE(lift->OnHandleInteractee(rider));
  EXPECT_TRUE(button->OnTap({}, 0));
  Step(30);
  EXPECT_FALSE(lift->teleporting) << "the ride starts a second later";
  Step(40);
  EXPECT_TRUE(lift->teleporting);
  auto [scene, config] = shell->historyS().Peek();
  EXPECT_EQ(scene, "Floor2");
  ASSERT_NE(config, nullptr);
  EXPECT_EQ((*config)["sceneId"], "Floor2");
  EXPECT_EQ((*config)["worldName"], "Home");
  EXPECT_EQ((*config)["playMode"], true);
  EXPECT_TRUE(Tab("Portal")->characters.contains("kid"));
  EXPECT_FALSE(Tab("Floor1")->characters.contains("kid"));
  EXPECT_TRUE(hub->gameplay.paletteObjects.empty()) << "the rider left the scene's characters";
  // Counted after the ride has put its own entry on the history, so one more entry from the
  // ignored button would show.
  int before = shell->historyS().Count();
  PressFloor("Floor1");
  EXPECT_EQ(shell->historyS().Count(), before) << "a travelling lift ignores buttons";
}

TEST_F(IOLiftTest, AFloorItsWorldLacksIsLoggedAndTheLiftStaysUsable) {
  lift->OnTap({}, 0);
  PressFloor("Nowhere");
  EXPECT_TRUE(LogHas("its world lists no scene \"Nowhere\""));
  EXPECT_FALSE(lift->teleporting);
  // Closed doors take nobody, so an accepted rider also shows that the doors are open after the
  // failed ride.
  EXPECT_TRUE(lift->OnHandleInteractee(MakeRider("kid"))) << "it still takes riders";
  PressFloor("Floor2");
  EXPECT_TRUE(lift->teleporting);
  EXPECT_EQ(shell->historyS().Peek().first, "Floor2");
}

TEST_F(IOLiftTest, AnUnsetWorldWithoutTheDefaultCatalogueEntryIsLogged) {
  // With no world set, the lift turns to catalogue entry 9, which the fixture's short catalogue
  // does not have.
  lift->islanName = IslandNames::None;
  lift->OnTap({}, 0);
  PressFloor("Floor2");
  EXPECT_TRUE(LogHas("the scene catalogue has no entry 9"));
  EXPECT_FALSE(lift->teleporting);
  lift->OpenRandomScene();
  EXPECT_NE(shell->historyS().Peek().first, "Floor2");
}

TEST_F(IOLiftTest, ArrivingRidersSitLieOrStandAsTheyLeftAndTheDoorsOpen) {
  // A JSON object keeps its keys sorted, so the riders come as sitter, sitter2, sleeper, stander.
  // That order decides which of the two sitters gets the only seat.
  PutInPortalTab(json::parse(R"({"sitter": {"CharacterState": {"name": "Sit"}},
                                 "sitter2": {"CharacterState": {"name": "Sit"}},
                                 "sleeper": {"CharacterState": {"name": "Sleep"}},
                                 "stander": {"CharacterState": {"name": "Stand"}}})"),
                 json::parse(R"({"BedGuid": "travel-bed", "ChairLGuid": "travel-chair", "ChairRGuid": "nobody-knows"})"));
  // Added after PutInPortalTab and therefore missing from the character cache: five travellers are
  // listed, but only four can be placed.
  Tab("Portal")->characters["ghost"] = json::object();
  auto placed = Core::Systems::Palette::ISystemTab::GetSystemTab(hub)->ApplyPlacement(&database);
  EXPECT_EQ(placed.size(), 4u);
  EXPECT_TRUE(LogHas("ghost Not found"));
  EXPECT_TRUE(LogHas("nobody-knows Not found \n JSON : "));
  ASSERT_NE(lift->chairL.Get(), nullptr);
  EXPECT_EQ(lift->chairR.Get(), nullptr);
  ASSERT_NE(lift->ioBed.Get(), nullptr);
  // Finds a placed character by its GUID; null when nobody with that GUID was placed.
  auto named = [&](const char* guid) -> PaletteObject* {
    for (PaletteObject* p : placed)
      if (p->TemplateGuid() == guid) return p;
    return nullptr;
  };
  EXPECT_EQ(lift->chairL->chair->child.Get(), named("sitter")) << "the first sitter takes the free left seat";
  EXPECT_EQ(named("sitter2")->Parent(), lift) << "no free seat: it stands";
  EXPECT_EQ(lift->ioBed->bed->GetCharacter(), named("sleeper"));
  EXPECT_EQ(named("stander")->Parent(), lift);
  // ApplyPlacement seats everybody before it returns, while the doors are still shut; they open
  // only as steps pass.
  EXPECT_FALSE(lift->IsOpen());
  Step(70);
  EXPECT_TRUE(lift->IsOpen()) << "the doors open after the seating";
  EXPECT_TRUE(Tab("Portal")->characters.contains("ghost")) << "an unknown traveller is not lost";
  // Out of the lift a rider joins the scene; the doors stay open while a bed is aboard.
  named("stander")->SetParent(nullptr);
  named("sitter2")->SetParent(nullptr);
  EXPECT_TRUE(Tab("Floor1")->characters.contains("stander"));
  EXPECT_FALSE(Tab("Portal")->characters.contains("stander"));
  EXPECT_TRUE(lift->IsOpen());
  // The wheelchair leaves with its sitter, who joins the scene too.
  lift->chairL->SetParent(nullptr);
  EXPECT_TRUE(Tab("Floor1")->characters.contains("sitter"));
  // The key ChairRGuid is gone too: unlike the unknown traveller, a wheelchair that was not found
  // does not keep its entry.
  EXPECT_EQ(Tab("Portal")->portalObj, json::parse(R"({"BedGuid": "travel-bed"})"));
}

TEST_F(IOLiftTest, TheLastArrivedRiderLeavingAnEmptyLiftClosesIt) {
  // With no bed or wheelchair aboard, the riders alone hold the doors open: the first one leaving
  // changes nothing, the second closes them.
  PutInPortalTab(json::parse(R"({"a": {}, "b": {}})"));
  auto placed = Core::Systems::Palette::ISystemTab::GetSystemTab(hub)->ApplyPlacement(&database);
  ASSERT_EQ(placed.size(), 2u);
  Step(70);
  ASSERT_TRUE(lift->IsOpen());
  placed[0]->SetParent(nullptr);
  EXPECT_TRUE(lift->IsOpen());
  placed[1]->SetParent(nullptr);
  EXPECT_FALSE(lift->IsOpen());
  EXPECT_TRUE(Tab("Portal")->characters.empty());
  EXPECT_EQ(Tab("Floor1")->characters.size(), 2u);
}

}  // namespace
}  // namespace travel_test
