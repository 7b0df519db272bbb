/*
 * Carries out a script's low-level actions on the engine: pointer and back-key events go to the
 * input system, clicks to the UI and pictures to a PNG file. Press, Move and Release take screen
 * positions, so a world point has to pass through ToScreen first. The input calls report true
 * without a check of their own; ToScreen, Click and Screenshot can fail and then put the reason in
 * error.
 */
#include "app/lib/EngineDevice.h"

#include <fmt/format.h>

#include "app/lib/SceneLookup.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Texture.h"  // Camera.h holds a Ref<RenderTexture> and needs the full type
#include "engine/render/Camera.h"
#include "engine/render/Screenshot.h"
#include "engine/ui/ClickUi.h"

namespace runner {

bool EngineDevice::ToScreen(const ScriptPoint& point, engine::Vec2& screen, std::string& error) {
  if (point.space == PointSpace::Screen) {
    screen = {point.x, point.y};
    return true;
  }
  engine::Camera* camera = engine::Camera::Main(world_);
  if (!camera) {
    error = "no camera to place a world point: the loaded scenes have no enabled camera";
    return false;
  }
  // Script points carry no depth, so the point is put on the plane z = 0 before it is projected.
  engine::Vec3 p = camera->WorldToScreenPoint({point.x, point.y, 0});
  screen = {p.x, p.y};
  return true;
}

bool EngineDevice::Press(int pointer, engine::Vec2 screen, std::string&) {
  world_.System<engine::Input>().Press(pointer, screen);
  return true;
}

bool EngineDevice::Move(int pointer, engine::Vec2 screen, std::string&) {
  world_.System<engine::Input>().Move(pointer, screen);
  return true;
}

bool EngineDevice::Release(int pointer, engine::Vec2 screen, std::string&) {
  world_.System<engine::Input>().Release(pointer, screen);
  return true;
}

bool EngineDevice::Back(std::string&) {
  world_.System<engine::Input>().PressBackKey();
  return true;
}

bool EngineDevice::Click(std::string_view path, std::string& error) {
  // A path that leads nowhere is most often a guess: name what is there instead.
  if (FindNamed(world_, path, true).empty()) {
    // Called for the text it writes to error.
    FindOne(world_, path, error);
    return false;
  }
  if (engine::ClickUi(world_, path)) return true;
  // The path did lead to something here, so the message speaks of the click and not of the name.
  error = fmt::format("could not click '{}' (see the log)", path);
  return false;
}

bool EngineDevice::Screenshot(const std::filesystem::path& file, std::string& error) {
  if (engine::SaveScreenshotPng(world_, file)) return true;
  error = fmt::format("the screenshot '{}' could not be written (see the log)", file.string());
  return false;
}

}  // namespace runner
