#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <vector>

#include "engine/render/Texture.h"

namespace engine {

// A decoded picture: RGBA pixels, row 0 at the bottom.
struct DecodedImage {
  int width = 0, height = 0;
  std::vector<Color32> pixels;
};

// Decodes PNG or JPEG bytes. False, with the reason in error, for anything else (empty, truncated,
// corrupt, too large).
bool DecodeImage(std::span<const uint8_t> bytes, DecodedImage& out, std::string& error);
// PNG bytes of bottom-up RGBA pixels, written with alpha or without it. Empty on failure.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels, bool withAlpha);

}  // namespace engine
