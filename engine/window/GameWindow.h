#pragma once

#include <functional>
#include <string>

namespace engine {

class World;

struct WindowSettings {
  // The game's screen picture, pixels (the world's device profile has the same size).
  int screenWidth = 1080;
  int screenHeight = 1920;
  // The window's first size; 0 fits the picture's shape into most of the desktop.
  int windowWidth = 0;
  int windowHeight = 0;
  std::string title = "Tovik World";
  // Said in the title when the picture is drawn smaller than the window's full size and scaled up.
  bool scaledUp = false;
};

// A desktop window that plays a world live: it shows the world's screen picture every frame, turns
// the mouse, touches and keys into the world's input and paces the frames. The runner reaches it
// through the window module, which it loads only when asked for a window.
class GameWindow {
 public:
  virtual ~GameWindow() = default;

  // Opens the window; false with the reason in error when there is no display to open it on.
  virtual bool Open(const WindowSettings& settings, std::string& error) = 0;
  // Plays until the window is closed (onClose runs then, before Play returns) or the game quits.
  virtual void Play(World& world, const std::function<void()>& onClose) = 0;
};

// What the window module gives: a new window, not yet open, owned by the caller.
using CreateGameWindowFn = GameWindow* (*)();
inline constexpr const char* kWindowModuleFile = "tovik-window.so";
inline constexpr const char* kCreateGameWindowSymbol = "TovikCreateGameWindow";

}  // namespace engine
