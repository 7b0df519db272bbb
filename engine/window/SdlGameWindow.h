#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/window/FramePacer.h"
#include "engine/window/GameWindow.h"
#include "engine/window/Presentation.h"
#include "engine/window/SdlAudioOutput.h"

struct SDL_Renderer;
struct SDL_Texture;
struct SDL_Window;
union SDL_Event;

namespace engine {

// The game window on SDL2: a resizable window with a renderer and one streaming texture the size of
// the game's screen picture, shown letterboxed in the window.
//
// Each frame polls SDL's events into the world's input (the mouse button and each finger get a
// pointer slot; Escape, the device's back key and the mouse's back button press the back key; F3
// shows or hides the figures overlay), steps the world as often as the pacer says, then draws the
// world's screen picture, uploads it and presents it. A frame whose picture did not change (the
// render system's signature held) is neither drawn nor uploaded nor presented again, unless the
// desktop asks the window to show itself again or the overlay changed. The title and the overlay
// carry frames per second, the frame's time and the share of a core the process used.
class SdlGameWindow final : public GameWindow {
 public:
  SdlGameWindow() = default;
  ~SdlGameWindow() override;
  SdlGameWindow(const SdlGameWindow&) = delete;
  SdlGameWindow& operator=(const SdlGameWindow&) = delete;

  bool Open(const WindowSettings& settings, std::string& error) override;
  void Play(World& world, const std::function<void()>& onClose) override;

  // One frame at `now` (seconds of any steady clock): events, the steps due, and the picture when a
  // step ran. False once the window was closed or the game asked to quit.
  bool Frame(World& world, double now);
  // Draws the world's screen picture and shows it: rasterise, upload, present; only what changed.
  void Present(World& world);
  // Screen pictures uploaded to the renderer so far.
  int64_t Uploads() const { return uploads_; }
  bool Closed() const { return closed_; }

  // The next presented picture is also read back from the renderer (for tests): RGBA bytes, rows
  // from the top, the size of the game's screen picture when it is shown one to one.
  void CaptureNextFrame() { captureNext_ = true; }
  const std::vector<uint8_t>& Captured() const { return captured_; }
  int CapturedWidth() const { return capturedWidth_; }
  int CapturedHeight() const { return capturedHeight_; }

  // Where the picture is shown, in window coordinates (those of SDL's mouse and touch events).
  Presentation WindowPresentation() const;
  bool OverlayShown() const { return overlay_; }
  const FrameMeter& Meter() const { return meter_; }
  uint32_t WindowId() const;

 private:
  void HandleEvent(World& world, const SDL_Event& event);
  void PressPointer(World& world, int64_t finger, float windowX, float windowY);
  void MovePointer(World& world, int64_t finger, float windowX, float windowY);
  void ReleasePointer(World& world, int64_t finger, float windowX, float windowY);
  enum class Upload { Done, Unchanged, Failed };
  Upload UploadPicture(World& world);
  void ReadBack(const Presentation& shown);
  void DrawOverlay();
  void UpdateTitle();
  void OpenAudioOutput(World& world);
  void CloseAudioOutput();

  WindowSettings settings_;
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  SDL_Texture* texture_ = nullptr;
  int textureWidth_ = 0, textureHeight_ = 0;
  bool sdlStarted_ = false;
  bool closed_ = false;
  bool overlay_ = false;
  bool showAgain_ = true;  // present even when the picture did not change
  int64_t uploadedDraw_ = -1;  // the render system's screen drawing last uploaded
  int64_t uploads_ = 0;
  FramePacer pacer_;
  FrameMeter meter_;
  PointerSlots slots_;
  bool captureNext_ = false;
  std::vector<uint8_t> captured_;
  int capturedWidth_ = 0, capturedHeight_ = 0;
  std::unique_ptr<SdlAudioOutput> audio_;
};

}  // namespace engine
