/*
 * Renders the screen on demand, encodes it as PNG and can write the bytes to a file.
 * SaveScreenshotPng relies on CaptureScreenshotPng and takes an empty result to mean that encoding
 * failed.
 */
#include "engine/render/Screenshot.h"

#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Camera.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/RenderSystem.h"

namespace engine {

std::vector<uint8_t> CaptureScreenshotPng(World& world) {
  // A missing camera only earns a warning; the capture still goes ahead.
  if (!Camera::Main(world)) world.GetLog().Warning("Screenshot: no enabled camera; the picture is black");
  auto& system = world.System<RenderSystem>();
  // Must come before the picture is read, or the capture would show whatever was rendered earlier.
  system.RenderScreen();
  const Texture& screen = system.ScreenPicture();
  // The screen is opaque: the picture is stored without alpha.
  return EncodePng(screen.Width(), screen.Height(), screen.Data(), false);
}

bool SaveScreenshotPng(World& world, const std::filesystem::path& file) {
  const std::vector<uint8_t> png = CaptureScreenshotPng(world);
  if (png.empty()) {
    world.GetLog().Error("Screenshot: the picture could not be encoded");
    return false;
  }
  const std::filesystem::path target = file.is_relative() ? world.Files().DataRoot() / file : file;
  if (!world.Files().WriteAllBytes(target, png)) return false;
  world.GetLog().Infof("Screenshot saved to {}", target.string());
  return true;
}

}  // namespace engine
