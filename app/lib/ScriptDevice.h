#pragma once

#include <filesystem>
#include <string>
#include <string_view>

#include "app/lib/PlayScript.h"
#include "engine/math/Vec2.h"

namespace runner {

// What play-script commands act through: the screen, the pointers, the back key and the UI.
// Each call returns false and says why in error when it cannot be done.
class ScriptDevice {
 public:
  virtual ~ScriptDevice() = default;

  // Screen pixels of a script point (world points through the main camera).
  virtual bool ToScreen(const ScriptPoint& point, engine::Vec2& screen, std::string& error) = 0;
  // Pointer events, dispatched by the next frame step.
  virtual bool Press(int pointer, engine::Vec2 screen, std::string& error) = 0;
  virtual bool Move(int pointer, engine::Vec2 screen, std::string& error) = 0;
  virtual bool Release(int pointer, engine::Vec2 screen, std::string& error) = 0;
  virtual bool Back(std::string& error) = 0;
  // Clicks the UI object at a slash path from a scene root.
  virtual bool Click(std::string_view path, std::string& error) = 0;
  // Draws the current frame and writes it as PNG.
  virtual bool Screenshot(const std::filesystem::path& file, std::string& error) = 0;
};

}  // namespace runner
