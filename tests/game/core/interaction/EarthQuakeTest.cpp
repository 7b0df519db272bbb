/*
 * Checks that a camera shake zooms in, blocks input and then undoes both, however it ends: by
 * time, in one long frame, at once when short, or because the hub goes inactive. The fixture
 * records the camera's position after one frame, and later checks compare against it.
 */
#include <gtest/gtest.h>

#include "support/HubWorld.h"
#include "engine/input/PointerEvent.h"

namespace {

class EarthQuakeTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    Step();
    start = camera->transform().Position();
  }
  engine::Vec3 start;
};

TEST_F(EarthQuakeTest, TheShakeEndsAndPutsTheCameraBack) {
  hub->EarthQuake(1, 0.5f);
  EXPECT_TRUE(hub->ignoreCamControlAndPopinterEvents);
  // The zoom takes the size from 5 to 4.25.
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5 * 0.85f);
  Step(10);
  engine::Vec3 off = camera->transform().Position() - start;
  // Compares squared lengths: a strength of 0.5 allows an offset of at most 0.5, or 0.25 squared.
  EXPECT_LE(off.x * off.x + off.y * off.y + off.z * off.z, 0.25f + 1e-5f);
  Step(60);
  EXPECT_FALSE(hub->IsShaking());
  EXPECT_FALSE(hub->ignoreCamControlAndPopinterEvents);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
  EXPECT_EQ(camera->transform().Position(), start);
}

TEST_F(EarthQuakeTest, ALongFrameDoesNotLeaveInputBlocked) {
  hub->EarthQuake(1, 1);
  world().Step(3.0);  // one frame far longer than the shake
  Step();
  EXPECT_FALSE(hub->IsShaking());
  EXPECT_FALSE(hub->ignoreCamControlAndPopinterEvents);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
}

TEST_F(EarthQuakeTest, AShortShakeZoomsAndRestoresAtOnce) {
  hub->EarthQuake(0.25f, 1);
  // No frame is stepped, so the whole shake must be over when the call returns.
  EXPECT_FALSE(hub->IsShaking());
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
  EXPECT_EQ(camera->transform().Position(), start);
}

TEST_F(EarthQuakeTest, ASecondShakeIsIgnoredAndPointerEventsAreDropped) {
  hub->EarthQuake(1, 0.3f);
  hub->EarthQuake(5, 1);
  // A second zoom on top of the first would give about 3.61 instead of 4.25.
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5 * 0.85f);
  engine::PointerEvent press;
  press.pointerId = 0;
  press.position = {960, 540};
  hub->OnPointerDown(press);
  EXPECT_EQ(hub->SelectedIObject(), nullptr);
  Step(60);
  EXPECT_FALSE(hub->IsShaking());
  hub->OnPointerDown(press);
  EXPECT_EQ(hub->SelectedIObject(), hub->ScrollingListner());
  hub->OnPointerUp(press);
  EXPECT_EQ(hub->SelectedIObject(), nullptr);
}

TEST_F(EarthQuakeTest, AHubGoingInactiveMidShakeRestoresTheCamera) {
  hub->EarthQuake(2, 1);
  Step(3);
  // The checks follow without a step, so the restoring must happen during deactivation itself.
  hub->Owner().SetActive(false);
  EXPECT_FALSE(hub->ignoreCamControlAndPopinterEvents);
  EXPECT_FLOAT_EQ(camera->OrthographicSize(), 5);
}

TEST_F(EarthQuakeTest, TheCameraIsNotDrivenDuringAShake) {
  // With strength 0 the shake adds no offset, so any sideways movement would come from the camera
  // following targetPosition.
  hub->EarthQuake(1, 0);
  hub->ScrollingListner()->targetPosition.x = 4;
  Step(5);
  EXPECT_NEAR(camera->transform().Position().x, start.x, 1e-5);
}

}  // namespace
