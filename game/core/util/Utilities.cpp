/*
 * Two unrelated helpers: one steps a text of dots through a four-step cycle, the other resamples a
 * texture to a new size.
 */
#include "game/core/util/Utilities.h"

#include "engine/render/Texture.h"

std::string Utilities::GetIncreasingDots(std::string_view text) {
  if (text.empty()) return ".";
  if (text == ".") return "..";
  if (text == "..") return "...";
  if (text == "...") return "";
  return ".";
}

std::unique_ptr<engine::Texture2D> Utilities::ScaleTexture(const engine::Texture& source, int width, int height) {
  if (width <= 0 || height <= 0) return nullptr;
  auto scaled = std::make_unique<engine::Texture2D>(width, height, source.Format());
  // Dividing by the full size keeps coordinates below 1: a width of 4 samples at 0, 0.25, 0.5 and
  // 0.75.
  for (int y = 0; y < height; ++y)
    for (int x = 0; x < width; ++x)
      scaled->SetPixel(x, y,
                       source.GetPixelBilinear(static_cast<float>(x) / width, static_cast<float>(y) / height));
  scaled->Apply();
  return scaled;
}
