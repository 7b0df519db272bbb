/*
 * Runs a world in an SDL window. Play repeats Frame until the window closes or the world asks to
 * quit; a frame handles the waiting events, runs the steps the pacer finds due and presents the
 * picture. Pointer events pass through the slots and the current Presentation before they reach
 * the world's input. The picture is uploaded only after a new draw, and flags ask for a redraw
 * when the window, the overlay or a capture needs one. Open has to succeed before Play.
 */
#include "engine/window/SdlGameWindow.h"

#include <time.h>

#include <algorithm>
#include <cstring>

#include <SDL.h>
#include <fmt/format.h>

#include "engine/audio/AudioSystem.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Texture.h"
#include "engine/window/OverlayText.h"

namespace engine {

namespace {

// The counter's origin is arbitrary, so only differences between two readings mean anything.
double SteadySeconds() {
  return static_cast<double>(SDL_GetPerformanceCounter()) / static_cast<double>(SDL_GetPerformanceFrequency());
}

// The processor time of the whole process (the game, the audio thread, the display libraries' own).
double ProcessCpuSeconds() {
  timespec t{};
  // After a failed reading the meter's clamped difference shows a share of 0.
  if (clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &t) != 0) return 0;
  return static_cast<double>(t.tv_sec) + static_cast<double>(t.tv_nsec) * 1e-9;
}

// The window's first size: the picture's shape in nine tenths of the desktop's usable area.
void FirstWindowSize(const WindowSettings& s, int& width, int& height) {
  width = s.windowWidth;
  height = s.windowHeight;
  // Both sizes must be given; with just one of them, both are worked out from the desktop.
  if (width > 0 && height > 0) return;
  // These bounds stay in use when SDL cannot report the display's own.
  SDL_Rect usable{0, 0, 1280, 900};
  SDL_GetDisplayUsableBounds(0, &usable);
  // For 1080 x 1920 on a 1280 x 900 area the height decides: 810 / 1920 is about 0.42, which gives
  // a window of 455 x 810.
  const double scale = std::min(0.9 * usable.w / s.screenWidth, 0.9 * usable.h / s.screenHeight);
  width = std::max(1, static_cast<int>(s.screenWidth * scale));
  height = std::max(1, static_cast<int>(s.screenHeight * scale));
}

}  // namespace

SdlGameWindow::~SdlGameWindow() {
  // The sound output closes while SDL is still up. The texture then goes before its renderer,
  // because destroying a renderer frees its textures and would leave texture_ dangling.
  audio_.reset();
  if (texture_) SDL_DestroyTexture(texture_);
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (window_) SDL_DestroyWindow(window_);
  // SDL counts the starts of a subsystem, so quitting one that was not started here would take it
  // from another user.
  if (!sdlStarted_) return;
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  // SDL as a whole stops with its last part: another user (the audio output, a test) may hold one.
  if (SDL_WasInit(SDL_INIT_EVERYTHING) == 0) SDL_Quit();
}

bool SdlGameWindow::Open(const WindowSettings& settings, std::string& error) {
  settings_ = settings;
  // Keeps the size within what a texture can hold, and above 0 for the divisions in
  // FirstWindowSize.
  settings_.screenWidth = std::clamp(settings.screenWidth, 1, Texture::kMaxSize);
  settings_.screenHeight = std::clamp(settings.screenHeight, 1, Texture::kMaxSize);
  // Without a display SDL falls back to drivers that draw nowhere (offscreen, dummy): those serve
  // only when asked for by name, as the benchmark does.
  const char* asked = SDL_getenv("SDL_VIDEODRIVER");
  if (!asked && !SDL_getenv("DISPLAY") && !SDL_getenv("WAYLAND_DISPLAY")) {
    error = "no display to open a window on (neither DISPLAY nor WAYLAND_DISPLAY is set: run it on a desktop or "
            "under Xvfb)";
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    error = fmt::format("no display to open a window on ({})", SDL_GetError());
    return false;
  }
  // Set before the later checks, so that the destructor also shuts SDL's video down when Open
  // fails further on.
  sdlStarted_ = true;
  const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
  if ((driver == "offscreen" || driver == "dummy") && !(asked && driver == asked)) {
    error = fmt::format("no display to open a window on (SDL found only its '{}' video driver: set DISPLAY to a "
                        "desktop or an Xvfb server)",
                        driver);
    return false;
  }
  // SDL reads this hint when a texture is created, so it must come before the first one.
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  int width = 0, height = 0;
  FirstWindowSize(settings_, width, height);
  window_ = SDL_CreateWindow(settings_.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, width, height,
                             SDL_WINDOW_RESIZABLE);
  if (window_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_PRESENTVSYNC);
  if (renderer_)
    texture_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                 settings_.screenWidth, settings_.screenHeight);
  // Each object is created only if the one before it exists, so this one check covers the window,
  // the renderer and the texture.
  if (!texture_) {
    error = fmt::format("the window could not be opened on the display ({})", SDL_GetError());
    return false;
  }
  textureWidth_ = settings_.screenWidth;
  textureHeight_ = settings_.screenHeight;
  // The picture replaces what is under it, whatever alpha its pixels carry.
  SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  UpdateTitle();
  return true;
}

void SdlGameWindow::Play(World& world, const std::function<void()>& onClose) {
  OpenAudioOutput(world);
  while (Frame(world, SteadySeconds())) {
    // The clock is read again after the frame, so the time its work took shortens the wait.
    const double wait = pacer_.SecondsToNextStep(SteadySeconds());
    // Waits of a millisecond or less loop straight on. Longer ones are cut to whole milliseconds,
    // 12.7 to 12, so rounding never makes the sleep longer than the wait.
    if (wait > 0.001) SDL_Delay(static_cast<Uint32>(wait * 1000));
  }
  // A game that quits by itself gets no onClose; after a close it runs while the sound output is
  // still attached.
  if (closed_ && onClose) onClose();
  CloseAudioOutput();
}

// The sound plays while the window is open; without an audio device the game plays silent (the
// output says why in the log).
void SdlGameWindow::OpenAudioOutput(World& world) { audio_ = SdlAudioOutput::Open(world.System<AudioSystem>(), world.GetLog()); }

void SdlGameWindow::CloseAudioOutput() { audio_.reset(); }

bool SdlGameWindow::Frame(World& world, double now) {
  // Work is measured from here, events included, while now is the time the pacer and the meter
  // count frames by.
  const double start = SteadySeconds();
  SDL_Event event;
  while (SDL_PollEvent(&event)) HandleEvent(world, event);
  // Closing takes effect before the world runs another step.
  if (closed_) return false;
  const int steps = pacer_.StepsDue(now);
  // The request is checked before every step: if the first of three due steps asks to quit, the
  // other two do not run.
  for (int i = 0; i < steps && !world.QuitRequested(); ++i) world.Step();
  if (world.QuitRequested()) return false;
  // Without a step there is nothing new to show, and the meter does not count the frame. A pending
  // showAgain_ waits for the next frame that runs one.
  if (steps == 0) return true;
  Present(world);
  if (meter_.FrameDone(now, SteadySeconds() - start, ProcessCpuSeconds())) {
    UpdateTitle();
    if (overlay_) showAgain_ = true;  // new figures
  }
  return true;
}

void SdlGameWindow::HandleEvent(World& world, const SDL_Event& event) {
  Input& input = world.System<Input>();
  switch (event.type) {
    case SDL_QUIT:
      closed_ = true;
      break;
    case SDL_WINDOWEVENT:
      if (event.window.event == SDL_WINDOWEVENT_CLOSE) closed_ = true;
      // The desktop may have lost what the window showed, or the picture's place in it moved.
      if (event.window.event == SDL_WINDOWEVENT_EXPOSED || event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED)
        showAgain_ = true;
      break;
    case SDL_KEYDOWN:
      // A held key sends repeats; without this, holding F3 would flicker the overlay and holding
      // Escape would go back many times.
      if (event.key.repeat) break;
      if (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK) input.PressBackKey();
      if (event.key.keysym.sym == SDLK_F3) {
        overlay_ = !overlay_;
        showAgain_ = true;
      }
      break;
    case SDL_MOUSEBUTTONDOWN:
      // SDL can report a touch as a mouse event as well; the finger events below already handle
      // it, so taking both would press twice.
      if (event.button.which == SDL_TOUCH_MOUSEID) break;
      if (event.button.button == SDL_BUTTON_LEFT)
        PressPointer(world, PointerSlots::kMouse, static_cast<float>(event.button.x), static_cast<float>(event.button.y));
      if (event.button.button == SDL_BUTTON_X1) input.PressBackKey();
      break;
    case SDL_MOUSEMOTION:
      if (event.motion.which == SDL_TOUCH_MOUSEID) break;
      // With the button up the mouse holds no slot, so plain hovering does not reach the game.
      MovePointer(world, PointerSlots::kMouse, static_cast<float>(event.motion.x), static_cast<float>(event.motion.y));
      break;
    case SDL_MOUSEBUTTONUP:
      if (event.button.which == SDL_TOUCH_MOUSEID || event.button.button != SDL_BUTTON_LEFT) break;
      ReleasePointer(world, PointerSlots::kMouse, static_cast<float>(event.button.x),
                     static_cast<float>(event.button.y));
      break;
    case SDL_FINGERDOWN:
    case SDL_FINGERMOTION:
    case SDL_FINGERUP: {
      // Touch positions come as fractions of the window.
      int width = 1, height = 1;
      SDL_GetWindowSize(window_, &width, &height);
      // Scaled to window coordinates, as the mouse events use: 0.25 of an 800 wide window is 200.
      const float x = event.tfinger.x * static_cast<float>(width), y = event.tfinger.y * static_cast<float>(height);
      const int64_t finger = event.tfinger.fingerId;
      if (event.type == SDL_FINGERDOWN) PressPointer(world, finger, x, y);
      if (event.type == SDL_FINGERMOTION) MovePointer(world, finger, x, y);
      if (event.type == SDL_FINGERUP) ReleasePointer(world, finger, x, y);
      break;
    }
    default:
      break;
  }
}

void SdlGameWindow::PressPointer(World& world, int64_t finger, float windowX, float windowY) {
  // A press on the bars beside the picture touches nothing in the game.
  const std::optional<Vec2> screen = WindowPresentation().ToScreen(windowX, windowY);
  // No slot is taken, so the same finger's later moves and its release are ignored too, even over
  // the picture.
  if (!screen) return;
  if (std::optional<int> slot = slots_.Take(finger)) world.System<Input>().Press(*slot, *screen);
}

void SdlGameWindow::MovePointer(World& world, int64_t finger, float windowX, float windowY) {
  // A drag that leaves the picture goes on along its edge instead of stopping.
  if (std::optional<int> slot = slots_.Find(finger))
    world.System<Input>().Move(*slot, WindowPresentation().ToScreenClamped(windowX, windowY));
}

void SdlGameWindow::ReleasePointer(World& world, int64_t finger, float windowX, float windowY) {
  // The release is passed on even over the bars; otherwise the game would keep a pointer down that
  // no longer exists.
  if (std::optional<int> slot = slots_.Free(finger))
    world.System<Input>().Release(*slot, WindowPresentation().ToScreenClamped(windowX, windowY));
}

Presentation SdlGameWindow::WindowPresentation() const {
  int width = 1, height = 1;
  // Window coordinates, the unit of the mouse events. Present asks for the renderer's output size
  // instead, which is in pixels and can differ on high-density displays.
  if (window_) SDL_GetWindowSize(window_, &width, &height);
  return Presentation::Fit(textureWidth_, textureHeight_, width, height);
}

// SDL never gives a window the ID 0, so it can stand for no window.
uint32_t SdlGameWindow::WindowId() const { return window_ ? SDL_GetWindowID(window_) : 0; }

void SdlGameWindow::Present(World& world) {
  if (!renderer_) return;
  const Upload upload = UploadPicture(world);
  // showAgain_ and captureNext_ stay set, so a later frame still serves them.
  if (upload == Upload::Failed) return;
  // A picture that did not change stays on the screen as it was shown.
  if (upload == Upload::Unchanged && !showAgain_ && !captureNext_) return;
  showAgain_ = false;
  int width = 1, height = 1;
  SDL_GetRendererOutputSize(renderer_, &width, &height);
  const Presentation shown = Presentation::Fit(textureWidth_, textureHeight_, width, height);
  const SDL_FRect target{shown.x, shown.y, shown.width, shown.height};
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
  // Clears the whole window to black, which is what the bars beside the picture show.
  SDL_RenderClear(renderer_);
  SDL_RenderCopyF(renderer_, texture_, nullptr, &target);
  // Read before the overlay is drawn, so the capture holds the picture alone, and before
  // presenting, after which the back buffer's contents are undefined.
  if (captureNext_) ReadBack(shown);
  if (overlay_) DrawOverlay();
  SDL_RenderPresent(renderer_);
}

SdlGameWindow::Upload SdlGameWindow::UploadPicture(World& world) {
  RenderSystem& render = world.System<RenderSystem>();
  const bool drawn = render.RenderScreenIfChanged();
  // The draw count also catches a picture drawn outside this call, or one whose last upload
  // failed.
  if (!drawn && render.ScreenDraws() == uploadedDraw_) return Upload::Unchanged;
  const Texture& picture = render.ScreenPicture();
  if (picture.Width() != textureWidth_ || picture.Height() != textureHeight_) {
    SDL_Texture* resized = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGBA32, SDL_TEXTUREACCESS_STREAMING,
                                             picture.Width(), picture.Height());
    // The old texture is destroyed only once its replacement exists, so a failure here leaves the
    // window with one it can still show.
    if (!resized) return Upload::Failed;
    SDL_DestroyTexture(texture_);
    texture_ = resized;
    textureWidth_ = picture.Width();
    textureHeight_ = picture.Height();
    SDL_SetTextureBlendMode(texture_, SDL_BLENDMODE_NONE);
  }
  void* pixels = nullptr;
  int pitch = 0;
  if (SDL_LockTexture(texture_, nullptr, &pixels, &pitch) != 0) return Upload::Failed;
  // The picture's rows run from the bottom, the texture's from the top.
  const size_t row = static_cast<size_t>(textureWidth_) * sizeof(Color32);
  const Color32* source = picture.Data().data();
  // Row 0 of the texture takes the picture's last row: 1919 of 1920. The copy goes row by row
  // because of this flip and because pitch can be wider than a row's pixels.
  for (int y = 0; y < textureHeight_; ++y)
    std::memcpy(static_cast<uint8_t*>(pixels) + static_cast<size_t>(y) * pitch,
                source + static_cast<size_t>(textureHeight_ - 1 - y) * textureWidth_, row);
  SDL_UnlockTexture(texture_);
  // Recorded only after the copy, so a failed upload is tried again on the next presented frame.
  uploadedDraw_ = render.ScreenDraws();
  ++uploads_;
  return Upload::Done;
}

void SdlGameWindow::ReadBack(const Presentation& shown) {
  // Cleared before reading, so one request gives one attempt, even if it fails.
  captureNext_ = false;
  const SDL_Rect area{static_cast<int>(shown.x), static_cast<int>(shown.y), static_cast<int>(shown.width),
                      static_cast<int>(shown.height)};
  // Four bytes per pixel, with rows packed without padding, which the pitch of area.w * 4 below
  // relies on.
  captured_.assign(static_cast<size_t>(area.w) * area.h * 4, 0);
  if (SDL_RenderReadPixels(renderer_, &area, SDL_PIXELFORMAT_RGBA32, captured_.data(), area.w * 4) != 0) {
    // A failed read leaves an empty capture of size 0 rather than the zeros filled in above.
    captured_.clear();
    capturedWidth_ = capturedHeight_ = 0;
    return;
  }
  capturedWidth_ = area.w;
  capturedHeight_ = area.h;
}

void SdlGameWindow::DrawOverlay() {
  constexpr int kScale = 4, kMargin = 8;
  const std::string line = fmt::format("{:.0f} fps {:.1f} ms {:.0f}% cpu", meter_.FramesPerSecond(),
                                       meter_.FrameMilliseconds(), meter_.CoreShare() * 100);
  std::vector<SDL_Rect> rects;
  for (const OverlayBlock& b : OverlayTextBlocks(line, kScale))
    rects.push_back({kMargin + b.x, kMargin + b.y, b.width, b.height});
  // Each character is 16 pixels wide, so ten of them need a box of 168 x 28. It starts at 4 and
  // the text at 8, which leaves a border of four pixels above and below.
  const SDL_Rect box{kMargin / 2, kMargin / 2, static_cast<int>(line.size()) * 4 * kScale + kMargin, 5 * kScale + kMargin};
  // Blending lets the picture show through the box, whose alpha is 160 of 255.
  SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 160);
  SDL_RenderFillRect(renderer_, &box);
  SDL_SetRenderDrawColor(renderer_, 255, 255, 255, 255);
  SDL_RenderFillRects(renderer_, rects.data(), static_cast<int>(rects.size()));
}

void SdlGameWindow::UpdateTitle() {
  std::string title = settings_.title;
  // The rate is 0 until the meter closes its first window, so the title starts without figures.
  if (meter_.FramesPerSecond() > 0)
    title += fmt::format(" - {:.0f} fps, {:.1f} ms, {:.0f}% cpu", meter_.FramesPerSecond(), meter_.FrameMilliseconds(),
                         meter_.CoreShare() * 100);
  if (settings_.scaledUp) title += fmt::format(" (drawn at {} x {}, scaled up)", textureWidth_, textureHeight_);
  SDL_SetWindowTitle(window_, title.c_str());
}

}  // namespace engine
