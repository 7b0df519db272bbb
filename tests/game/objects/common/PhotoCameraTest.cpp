/*
 * Takes shots with cameras in a hub scene and checks the PNG files written, the photos printed,
 * the count of photos left and where an open camera may stand. A shot starts with a tap that opens
 * the viewfinder, goes on with the shutter button and runs as a routine that has to be stepped to
 * its end. The file name ties the results together: a photo carries it in photoUrl, and the tests
 * use it to find the photo, read its bytes and get its number. Scene-wide click and dump events
 * keep the counts of the cameras in step.
 */
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/SceneObject.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractionStatics.h"
#include "game/core/storage/StorageManager.h"
#include "game/objects/common/IOCamera.h"
#include "game/objects/common/IODelete.h"
#include "game/objects/common/IOPhoto.h"
#include "support/HubWorld.h"

namespace {

using Core::IOCamera;
using Core::Entities::IOPhoto;
using Core::Systems::InteractionStatics;

// Width and height differ, so a picture with its axes swapped would not pass the size checks.
constexpr int kShotWidth = 64, kShotHeight = 48;
const engine::Color kBackdrop{0.2f, 0.6f, 1, 1};

// A hub of the scene "Studio" with a ground, a blue backdrop in view and cameras made as the camera
// template is: a shutter, counter and screen under "Canvas", a viewfinder with its own camera
// drawing into a 64 x 48 texture, a flash, and a photo template.
class PhotoCameraTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    hub->sceneId = "Studio";
    AddMainGround({0, -3, 0}, hub_test::GroundSize{24, 4, 4});
    engine::SceneObject* backdrop = world().CreateObject("Backdrop", &hub->Owner());
    backdrop->transform().SetPosition({0, 0, 20});
    backdrop->transform().SetLocalScale({60, 20, 1});
    backdrop->AddComponent<engine::SpriteRenderer>()->SetSprite(engine::Sprite::CreateSolid(world(), kBackdrop, 10, 10, 10));

    // The template is owned by the fixture and not placed under the hub, so Photos, which searches
    // the hub, does not list it as a printed photo.
    photoTemplate = std::make_unique<engine::SceneObject>(world(), "Photo");
    photoTemplate->MarkTemplate();
    photoTemplate->AddComponent<engine::SpriteRenderer>();
    photoTemplate->AddComponent<engine::BoxCollider2D>()->SetSize({0.4f, 0.3f});
    photoTemplate->AddComponent<IOPhoto>()->templateGuid = "studio-photo";
  }

  void TearDown() override {
    photoTemplate.reset();  // before its world
    HubTest::TearDown();
  }

  // Focus and photo are handed to the camera, but the button, counter text and quad are not. The
  // tests read photoNumberText all the same, so the camera has to fill it from its own children,
  // and their names and places under the body matter.
  IOCamera* MakeCamera(engine::Vec3 at, const char* name = "Camera") {
    auto* camera = AddEntity<IOCamera>(name, at);
    engine::SceneObject& body = camera->Owner();
    engine::SceneObject* canvas = world().CreateObject("Canvas", &body);
    shutters[camera] = world().CreateObject("Shutter", canvas)->AddComponent<engine::Button>();
    world().CreateObject("Count", canvas)->AddComponent<engine::Text>();
    world().CreateObject("quad", canvas)->transform().SetLocalPosition({0, 0, -1});
    engine::SceneObject* focus = world().CreateObject("Focus", &body);
    focus->AddComponent<engine::BoxCollider2D>()->SetSize({4, 3});
    auto* view = focus->AddComponent<engine::Camera>();
    // The orthographic size is half the view's height, so the view is 3 high and, at 64 x 48, 3 *
    // 64 / 48 = 4 wide, the same as the 4 x 3 box around it.
    view->SetOrthographicSize(1.5f);
    view->SetTargetTexture(engine::RenderTexture::Create(world(), kShotWidth, kShotHeight));
    world().CreateObject("Flash", &body)->AddComponent<engine::ParticleSystem>();
    camera->focus = focus;
    camera->photo = photoTemplate->GetComponent<IOPhoto>();
    camera->photoRestPoint = {0, -1, 0};
    camera->SetISystem(hub);
    Step();
    return camera;
  }

  // Opens the viewfinder when closed, presses the shutter and waits until the photo has slid out.
  void Shoot(IOCamera* camera) {
    if (!camera->IsOpen()) camera->OnTap({0, 0}, 0);
    shutters[camera]->onClick.Invoke();
    // The bound of 400 steps keeps a routine that does not end from hanging the run. The assertion
    // after it leaves only this helper, not the test that called it, though the test is still
    // marked as failed.
    for (int i = 0; i < 400 && camera->screenshotRoutine; ++i) Step();
    ASSERT_FALSE(camera->screenshotRoutine) << "the shot did not end";
  }

  std::vector<IOPhoto*> Photos() { return hub->Owner().GetComponentsInChildren<IOPhoto>(); }
  // Looks at the photos in the scene, not at the stored files, so the result is null for a number
  // whose photo is gone even if its file can still be read.
  IOPhoto* PhotoOf(int number) {
    for (IOPhoto* p : Photos())
      if (p->photoUrl == IOCamera::PhotoFileName("Studio", number)) return p;
    return nullptr;
  }
  std::optional<std::vector<uint8_t>> FileBytes(int number) {
    return StorageManager::ReadBytesNow(IOCamera::PhotoFileName("Studio", number));
  }

  std::unique_ptr<engine::SceneObject> photoTemplate;
  std::map<IOCamera*, engine::Button*> shutters;
};

// The number follows the scene id directly, with no separator or padding; the digit lookup in the
// numbering test depends on this.
TEST_F(PhotoCameraTest, APhotoFileIsNamedBySceneNumberAndSuffix) {
  EXPECT_EQ(IOCamera::PhotoFileName("Home_PhotoStudio", 7), "Home_PhotoStudio7SavedScreen.png");
  EXPECT_EQ(IOCamera::PhotoFileName("s", 0), "s0SavedScreen.png");
}

// Shots (S) and throw-aways (D<n>, the photo of number n): each shot writes the number listed, and
// never the file of a photo still in the scene, whose picture stays as it was.
TEST_F(PhotoCameraTest, PhotoNumbersFollowTheCounterAndNeverReuseANumberOfAPhotoPresent) {
  struct Case {
    const char* name;
    std::vector<std::string> steps;
    std::vector<int> numbers;  // the number of each shot in order
    int counter;               // photos left at the end
  };
  // A shot lowers the counter and takes the new value as its number unless a photo present has it.
  // In the third case three shots leave the counter at 7, D9 raises it to 8 and the next shot
  // lowers it to 7 again; photo 7 is still there, so the free 9 is used. In the fourth, D5 raises
  // 0 to 1, the shot goes back to 0, and 5 is the free number.
  const Case cases[] = {
      {"first shots count down from 9", {"S", "S", "S"}, {9, 8, 7}, 7},
      {"a throw-away frees a place", {"S", "S", "D8", "S"}, {9, 8, 8}, 8},
      {"the counter's number is kept by a photo", {"S", "S", "S", "D9", "S"}, {9, 8, 7, 9}, 7},
      {"the counter's number is kept, the last free one is taken",
       {"S", "S", "S", "S", "S", "S", "S", "S", "S", "S", "D5", "S"},
       {9, 8, 7, 6, 5, 4, 3, 2, 1, 0, 5},
       0},
      {"an eleventh press takes nothing", {"S", "S", "S", "S", "S", "S", "S", "S", "S", "S", "S"},
       {9, 8, 7, 6, 5, 4, 3, 2, 1, 0},
       0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    IOCamera* camera = MakeCamera({0, 0, -2});
    std::vector<int> written;
    for (const std::string& step : c.steps) {
      if (step == "S") {
        const size_t before = Photos().size();
        // Holds the file bytes of the photos present before the shot. Afterwards a name that is
        // not in it marks the new photo, and each file in it must read back unchanged.
        std::map<std::string, std::vector<uint8_t>> kept;
        for (IOPhoto* p : Photos()) kept[p->photoUrl] = *StorageManager::ReadBytesNow(p->photoUrl);
        Shoot(camera);
        // "Studio" fills indices 0 to 5, so index 6 is the number: '9' - '0' gives 9 for
        // "Studio9SavedScreen.png". This works because the numbers have a single digit, 0 to 9.
        for (IOPhoto* p : Photos())
          if (!kept.contains(p->photoUrl)) written.push_back(p->photoUrl[6] - '0');
        for (const auto& [file, bytes] : kept) EXPECT_EQ(*StorageManager::ReadBytesNow(file), bytes) << file;
        // Not an equality, because the eleventh press of the last case prints nothing.
        EXPECT_LE(Photos().size(), before + 1);
      } else {
        IOPhoto* thrown = PhotoOf(step[1] - '0');
        ASSERT_NE(thrown, nullptr) << step;
        EXPECT_TRUE(thrown->OnDump());
        Step();
      }
    }
    EXPECT_EQ(written, c.numbers);
    EXPECT_EQ(camera->photoCount, c.counter);
    EXPECT_EQ(camera->photoNumberText->text, std::to_string(c.counter));
    // With the photos and the camera gone, the next case begins with a new camera at 10 and no
    // photo holding a number.
    for (IOPhoto* p : Photos()) world().Destroy(&p->Owner());
    world().Destroy(&camera->Owner());
    Step();
  }
}

TEST_F(PhotoCameraTest, AShotWritesAFramedPngOfTheViewfinderAndPrintsAPhotoShowingIt) {
  IOCamera* camera = MakeCamera({0, 0, -2});
  Shoot(camera);
  auto bytes = FileBytes(9);
  ASSERT_TRUE(bytes);
  engine::DecodedImage image;
  std::string error;
  ASSERT_TRUE(engine::DecodeImage(*bytes, image, error)) << error;
  ASSERT_EQ(image.width, kShotWidth);
  ASSERT_EQ(image.height, kShotHeight);
  // Pixels are stored row by row, so (2, 1) is at 1 * 64 + 2 = 66. The top and bottom borders are
  // equally high, so the check holds whichever row comes first.
  auto at = [&](int x, int y) { return image.pixels[static_cast<size_t>(y) * kShotWidth + x]; };
  const engine::Color32 black{0, 0, 0, 255};
  for (int x = 0; x < kShotWidth; ++x)
    for (int y = 0; y < kShotHeight; ++y) {
      // The left border is 6 pixels wide and the other three are 5. This leaves x 6 to 58 and y 5
      // to 42 for the picture, 53 x 38 pixels.
      const bool frame = y < 5 || y >= kShotHeight - 5 || x < 6 || x >= kShotWidth - 5;
      if (frame) {
        ASSERT_EQ(at(x, y), black) << x << ", " << y;
      } else {
        // The backdrop is a single flat colour, so anything else drawn into the view, such as a
        // part of the camera itself, breaks the equality.
        ASSERT_EQ(at(x, y), engine::Color32::From(kBackdrop)) << x << ", " << y;
      }
    }

  ASSERT_EQ(Photos().size(), 1u);
  IOPhoto* printed = Photos().front();
  EXPECT_EQ(printed->photoUrl, "Studio9SavedScreen.png");
  ASSERT_TRUE(printed->HasPicture());
  const engine::Sprite* shown = printed->Renderer()->GetSprite();
  ASSERT_NE(shown, nullptr);
  // At 150 pixels per unit the 64 x 48 picture is about 0.43 x 0.32 units, close to the template's
  // 0.4 x 0.3 box.
  EXPECT_FLOAT_EQ(shown->PixelsPerUnit(), 150);
  EXPECT_EQ(shown->GetTexture()->Width(), kShotWidth);
  EXPECT_TRUE(LogHas("Image load success: True"));
  EXPECT_EQ(printed->id, Core::ID::SIMPLE);
  EXPECT_FALSE(printed->respawnable);
  EXPECT_TRUE(printed->onReleaseFilter.IsMatch(Core::ID::STICKYSURFACE));
}

TEST_F(PhotoCameraTest, TwoQuickPressesTakeOnePhotoAndEveryCameraCountsTheShot) {
  IOCamera* camera = MakeCamera({0, 0, -2});
  IOCamera* other = MakeCamera({6, 0, -2}, "Camera2");
  Step(2);
  camera->OnTap({0, 0}, 0);
  // No Step lies between the two presses, so the second one meets a shot still under way and must
  // not count: 10 goes to 9, not 8.
  shutters[camera]->onClick.Invoke();
  shutters[camera]->onClick.Invoke();
  EXPECT_EQ(camera->photoCount, 9);
  EXPECT_EQ(other->photoCount, 9) << "every camera of the scene counts the shot";
  for (int i = 0; i < 400 && camera->screenshotRoutine; ++i) Step();
  EXPECT_EQ(Photos().size(), 1u);
  // Dumping gives the place back to both cameras, although only one of them took the photo.
  Photos().front()->OnDump();
  Step();
  EXPECT_EQ(camera->photoCount, 10);
  EXPECT_EQ(other->photoCount, 10);
}

// A picture that does not decode is logged as such; the photo comes out blank and the shutter is
// free again.
TEST_F(PhotoCameraTest, APictureThatDoesNotDecodeGivesABlankPhotoAndFreesTheShutter) {
  IOCamera* camera = MakeCamera({0, 0, -2});
  const std::string file = IOCamera::PhotoFileName("Studio", 9);
  ASSERT_TRUE(StorageManager::Write(file, std::string_view("not a picture")));
  // Prints straight from a stored file, without a shutter press, so that the content of the file
  // can be chosen here.
  camera->GetPhoto(file);
  EXPECT_TRUE(LogHas("image load failed"));
  EXPECT_TRUE(LogHas("Image load success: False"));
  EXPECT_FALSE(LogHas("Image load success: True"));
  ASSERT_EQ(Photos().size(), 1u);
  EXPECT_FALSE(Photos().front()->HasPicture());
  // The routine has to end although the picture failed; the shot after it shows that the shutter
  // works again.
  for (int i = 0; i < 400 && camera->screenshotRoutine; ++i) Step();
  EXPECT_FALSE(camera->screenshotRoutine);
  Shoot(camera);
  EXPECT_EQ(Photos().size(), 2u) << "the next shot is taken";
}

TEST_F(PhotoCameraTest, APhotoRecordKeepsItsPictureAndBadPicturesLoadBlank) {
  IOCamera* camera = MakeCamera({0, 0, -2});
  Shoot(camera);
  IOPhoto* printed = Photos().front();
  const nlohmann::ordered_json record = printed->ToJSON(nullptr);
  EXPECT_EQ(record["spritePath"], "Studio9SavedScreen.png");
  EXPECT_EQ(record["guid"], "studio-photo");

  auto bytes = *FileBytes(9);
  // Half of the file still begins with a valid PNG signature, so it fails later in decoding than
  // plain text does.
  ASSERT_TRUE(StorageManager::Write("Truncated.png", std::span<const uint8_t>(bytes.data(), bytes.size() / 2)));
  ASSERT_TRUE(StorageManager::Write("Text.png", std::string_view("hello")));
  struct Case {
    const char* name;
    nlohmann::json spritePath;
    bool picture;
  };
  // A path that contains directories and a number in place of a string must both load as a blank
  // photo, without an exception out of FromJSON.
  const Case cases[] = {
      {"its own picture", "Studio9SavedScreen.png", true},
      {"a missing file", "Studio3SavedScreen.png", false},
      {"a truncated file", "Truncated.png", false},
      {"not a picture", "Text.png", false},
      {"a path out of the store", "../Storage/Studio9SavedScreen.png", false},
      {"not a name", 42, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* copy = world().Instantiate(*photoTemplate, &hub->Owner(), {2, 0, -2}, engine::Quat::Identity());
    auto* rebuilt = copy->GetComponent<IOPhoto>();
    rebuilt->SetISystem(hub);
    // Each case changes only spritePath in a copy of a real record, so a different outcome comes
    // from the picture alone.
    nlohmann::json saved = record;
    saved["spritePath"] = c.spritePath;
    rebuilt->FromJSON(saved);
    EXPECT_EQ(rebuilt->HasPicture(), c.picture);
    if (c.picture) {
      EXPECT_EQ(rebuilt->Renderer()->GetSprite()->GetTexture()->Width(), kShotWidth);
      // Saving the rebuilt photo must give the same name again, or the picture would be lost at
      // the second save.
      EXPECT_EQ(rebuilt->ToJSON(nullptr)["spritePath"], c.spritePath);
    } else {
      EXPECT_EQ(rebuilt->Renderer()->GetSprite(), nullptr);
    }
    world().Destroy(copy);
    Step();
  }
}

// The camera lets go of the scene-wide events however it goes; saving it keeps it counting.
TEST_F(PhotoCameraTest, ACameraLeavesNoHandlerBehindAndASaveKeepsItCounting) {
  InteractionStatics& statics = InteractionStatics::Of(world());
  IOCamera* camera = MakeCamera({0, 0, -2});
  // One camera accounts for one handler on each event, which makes the zeros after its destruction
  // meaningful.
  EXPECT_EQ(statics.Click.Count(), 1u);
  EXPECT_EQ(statics.Dump.Count(), 1u);
  const nlohmann::ordered_json record = camera->ToJSON(nullptr);
  EXPECT_EQ(record["name"], "Camera");
  EXPECT_EQ(record["state"], "0");
  // Saving must not detach the handlers as a side effect: the click still takes the count from 10
  // to 9.
  statics.Click.Invoke();
  EXPECT_EQ(camera->photoCount, 9) << "a saved camera still counts";

  world().Destroy(&camera->Owner());
  Step();
  EXPECT_EQ(statics.Click.Count(), 0u);
  EXPECT_EQ(statics.Dump.Count(), 0u);
  statics.Click.Invoke();  // reaches no destroyed camera
  statics.Dump.Invoke();
}

// Released open, the viewfinder is pushed back inside the scene's sides and the view's top and
// bottom (hub 60 wide, view 10 high: limits x -25..25, y -2..2; the viewfinder box is 4 x 3).
TEST_F(PhotoCameraTest, AnOpenCameraIsKeptInsideTheLimits) {
  struct Case {
    engine::Vec2 from, to;
  };
  // Past a limit, the box is set flush with the edge: x is 60 / 2 - 4 / 2 = 28 and y is 10 / 2 - 3
  // / 2 = 3.5. So (27, 3), beyond 25 and 2, becomes (28, 3.5), while (10, 1) is within both limits
  // and stays. The rows cover the four corners, the four sides and the inside.
  const Case cases[] = {
      {{-28, 3}, {-28, 3.5f}},  {{27, 3}, {28, 3.5f}},  {{27, -4}, {28, -3.5f}}, {{-27, -4}, {-28, -3.5f}},
      {{-27, 0}, {-28, 0}},     {{27, 0}, {28, 0}},     {{0, 3}, {0, 3.5f}},     {{0, -4}, {0, -3.5f}},
      {{10, 1}, {10, 1}},
  };
  IOCamera* camera = MakeCamera({0, 0, -2});
  camera->OnTap({0, 0}, 0);
  ASSERT_TRUE(camera->IsOpen());
  EXPECT_FLOAT_EQ(camera->Position().z, IOCamera::kOpenDepth);
  for (const Case& c : cases) {
    SCOPED_TRACE(fmt::format("from ({}, {})", c.from.x, c.from.y));
    camera->transform().SetPosition({c.from.x, c.from.y, IOCamera::kOpenDepth});
    camera->OnReleased();
    EXPECT_NEAR(camera->Position().x, c.to.x, 1e-4);
    EXPECT_NEAR(camera->Position().y, c.to.y, 1e-4);
    EXPECT_FLOAT_EQ(camera->Position().z, IOCamera::kOpenDepth);
    EXPECT_TRUE(camera->onReleaseFilter.IsMatch(Core::ID::CAMERA));
    EXPECT_FALSE(camera->onReleaseFilter.IsMatch(Core::ID::GROUND)) << "open, it lands on nothing";
  }
  // Closing hides the counter and takes the handler off the shutter button, so opening has to
  // attach it again; Shoot relies on that when it opens a closed camera.
  camera->OnTap({0, 0}, 0);
  EXPECT_FALSE(camera->IsOpen());
  EXPECT_FALSE(camera->photoNumberText->Owner().ActiveSelf());
  EXPECT_TRUE(shutters[camera]->onClick.Empty());
  camera->OnReleased();
  EXPECT_TRUE(camera->onReleaseFilter.IsMatch(Core::ID::GROUND)) << "closed, it lands again";
}

// A tap on a camera standing on something opens it where it stands; a drag lifts it off first.
TEST_F(PhotoCameraTest, ACameraOnSomethingOpensWithoutLiftingAndADragLiftsIt) {
  auto* shelf = AddProbe("Shelf", {0, 0, -1});
  shelf->SetISystem(hub);
  IOCamera* camera = MakeCamera({0, 0.5f, -2});
  camera->SetParent(shelf);
  ASSERT_EQ(camera->Parent(), shelf);
  // Down and up at the same spot are the first half of a tap: the camera answers for the pointer
  // but is not selected and stays on the shelf until OnTap.
  EXPECT_EQ(camera->OnPointerDown({0, 0.5f}, 0), camera);
  EXPECT_FALSE(camera->IsSelected()) << "no drag starts";
  EXPECT_EQ(camera->OnPointerUp({0, 0.5f}, 0), camera);
  EXPECT_EQ(camera->Parent(), shelf);
  camera->OnTap({0, 0.5f}, 0);
  EXPECT_TRUE(camera->IsOpen());
  EXPECT_EQ(camera->Parent(), nullptr) << "opening takes it off the shelf";
  // Closes the camera again, so the drag below starts with a closed one.
  camera->OnTap({0, 0.5f}, 0);

  camera->SetParent(shelf);
  const float depth = camera->Position().z;
  camera->OnPointerDown({0, 0.5f}, 1);
  // The movement of 0.3 is what selects and lifts the camera; pressing alone left it on the shelf
  // above.
  camera->OnPointerDrag({0.3f, 0.5f}, 1);
  EXPECT_TRUE(camera->IsSelected());
  EXPECT_EQ(camera->Parent(), nullptr);
  EXPECT_FLOAT_EQ(camera->Position().z, depth) << "picked up, it keeps its depth";
  EXPECT_TRUE(LogHas("selected Camera"));
}

// A photo dropped on a delete target goes, and the cameras count it back as for a dustbin.
TEST_F(PhotoCameraTest, APhotoDroppedOnADeleteTargetIsCountedBack) {
  IOCamera* camera = MakeCamera({0, 0, -2});
  Shoot(camera);
  Shoot(camera);
  ASSERT_EQ(camera->photoCount, 8);
  auto* bin = world().CreateObject("Bin", &hub->Owner())->AddComponent<Core::IODelete>();
  bin->SetISystem(hub);
  // The Ref turns false once the photo is destroyed, so it can be checked after the Step.
  engine::Ref<IOPhoto> thrown(Photos().front());
  EXPECT_TRUE(bin->OnHandleInteractee(thrown.Get()));
  Step();
  EXPECT_FALSE(thrown);
  EXPECT_EQ(camera->photoCount, 9);
  EXPECT_EQ(Photos().size(), 1u);
}

}  // namespace
