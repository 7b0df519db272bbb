#include "engine/render/ImageCodec.h"

#include <libdeflate.h>
#include <stb/stb_image.h>

#include <algorithm>
#include <limits>
#include <memory>

namespace engine {

namespace {

constexpr int kMaxSide = Texture::kMaxSize;

void PutBE32(uint8_t* at, uint32_t v) {
  at[0] = static_cast<uint8_t>(v >> 24);
  at[1] = static_cast<uint8_t>(v >> 16);
  at[2] = static_cast<uint8_t>(v >> 8);
  at[3] = static_cast<uint8_t>(v);
}

// Finishes a chunk whose data already sits at the end of out, after 8 bytes left at start for its
// length and type: fills those in and appends the CRC of type and data.
void CloseChunk(std::vector<uint8_t>& out, size_t start, const char (&type)[5]) {
  const size_t length = out.size() - start - 8;
  PutBE32(out.data() + start, static_cast<uint32_t>(length));
  std::copy(type, type + 4, out.begin() + static_cast<std::ptrdiff_t>(start) + 4);
  const uint32_t crc = libdeflate_crc32(0, out.data() + start + 4, length + 4);
  out.resize(out.size() + 4);
  PutBE32(out.data() + out.size() - 4, crc);
}

// The PNG row filters used: each byte minus the one a pixel to the left ("sub"), or minus the one
// a row above ("up").
constexpr uint8_t kFilterSub = 1, kFilterUp = 2;

// Filtered rows, top row first, each led by its filter type. The first row has nothing above it and
// takes "sub"; every other row takes "up", which on drawn pictures compresses as well as choosing
// per row and costs one subtraction a byte.
template <int Channels>
void FilterRows(int width, int height, std::span<const Color32> pixels, uint8_t* out) {
  const size_t rowBytes = static_cast<size_t>(width) * Channels + 1;
  for (int y = 0; y < height; ++y) {
    // Files store the top row first; textures keep the bottom row first.
    const Color32* src = pixels.data() + static_cast<size_t>(height - 1 - y) * width;
    uint8_t* row = out + rowBytes * y;
    if (y == 0) {
      *row++ = kFilterSub;
      Color32 left{0, 0, 0, 0};
      for (int x = 0; x < width; ++x, row += Channels) {
        const Color32 p = src[x];
        row[0] = static_cast<uint8_t>(p.r - left.r);
        row[1] = static_cast<uint8_t>(p.g - left.g);
        row[2] = static_cast<uint8_t>(p.b - left.b);
        if constexpr (Channels == 4) row[3] = static_cast<uint8_t>(p.a - left.a);
        left = p;
      }
      continue;
    }
    *row++ = kFilterUp;
    const Color32* above = src + width;
    for (int x = 0; x < width; ++x, row += Channels) {
      row[0] = static_cast<uint8_t>(src[x].r - above[x].r);
      row[1] = static_cast<uint8_t>(src[x].g - above[x].g);
      row[2] = static_cast<uint8_t>(src[x].b - above[x].b);
      if constexpr (Channels == 4) row[3] = static_cast<uint8_t>(src[x].a - above[x].a);
    }
  }
}

struct CompressorDeleter {
  void operator()(libdeflate_compressor* c) const { libdeflate_free_compressor(c); }
};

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

// A small writer over libdeflate: stb_image_write took ten times as long for a screenshot (its own
// deflate and a filter search on every row) and wrote a larger file.
std::vector<uint8_t> EncodePng(int width, int height, std::span<const Color32> pixels, bool withAlpha) {
  std::vector<uint8_t> png;
  if (width <= 0 || height <= 0 || pixels.size() != static_cast<size_t>(width) * height) return png;
  const int channels = withAlpha ? 4 : 3;
  std::vector<uint8_t> rows((static_cast<size_t>(width) * channels + 1) * height);
  if (withAlpha)
    FilterRows<4>(width, height, pixels, rows.data());
  else
    FilterRows<3>(width, height, pixels, rows.data());

  // Level 1, the fastest: screenshots are taken during play, where their time matters more than their size.
  const std::unique_ptr<libdeflate_compressor, CompressorDeleter> compressor(libdeflate_alloc_compressor(1));
  if (!compressor) return png;
  const size_t bound = libdeflate_zlib_compress_bound(compressor.get(), rows.size());
  static constexpr uint8_t kSignature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  png.reserve(sizeof kSignature + 25 + 12 + bound + 12);
  png.assign(std::begin(kSignature), std::end(kSignature));

  size_t start = png.size();
  png.resize(start + 8 + 13);
  uint8_t* header = png.data() + start + 8;
  PutBE32(header, static_cast<uint32_t>(width));
  PutBE32(header + 4, static_cast<uint32_t>(height));
  header[8] = 8;                             // bits per channel
  header[9] = withAlpha ? 6 : 2;             // colour type: RGBA or RGB
  header[10] = header[11] = header[12] = 0;  // deflate, adaptive filtering, no interlace
  CloseChunk(png, start, "IHDR");

  start = png.size();
  png.resize(start + 8 + bound);
  // A zlib stream: header, deflate data and the Adler-32 of the rows.
  const size_t packed =
      libdeflate_zlib_compress(compressor.get(), rows.data(), rows.size(), png.data() + start + 8, bound);
  if (packed == 0 || packed > static_cast<size_t>(std::numeric_limits<int32_t>::max())) return {};
  png.resize(start + 8 + packed);
  CloseChunk(png, start, "IDAT");

  start = png.size();
  png.resize(start + 8);
  CloseChunk(png, start, "IEND");
  return png;
}

}  // namespace engine
