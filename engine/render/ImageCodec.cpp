#include "engine/render/ImageCodec.h"

#include <stb/stb_image.h>
#include <stb/stb_image_write.h>

#include <limits>

namespace engine {

namespace {

constexpr int kMaxSide = Texture::kMaxSize;

void AppendBytes(void* context, void* data, int size) {
  auto* out = static_cast<std::vector<uint8_t>*>(context);
  auto* bytes = static_cast<const uint8_t*>(data);
  out->insert(out->end(), bytes, bytes + size);
}

}  // namespace

bool DecodeImage(std::span<const uint8_t> bytes, DecodedImage& out, std::string& error) {
  if (bytes.empty()) {
    error = "no bytes";
    return false;
  }
  if (bytes.size() > static_cast<size_t>(std::numeric_limits<int>::max())) {
    error = "too many bytes";
    return false;
  }
  const int length = static_cast<int>(bytes.size());
  int w = 0, h = 0, channels = 0;
  // The size is checked before decoding so a forged header cannot ask for a huge allocation.
  if (!stbi_info_from_memory(bytes.data(), length, &w, &h, &channels)) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "not a picture";
    return false;
  }
  if (w <= 0 || h <= 0 || w > kMaxSide || h > kMaxSide) {
    error = "picture size out of range";
    return false;
  }
  stbi_uc* data = stbi_load_from_memory(bytes.data(), length, &w, &h, &channels, 4);
  if (!data) {
    error = stbi_failure_reason() ? stbi_failure_reason() : "corrupt picture";
    return false;
  }
  out.width = w;
  out.height = h;
  out.pixels.resize(static_cast<size_t>(w) * h);
  // Files store the top row first; textures keep the bottom row first.
  for (int y = 0; y < h; ++y) {
    const stbi_uc* row = data + static_cast<size_t>(h - 1 - y) * w * 4;
    for (int x = 0; x < w; ++x)
      out.pixels[static_cast<size_t>(y) * w + x] = {row[x * 4], row[x * 4 + 1], row[x * 4 + 2], row[x * 4 + 3]};
  }
  stbi_image_free(data);
  return true;
}

std::vector<uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels, bool withAlpha) {
  std::vector<uint8_t> png;
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return png;
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> rows(static_cast<size_t>(width) * height * channels);
  for (int y = 0; y < height; ++y) {
    uint8_t* row = rows.data() + static_cast<size_t>(height - 1 - y) * width * channels;
    for (int x = 0; x < width; ++x) {
      const Color32& p = pixels[static_cast<size_t>(y) * width + x];
      uint8_t* d = row + x * channels;
      d[0] = p.r;
      d[1] = p.g;
      d[2] = p.b;
      if (withAlpha) d[3] = p.a;
    }
  }
  if (!stbi_write_png_to_func(AppendBytes, &png, width, height, channels, rows.data(), width * channels))
    png.clear();
  return png;
}

}  // namespace engine
