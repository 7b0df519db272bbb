/*
 * Plays the shipped street script, leaves the street, compares its saved JSON with the ambulance
 * seen in play, then restarts and checks what was rebuilt. Whether a patient lies on the bed is
 * read from the live world and becomes the expected value for both the record and the rebuilt
 * ambulance, so the test holds with or without one.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include <nlohmann/json.hpp>

#include "ShippedPack.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/bases/town/IOHospitalBed.h"
#include "game/core/entities/IEBed.h"
#include "game/objects/town/Ambulance_PCGF.h"

namespace {

using Core::Entities::Ambulance_PCGF;
using shipped_pack::Text;

// The hospital street played through the real device on the shipped pack, on a data folder of its
// own that a restart keeps.
class HospitalStreetRoadTest : public shipped_pack::RoadTest {
 protected:
  HospitalStreetRoadTest() : RoadTest("tovik-street") {}
  nlohmann::json SavedStreet() {
    return nlohmann::json::parse(Text(world->Files().DataRoot() / "Storage" / "Clinic_HospitalStreet.json"));
  }
};

TEST_F(HospitalStreetRoadTest, TheStretcherAndItsPatientComeBackInTheAmbulanceAfterARestart) {
  ASSERT_NO_FATAL_FAILURE(Play(Text(std::filesystem::path(TOVIK_CONTENT) / "plays" / "clinic-street.play")));
  auto* ambulance = shipped_pack::Find<Ambulance_PCGF>(*world, "AmbulanceRight");
  ASSERT_NE(ambulance, nullptr);
  ASSERT_NE(ambulance->bed.Get(), nullptr);
  ASSERT_NE(ambulance->frontDoor.Get(), nullptr);
  // Kept as a plain bool because the street, and the ambulance with it, is left on the next step.
  // An ambulance without an ieBed counts as having no patient.
  const bool patient = ambulance->ieBed && ambulance->ieBed->IsCharacterPresent();

  ASSERT_NO_FATAL_FAILURE(Play("back\nexpect scene Clinic Selection Scene\n"));
  const nlohmann::json saved = SavedStreet();
  const nlohmann::json* record = shipped_pack::RoomItem(saved, "AmbulanceRight");
  ASSERT_NE(record, nullptr);
  // A fatal check, since the lines below index the first child.
  ASSERT_EQ((*record)["children"].size(), 1u);
  EXPECT_EQ((*record)["children"][0]["guid"], "street-stretcher");
  // Works both ways: a patient missing from the record fails, and so does a charGuid saved for an
  // empty bed.
  EXPECT_EQ((*record)["children"][0].contains("charGuid"), patient);
  EXPECT_EQ(shipped_pack::CountGuid(saved, "street-stretcher"), 1) << "saved once, inside the ambulance";

  Restart();
  // The five seconds of play give the ambulance time to move, so a drive started by mistake would
  // show in the checks below.
  ASSERT_NO_FATAL_FAILURE(Play("expect scene HomeScreen01\nopen scene Clinic_HospitalStreet\n"
                               "expect scene Clinic_HospitalStreet\nwait 5s\n"
                               "expect object Stretcher on AmbulanceRight\n"));
  auto* back = shipped_pack::Find<Ambulance_PCGF>(*world, "AmbulanceRight");
  ASSERT_NE(back, nullptr);
  EXPECT_EQ(back->frontDoor->currentState, 1) << "parked again with its door open, not driven off";
  EXPECT_FALSE(back->isGoing);
  if (patient) EXPECT_TRUE(back->ieBed && back->ieBed->IsCharacterPresent()) << "the patient lies on it again";
}

}  // namespace
