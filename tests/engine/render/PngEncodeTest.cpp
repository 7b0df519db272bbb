// PNG files the engine writes, read back by stb_image and by a reader written here that checks what
// stb_image lets pass: chunk order and CRCs, the zlib stream and its Adler-32, the row filters.
#include <gtest/gtest.h>
#include <libdeflate.h>

#include <array>
#include <cstdlib>
#include <optional>
#include <string>

#include "engine/render/ImageCodec.h"

namespace render_test {
namespace {

using engine::Color32;

// PNG stores numbers with the high byte first: 00 00 00 0D is 13. The casts come before the shifts
// because a byte of 0x80 or more, promoted to int, would be shifted into the sign bit. The caller
// ensures that four bytes are there.
uint32_t ReadBE32(const uint8_t* p) {
  return static_cast<uint32_t>(p[0]) << 24 | static_cast<uint32_t>(p[1]) << 16 | static_cast<uint32_t>(p[2]) << 8 | p[3];
}

// Bitwise CRC-32 (the one PNG chunks carry), kept apart from the writer's library on purpose.
uint32_t Crc32(const uint8_t* data, size_t size) {
  // Starting from all ones makes leading zero bytes count; from zero they would leave the value
  // unchanged.
  uint32_t crc = 0xFFFFFFFFu;
  for (size_t i = 0; i < size; ++i) {
    crc ^= data[i];
    // The subtraction gives all ones when the lowest bit is set and zero otherwise, so the
    // polynomial is mixed in only when a 1 is shifted out.
    for (int k = 0; k < 8; ++k) crc = (crc >> 1) ^ (0xEDB88320u & (0u - (crc & 1)));
  }
  return ~crc;
}

struct StrictPng {
  int width = 0, height = 0, channels = 0;
  std::vector<Color32> pixels;  // bottom row first, like textures
  std::vector<uint8_t> filters;  // per row, top row first
};

// Reads the file, failing the test on anything a strict reader would refuse.
std::optional<StrictPng> ReadStrict(const std::vector<uint8_t>& png) {
  static constexpr std::array<uint8_t, 8> kSignature{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  if (png.size() < 8 || !std::equal(kSignature.begin(), kSignature.end(), png.begin())) {
    ADD_FAILURE() << "no PNG signature";
    return std::nullopt;
  }
  StrictPng out;
  std::vector<uint8_t> zlib;
  std::vector<std::string> order;
  // Here "at" is the start of a chunk: 4 bytes of length, 4 of type, the data, then 4 of CRC. Even
  // a chunk without data takes 12 bytes.
  for (size_t at = 8; at < png.size();) {
    if (png.size() - at < 12) {
      ADD_FAILURE() << "chunk cut short at " << at;
      return std::nullopt;
    }
    const uint32_t length = ReadBE32(&png[at]);
    // Written as a subtraction, which cannot wrap because at least 12 bytes are known to remain.
    // The check must precede every read that uses the length.
    if (length > png.size() - at - 12) {
      ADD_FAILURE() << "chunk length runs past the end at " << at;
      return std::nullopt;
    }
    const std::string type(png.begin() + at + 4, png.begin() + at + 8);
    const uint8_t* data = &png[at + 8];
    // The CRC covers the type and the data but not the length field, hence the start at +4 and the
    // 4 extra bytes. A mismatch is recorded and reading goes on.
    EXPECT_EQ(ReadBE32(data + length), Crc32(&png[at + 4], length + 4)) << "CRC of " << type;
    if (type == "IHDR") {
      EXPECT_EQ(length, 13u);
      out.width = static_cast<int>(ReadBE32(data));
      out.height = static_cast<int>(ReadBE32(data + 4));
      EXPECT_EQ(data[8], 8) << "bit depth";
      EXPECT_TRUE(data[9] == 2 || data[9] == 6) << "colour type " << +data[9];
      // Colour type 6 is RGBA and 2 is RGB. The count stays 0 if no header is found, which is
      // tested after the loop.
      out.channels = data[9] == 6 ? 4 : 3;
      EXPECT_EQ(data[10] | data[11] | data[12], 0) << "compression, filter method, interlace";
    }
    // The IDAT chunks are pieces of a single zlib stream and may be cut anywhere, so they are
    // joined before inflating.
    if (type == "IDAT") zlib.insert(zlib.end(), data, data + length);
    order.push_back(type);
    at += 12 + length;
  }
  EXPECT_GE(order.size(), 3u);
  EXPECT_EQ(order.front(), "IHDR");
  EXPECT_EQ(order.back(), "IEND");
  if (out.channels == 0 || out.width <= 0 || out.height <= 0) return std::nullopt;

  // One filter byte precedes each row. A 37 x 23 RGB picture has rows of 37 * 3 + 1 = 112 bytes,
  // 2576 in all.
  const size_t rowBytes = static_cast<size_t>(out.width) * out.channels + 1;
  std::vector<uint8_t> rows(rowBytes * out.height);
  libdeflate_decompressor* inflater = libdeflate_alloc_decompressor();
  size_t inflated = 0;
  // Refuses a bad zlib header, a bad Adler-32 and a stream of any other length than the rows'.
  const libdeflate_result result =
      libdeflate_zlib_decompress(inflater, zlib.data(), zlib.size(), rows.data(), rows.size(), &inflated);
  libdeflate_free_decompressor(inflater);
  if (result != LIBDEFLATE_SUCCESS || inflated != rows.size()) {
    ADD_FAILURE() << "the zlib stream does not inflate to the rows (result " << result << ")";
    return std::nullopt;
  }

  const int bpp = out.channels;
  // The row above the top one counts as zeros. Both buffers leave out the filter byte, so their
  // indices match the pixel bytes.
  std::vector<uint8_t> prior(rowBytes - 1, 0), line(rowBytes - 1);
  out.pixels.resize(static_cast<size_t>(out.width) * out.height);
  for (int y = 0; y < out.height; ++y) {
    const uint8_t* row = &rows[rowBytes * y];
    out.filters.push_back(row[0]);
    for (size_t i = 0; i < line.size(); ++i) {
      // The neighbours are the same channel of the pixel to the left (a), above (b) and above left
      // (c). Those to the left of the first pixel count as 0.
      const int a = i >= static_cast<size_t>(bpp) ? line[i - bpp] : 0, b = prior[i];
      const int c = i >= static_cast<size_t>(bpp) ? prior[i - bpp] : 0;
      int predicted = 0;
      switch (row[0]) {
        case 0: break;
        case 1: predicted = a; break;
        case 2: predicted = b; break;
        case 3: predicted = (a + b) / 2; break;
        case 4: {
          // Paeth picks the neighbour nearest to a + b - c. With a = 10, b = 20, c = 12 the target
          // is 18 at distances 8, 2 and 6, so b is used. Ties go to a, then b.
          const int p = a + b - c, pa = std::abs(p - a), pb = std::abs(p - b), pc = std::abs(p - c);
          predicted = pa <= pb && pa <= pc ? a : pb <= pc ? b : c;
          break;
        }
        default:
          ADD_FAILURE() << "row " << y << " has filter type " << +row[0];
          return std::nullopt;
      }
      // The sum wraps at 256: 250 plus a prediction of 10 gives 4. The restored byte is stored at
      // once because later bytes of the row use it as their left neighbour.
      line[i] = static_cast<uint8_t>(row[1 + i] + predicted);
    }
    for (int x = 0; x < out.width; ++x) {
      const uint8_t* p = &line[static_cast<size_t>(x) * bpp];
      // The file's first row is the top of the picture, so it lands in the last row of pixels.
      // Without an alpha channel the pixel is opaque.
      out.pixels[static_cast<size_t>(out.height - 1 - y) * out.width + x] = {p[0], p[1], p[2],
                                                                             bpp == 4 ? p[3] : uint8_t{255}};
    }
    // The finished row becomes the one above for the next pass, and the old buffer is overwritten
    // completely.
    std::swap(prior, line);
  }
  return out;
}

// Smooth ramps, hard edges, noise and every alpha: what drawn pictures hold.
std::vector<Color32> VariedPixels(int w, int h) {
  std::vector<Color32> pixels;
  uint32_t seed = 7;
  for (int y = 0; y < h; ++y)
    for (int x = 0; x < w; ++x) {
      // The fixed seed and wrapping unsigned arithmetic give the same pixels on every run. The
      // noise is taken from the top byte because the low bits of such a generator repeat after a
      // few steps.
      seed = seed * 1664525u + 1013904223u;
      const uint8_t noise = static_cast<uint8_t>(seed >> 24);
      // The max keeps a picture one column wide from dividing by zero. Alpha wraps at 256, so x =
      // 9 in row 0 gives 279 - 256 = 23.
      pixels.push_back({static_cast<uint8_t>(x * 255 / std::max(1, w - 1)), static_cast<uint8_t>((x / 4 + y / 4) % 2 ? 250 : 5),
                        y % 3 == 0 ? noise : static_cast<uint8_t>(y * 7), static_cast<uint8_t>(x * 31 + y * 17)});
    }
  return pixels;
}

TEST(PngEncodeTest, FilesAreStrictlyValidAndKeepEveryPixel) {
  struct Case {
    int w, h;
    bool alpha;
  };
  // A single pixel, a single column and a single row have no left or upper neighbours for some or
  // all pixels, where a filter goes wrong most easily.
  for (const Case c : {Case{1, 1, true}, Case{1, 9, false}, Case{9, 1, true}, Case{37, 23, false}, Case{64, 48, true},
                       Case{300, 200, false}}) {
    SCOPED_TRACE(std::to_string(c.w) + " x " + std::to_string(c.h) + (c.alpha ? " RGBA" : " RGB"));
    const std::vector<Color32> pixels = VariedPixels(c.w, c.h);
    // Without an alpha channel the original alpha is lost, so both readers are expected to return
    // 255.
    std::vector<Color32> expected = pixels;
    if (!c.alpha)
      for (Color32& p : expected) p.a = 255;
    const std::vector<uint8_t> png = engine::EncodePng(c.w, c.h, pixels, c.alpha);

    const std::optional<StrictPng> strict = ReadStrict(png);
    ASSERT_TRUE(strict.has_value());
    EXPECT_EQ(strict->width, c.w);
    EXPECT_EQ(strict->height, c.h);
    EXPECT_EQ(strict->channels, c.alpha ? 4 : 3);
    EXPECT_EQ(strict->pixels, expected);

    engine::DecodedImage decoded;
    std::string error;
    ASSERT_TRUE(engine::DecodeImage(png, decoded, error)) << error;
    EXPECT_EQ(decoded.width, c.w);
    EXPECT_EQ(decoded.height, c.h);
    EXPECT_EQ(decoded.pixels, expected);
  }
}

TEST(PngEncodeTest, RowsAreFilteredAndTheFileIsSmallerThanThePixels) {
  const int w = 120, h = 80;
  const std::vector<uint8_t> png = engine::EncodePng(w, h, VariedPixels(w, h), false);
  const std::optional<StrictPng> strict = ReadStrict(png);
  ASSERT_TRUE(strict.has_value());
  // Nothing lies above the top row; "up" filters every row below it.
  EXPECT_EQ(strict->filters.front(), 1);
  for (size_t y = 1; y < strict->filters.size(); ++y) EXPECT_EQ(strict->filters[y], 2) << "row " << y;
  // The RGB pixels take 120 * 80 * 3 = 28800 bytes, so the file has to stay under 14400.
  EXPECT_LT(png.size(), static_cast<size_t>(w) * h * 3 / 2);
}

TEST(PngEncodeTest, NothingIsWrittenForAMissizedPicture) {
  // Four pixels fit 2 x 2 but not a 3 x 2 picture, which needs six. The accepted call at the end
  // shows that the size is what makes the others fail.
  const std::vector<Color32> four(4);
  EXPECT_TRUE(engine::EncodePng(0, 4, four, true).empty());
  EXPECT_TRUE(engine::EncodePng(2, -2, four, true).empty());
  EXPECT_TRUE(engine::EncodePng(3, 2, four, false).empty());
  EXPECT_FALSE(engine::EncodePng(2, 2, four, false).empty());
}

}  // namespace
}  // namespace render_test
