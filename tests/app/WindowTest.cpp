#include <gtest/gtest.h>

#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>

#include <SDL.h>
#include <nlohmann/json.hpp>
#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/lsan_interface.h>
#endif

#include "ShippedPack.h"
#include "app/lib/LiveWindow.h"
#include "app/lib/SceneLookup.h"
#include "engine/input/Input.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"  // Camera.h holds a Ref<RenderTexture> and needs the full type
#include "engine/window/SdlGameWindow.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/ui/Image.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IObject.h"
#include "game/core/scenes/SceneBuilder.h"

namespace {

using shipped_pack::Text;

// SDL's video, started once for the whole test program and kept to its end, so that the display
// libraries it loads stay loaded. What those libraries keep for good when they start (their display
// connection, their D-Bus link) is theirs, not a leak of the window's.
bool HoldSdlVideo() {
  static const bool started = [] {
#if defined(__SANITIZE_ADDRESS__)
    __lsan::ScopedDisabler systemLibraries;
#endif
    return SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
  }();
  return started;
}

constexpr const char* kToBedroom = R"(expect scene HomeScreen01
tap object Tile_Home
expect scene Level Selection Scene
tap object Tile_Bedroom
expect scene Home_Floor1
)";

// The game played in a real SDL window. These tests need a display: .ci/run gives them Xvfb, and
// without one they are skipped. The frames are paced by a fake clock one step apart, so each frame
// runs exactly one game step.
class WindowTest : public ::testing::Test {
 protected:
  // A small portrait picture, as the window's own is portrait.
  static constexpr int kWidth = 270, kHeight = 480;

  void SetUp() override {
    const char* display = std::getenv("DISPLAY");
    if (!display || !*display) GTEST_SKIP() << "no DISPLAY: the window tests run under Xvfb (see .ci/run)";
    ASSERT_TRUE(HoldSdlVideo()) << SDL_GetError();
    data = std::filesystem::temp_directory_path() / ("tovik-window-" + std::to_string(::getpid()));
    std::filesystem::remove_all(data);
  }
  void TearDown() override {
    window.reset();
    world.reset();
    if (!data.empty()) std::filesystem::remove_all(data);
  }

  // The shipped pack (or no content) on a screen of width x height, in a window of windowWidth x
  // windowHeight (0: the picture's own size, so that it is shown one to one).
  void Start(bool content, int width = kWidth, int height = kHeight, int windowWidth = 0, int windowHeight = 0) {
    engine::WorldOptions options;
    if (content) options.contentRoot = TOVIK_CONTENT;
    options.dataRoot = data;
    world = std::make_unique<engine::World>(options);
    world->Device().screenWidth = width;
    world->Device().screenHeight = height;
    if (content) {
      runner::LoadContentBundles(*world);
      ASSERT_NE(runner::LoadFirstScene(*world), nullptr);
    }
    window = std::make_unique<engine::SdlGameWindow>();
    engine::WindowSettings settings;
    settings.screenWidth = width;
    settings.screenHeight = height;
    settings.windowWidth = windowWidth > 0 ? windowWidth : width;
    settings.windowHeight = windowHeight > 0 ? windowHeight : height;
    std::string error;
    ASSERT_TRUE(window->Open(settings, error)) << error;
  }
  void Play(const std::string& script) {
    auto error = shipped_pack::Play(*world, script);
    ASSERT_FALSE(error) << error->message;
  }
  void Frames(int n) {
    for (int i = 0; i < n; ++i) {
      clock += 1.0 / 60;
      ASSERT_TRUE(window->Frame(*world, clock));
    }
  }

  // Events as SDL delivers them from the desktop, at window points.
  void Push(SDL_Event event) { ASSERT_EQ(SDL_PushEvent(&event), 1) << SDL_GetError(); }
  void Mouse(Uint32 type, engine::Vec2 at, Uint8 button = SDL_BUTTON_LEFT) {
    SDL_Event e{};
    e.type = type;
    if (type == SDL_MOUSEMOTION) {
      e.motion.windowID = window->WindowId();
      e.motion.x = static_cast<int>(at.x);
      e.motion.y = static_cast<int>(at.y);
      e.motion.state = SDL_BUTTON_LMASK;
    } else {
      e.button.windowID = window->WindowId();
      e.button.button = button;
      e.button.state = type == SDL_MOUSEBUTTONDOWN ? SDL_PRESSED : SDL_RELEASED;
      e.button.clicks = 1;
      e.button.x = static_cast<int>(at.x);
      e.button.y = static_cast<int>(at.y);
    }
    Push(e);
  }
  void Finger(Uint32 type, SDL_FingerID finger, float x, float y) {
    SDL_Event e{};
    e.type = type;
    e.tfinger.touchId = 1;
    e.tfinger.fingerId = finger;
    e.tfinger.x = x;
    e.tfinger.y = y;
    e.tfinger.windowID = window->WindowId();
    Push(e);
  }
  void Key(SDL_Keycode key) {
    SDL_Event e{};
    e.type = SDL_KEYDOWN;
    e.key.windowID = window->WindowId();
    e.key.state = SDL_PRESSED;
    e.key.keysym.sym = key;
    Push(e);
  }
  // The window point that shows a world point through the main camera.
  engine::Vec2 WindowPoint(engine::Vec2 worldPoint) {
    engine::Vec3 screen = engine::Camera::Main(*world)->WorldToScreenPoint({worldPoint.x, worldPoint.y, 0});
    return window->WindowPresentation().ToWindow({screen.x, screen.y});
  }

  std::filesystem::path data;
  std::unique_ptr<engine::World> world;
  std::unique_ptr<engine::SdlGameWindow> window;
  double clock = 100;
};

engine::Vec2 Centre(Core::Entities::IEntity& entity) {
  return {(entity.Left() + entity.Right()) / 2, (entity.Bottom() + entity.Top()) / 2};
}

TEST_F(WindowTest, TheMouseCarriesTheBallOntoTheTableAndTheWindowShowsTheRasterisersFrame) {
  // Landscape, as the play scripts see the room: the ball and the table are both in view.
  constexpr int kWide = 480, kLow = 270;
  ASSERT_NO_FATAL_FAILURE(Start(true, kWide, kLow));
  ASSERT_NO_FATAL_FAILURE(Play(kToBedroom));
  ASSERT_NO_FATAL_FAILURE(Frames(30));
  auto* ball = shipped_pack::Find<Core::Entities::IObject>(*world, "Ball");
  engine::SceneObject* table = world->FindByName("Table");
  ASSERT_TRUE(ball && table);
  auto* top = table->GetComponentInChildren<Core::Entities::IEGroundSurface>();
  ASSERT_NE(top, nullptr);
  ASSERT_FALSE(runner::IsOn(ball->Owner(), *table));

  // Press on the ball, drag it over the table top in 30 frames, hold it there, let go.
  const runner::ScriptPoint aim = runner::AimPoint(ball->Owner());
  const engine::Vec2 grip{aim.x, aim.y};
  const engine::Vec2 goal{(top->Left() + top->Right()) / 2, (top->Bottom() + top->Top()) / 2 + ball->Height() / 2};
  const engine::Vec2 shift = goal - Centre(*ball);
  Mouse(SDL_MOUSEBUTTONDOWN, WindowPoint(grip));
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  ASSERT_EQ(ball->draggingPointerId, 0) << "the mouse is pointer 0";
  for (int i = 1; i <= 30; ++i) {
    Mouse(SDL_MOUSEMOTION, WindowPoint(grip + shift * (static_cast<float>(i) / 30)));
    ASSERT_NO_FATAL_FAILURE(Frames(1));
  }
  // The game holds a carried object a little off the finger: the finger makes up for it, as a
  // child's would, until the ball itself is over the table top.
  engine::Vec2 finger = grip + shift;
  for (int round = 0; round < 3; ++round) {
    ASSERT_NO_FATAL_FAILURE(Frames(30));
    finger = finger + (goal - Centre(*ball));
    Mouse(SDL_MOUSEMOTION, WindowPoint(finger));
  }
  ASSERT_NO_FATAL_FAILURE(Frames(30));
  Mouse(SDL_MOUSEBUTTONUP, WindowPoint(finger));
  ASSERT_NO_FATAL_FAILURE(Frames(90));
  EXPECT_TRUE(runner::IsOn(ball->Owner(), *table)) << "the ball stands on "
                                                   << (runner::StandsOn(ball->Owner()) ? runner::StandsOn(ball->Owner())->Path() : "nothing");

  // The window's picture, read back from its renderer, is the rasteriser's frame pixel for pixel.
  window->CaptureNextFrame();
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  const engine::Texture& frame = world->System<engine::RenderSystem>().ScreenPicture();
  ASSERT_EQ(window->CapturedWidth(), kWide);
  ASSERT_EQ(window->CapturedHeight(), kLow);
  int differing = 0, colours = 0;
  engine::Color32 first = frame.GetPixel32(0, 0);
  for (int y = 0; y < kLow; ++y)
    for (int x = 0; x < kWide; ++x) {
      const engine::Color32 drawn = frame.GetPixel32(x, kLow - 1 - y);
      const uint8_t* shown = &window->Captured()[(static_cast<size_t>(y) * kWide + x) * 4];
      differing += shown[0] != drawn.r || shown[1] != drawn.g || shown[2] != drawn.b;
      colours += !(drawn == first);
    }
  EXPECT_EQ(differing, 0) << "of " << kWide * kLow << " pixels";
  EXPECT_GT(colours, kWide * kLow / 10) << "the room's picture is nearly one colour";

  // Closing the window leaves the room as going back does: its save has the ball on the table.
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  bool saved = false;
  window->Play(*world, [&] { saved = runner::SaveSceneOnClose(*world); });
  EXPECT_TRUE(window->Closed());
  EXPECT_TRUE(saved);
  const nlohmann::json room = nlohmann::json::parse(Text(data / "Storage" / "Home_Floor1.json"), nullptr, false);
  const nlohmann::json* savedTable = shipped_pack::RoomItem(room, "Table");
  ASSERT_NE(savedTable, nullptr) << room.dump();
  EXPECT_EQ(shipped_pack::CountGuid(*savedTable, "demo-ball"), 1) << room.dump();
  EXPECT_EQ(shipped_pack::CountGuid(room, "demo-ball"), 1) << room.dump();
}

TEST_F(WindowTest, EscapeAndTheMouseBackButtonAreTheBackKey) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_NO_FATAL_FAILURE(Play(kToBedroom));
  struct Case {
    const char* what;
    bool key;
    int code;
  };
  const Case cases[] = {{"Escape", true, SDLK_ESCAPE}, {"the mouse's back button", false, SDL_BUTTON_X1}};
  for (const Case& c : cases) {
    if (c.key) Key(c.code);
    else Mouse(SDL_MOUSEBUTTONDOWN, {10, 10}, static_cast<Uint8>(c.code));
    ASSERT_NO_FATAL_FAILURE(Frames(1));
    EXPECT_TRUE(world->System<engine::Input>().BackKeyDown()) << c.what;
    EXPECT_FALSE(world->System<engine::Input>().IsPressed(0)) << c.what << " pressed no pointer";
    ASSERT_NO_FATAL_FAILURE(Play("expect scene Level Selection Scene\n")) << c.what;
    EXPECT_TRUE(std::filesystem::exists(data / "Storage" / "Home_Floor1.json")) << c.what << ": the room was saved";
    ASSERT_NO_FATAL_FAILURE(Play("tap object Tile_Bedroom\nexpect scene Home_Floor1\n"));
  }
}

// The window closed in the middle of a scene change: the change runs to its end, then the scene it
// led to is left as on going back; the room that was left keeps its save, its ball in it once.
TEST_F(WindowTest, ClosingTheWindowDuringASceneChangeLetsItFinishAndLosesNothing) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_NO_FATAL_FAILURE(Play(kToBedroom));
  ASSERT_NO_FATAL_FAILURE(Frames(30));
  // Back, then close once the scene selection has begun to load.
  Key(SDLK_ESCAPE);
  for (int i = 0; i < 240 && !SceneBuilder::Instance()->IsSceneLoading(); ++i) ASSERT_NO_FATAL_FAILURE(Frames(1));
  ASSERT_TRUE(SceneBuilder::Instance()->IsSceneLoading());
  SDL_Event quit{};
  quit.type = SDL_QUIT;
  Push(quit);
  bool loadingAtClose = false;
  bool saved = false;
  window->Play(*world, [&] {
    loadingAtClose = SceneBuilder::Instance() && SceneBuilder::Instance()->IsSceneLoading();
    saved = runner::SaveSceneOnClose(*world);
  });
  EXPECT_TRUE(window->Closed());
  EXPECT_TRUE(loadingAtClose) << "the close came while the scene selection was loading";
  EXPECT_TRUE(saved);
  ASSERT_NE(SceneBuilder::Instance(), nullptr);
  EXPECT_FALSE(SceneBuilder::Instance()->IsSceneLoading());
  const nlohmann::json room = nlohmann::json::parse(Text(data / "Storage" / "Home_Floor1.json"), nullptr, false);
  ASSERT_FALSE(room.is_discarded()) << "the room's save is whole";
  EXPECT_EQ(shipped_pack::CountGuid(room, "demo-ball"), 1) << room.dump();
}

TEST_F(WindowTest, FingersDriveTheirOwnPointerSlotsTheBarsTakeNoPressAndF3ShowsTheFigures) {
  // A picture of 270 x 480 in a 540 x 480 window: shown one to one between 135-pixel bars.
  ASSERT_NO_FATAL_FAILURE(Start(false, kWidth, kHeight, 2 * kWidth, kHeight));
  engine::Input& input = world->System<engine::Input>();
  Finger(SDL_FINGERDOWN, 501, 0.5f, 0.25f);  // window (270, 120): screen (135, 360)
  Finger(SDL_FINGERDOWN, 502, 0.3f, 0.75f);  // window (162, 360): screen (27, 120)
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  ASSERT_TRUE(input.IsPressed(0));
  ASSERT_TRUE(input.IsPressed(1));
  EXPECT_FLOAT_EQ(input.PointerPosition(0).x, 135);
  EXPECT_FLOAT_EQ(input.PointerPosition(0).y, 360);
  EXPECT_FLOAT_EQ(input.PointerPosition(1).x, 27);
  EXPECT_FLOAT_EQ(input.PointerPosition(1).y, 120);

  // The first finger lifts; the mouse then takes the free slot 0; the second finger keeps slot 1.
  Finger(SDL_FINGERUP, 501, 0.5f, 0.25f);
  Finger(SDL_FINGERMOTION, 502, 0.4f, 0.5f);  // window (216, 240): screen (81, 240)
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_FALSE(input.IsPressed(0));
  EXPECT_FLOAT_EQ(input.PointerPosition(1).x, 81);
  EXPECT_FLOAT_EQ(input.PointerPosition(1).y, 240);
  Mouse(SDL_MOUSEBUTTONDOWN, {300, 100});  // screen (165, 380)
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_TRUE(input.IsPressed(0));
  EXPECT_FLOAT_EQ(input.PointerPosition(0).x, 165);
  Mouse(SDL_MOUSEBUTTONUP, {300, 100});
  Finger(SDL_FINGERUP, 502, 0.4f, 0.5f);
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_FALSE(input.AnyPressed());

  // Presses on the bars beside the picture reach nothing.
  Mouse(SDL_MOUSEBUTTONDOWN, {20, 240});
  Finger(SDL_FINGERDOWN, 503, 0.95f, 0.5f);
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_FALSE(input.AnyPressed());

  // F3 shows the figures overlay and hides it again; it is no back key.
  Key(SDLK_F3);
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_TRUE(window->OverlayShown());
  EXPECT_FALSE(input.BackKeyDown());
  Key(SDLK_F3);
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  EXPECT_FALSE(window->OverlayShown());
}

// A picture that does not change is drawn and uploaded once; a sprite moved, a UI colour changed or
// the overlay shown draws (or shows) it again, once.
TEST_F(WindowTest, AStillPictureIsDrawnOnceAndAChangeDrawsItAgain) {
  ASSERT_NO_FATAL_FAILURE(Start(true));
  ASSERT_NO_FATAL_FAILURE(Play("expect scene HomeScreen01\nwait 60\n"));
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  auto& render = world->System<engine::RenderSystem>();
  const int64_t uploads = window->Uploads(), draws = render.ScreenDraws();
  ASSERT_NO_FATAL_FAILURE(Frames(100));
  EXPECT_EQ(window->Uploads(), uploads) << "100 still frames uploaded nothing";
  EXPECT_EQ(render.ScreenDraws(), draws) << "nor drew anything";

  engine::SpriteRenderer* sprite = nullptr;
  for (engine::SpriteRenderer* r : world->FindObjectsOfType<engine::SpriteRenderer>())
    if (r->sprite) sprite = r;
  engine::Image* image = world->FindObjectOfType<engine::Image>();
  ASSERT_TRUE(sprite && image);
  struct Change {
    const char* what;
    std::function<void()> make;
  } changes[] = {
      {"a sprite moved", [&] { sprite->transform().SetPosition(sprite->transform().Position() + engine::Vec3{0.1f, 0, 0}); }},
      {"a sprite's colour", [&] { sprite->color = engine::Color(0.5f, 0.2f, 0.9f, 1); }},
      {"an image's colour", [&] { image->color = engine::Color(0.1f, 0.8f, 0.3f, 1); }},
      {"an object hidden", [&] { sprite->Owner().SetActive(false); }},
  };
  for (const Change& change : changes) {
    const int64_t before = window->Uploads();
    change.make();
    ASSERT_NO_FATAL_FAILURE(Frames(1));
    EXPECT_EQ(window->Uploads(), before + 1) << change.what;
    ASSERT_NO_FATAL_FAILURE(Frames(10));
    EXPECT_EQ(window->Uploads(), before + 1) << change.what << ": then still again";
  }

  // A read-back of a still frame shows the picture as drawn.
  window->CaptureNextFrame();
  ASSERT_NO_FATAL_FAILURE(Frames(1));
  ASSERT_EQ(window->CapturedWidth(), kWidth);
  const engine::Texture& frame = render.ScreenPicture();
  const uint8_t* shown = &window->Captured()[(static_cast<size_t>(kHeight / 2) * kWidth + kWidth / 2) * 4];
  const engine::Color32 drawn = frame.GetPixel32(kWidth / 2, kHeight - 1 - kHeight / 2);
  EXPECT_EQ(shown[0], drawn.r);
  EXPECT_EQ(shown[1], drawn.g);
  EXPECT_EQ(shown[2], drawn.b);
}

}  // namespace
