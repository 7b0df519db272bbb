#pragma once

#include <cstdint>
#include <filesystem>
#include <vector>

namespace engine {

class World;

// The screen as it is drawn now (every screen camera, main camera included), as PNG bytes.
std::vector<uint8_t> CaptureScreenshotPng(World& world);
// The same, written through world.Files(); a relative path is taken inside the data folder.
// False (logged) when nothing could be written.
bool SaveScreenshotPng(World& world, const std::filesystem::path& file);

}  // namespace engine
