/*
 * Follows SVG drawings from text to pixels at three levels: the plain renderer, the cache that
 * keeps one texture per file and size, and the content sprites that name a drawing. The first two
 * share one small picture whose quarters differ, so a flip, a wrong stretch or a wrong alpha shows
 * up at a known pixel. RenderCount tells a reused texture from a new rendering. Bad input is
 * followed as well, from the error text to the colour box and log line that a sprite ends up with.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/content/Content.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/Drawing.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "support/TestWorld.h"

namespace {

using engine::Color32;

// The length comes from the view, so no terminating zero becomes part of the document.
std::vector<uint8_t> Bytes(std::string_view text) { return {text.begin(), text.end()}; }

// Top left quarter opaque red; bottom right quarter #804020 at half opacity; the rest clear.
constexpr std::string_view kQuarters =
    R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4" preserveAspectRatio="none">)"
    R"(<rect x="0" y="0" width="2" height="2" fill="#FF0000"/>)"
    R"(<rect x="2" y="2" width="2" height="2" fill="#804020" fill-opacity="0.5"/></svg>)";

// Pixels lie row after row from the bottom, so (0, 3) in a picture 4 wide is index 12. There is no
// bounds check, which is why the tests assert the pixel count first.
Color32 At(const std::vector<Color32>& pixels, int width, int x, int y) {
  return pixels[static_cast<size_t>(y) * width + x];
}

// Half opacity is 127.5 of 255, so 127 and 128 are equally good answers; the tolerance absorbs
// such rounding in each channel.
void ExpectNear(Color32 got, Color32 want, int tolerance, const std::string& where) {
  EXPECT_NEAR(got.r, want.r, tolerance) << where;
  EXPECT_NEAR(got.g, want.g, tolerance) << where;
  EXPECT_NEAR(got.b, want.b, tolerance) << where;
  EXPECT_NEAR(got.a, want.a, tolerance) << where;
}

TEST(RenderSvgTest, DrawsTheDocumentBottomRowFirstWithStraightAlpha) {
  std::vector<Color32> pixels;
  std::string error;
  ASSERT_TRUE(engine::RenderSvg(Bytes(kQuarters), 4, 4, pixels, error)) << error;
  ASSERT_EQ(pixels.size(), 16u);
  // Row 0 is the bottom of the drawing.
  EXPECT_EQ(At(pixels, 4, 0, 3), (Color32{255, 0, 0, 255}));
  // The red quarter spans y 0 to 2 from the top, which is rows 3 and 2 here. This pixel is its
  // inner corner, and the clear pixel at (0, 0) below would be red if the picture came out upside
  // down.
  EXPECT_EQ(At(pixels, 4, 1, 2), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(pixels, 4, 3, 3), (Color32{0, 0, 0, 0}));
  EXPECT_EQ(At(pixels, 4, 0, 0), (Color32{0, 0, 0, 0}));
  // Half covered: the colour comes back undivided by its alpha, not darkened.
  ExpectNear(At(pixels, 4, 3, 0), {0x80, 0x40, 0x20, 128}, 2, "translucent quarter");
  ExpectNear(At(pixels, 4, 2, 1), {0x80, 0x40, 0x20, 128}, 2, "translucent quarter");
}

TEST(RenderSvgTest, StretchesTheViewBoxOverAnyPixelSize) {
  std::vector<Color32> pixels;
  std::string error;
  // Each drawing unit becomes 2 pixels across and half a pixel up. Red therefore fills columns 0
  // to 3 of row 1 and stops before column 4. Without preserveAspectRatio="none" the square drawing
  // would keep its shape and leave the sides empty.
  ASSERT_TRUE(engine::RenderSvg(Bytes(kQuarters), 8, 2, pixels, error)) << error;
  ASSERT_EQ(pixels.size(), 16u);
  EXPECT_EQ(At(pixels, 8, 3, 1), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(At(pixels, 8, 4, 1), (Color32{0, 0, 0, 0}));
  ExpectNear(At(pixels, 8, 7, 0), {0x80, 0x40, 0x20, 128}, 2, "translucent quarter");
}

TEST(RenderSvgTest, RefusesWhatIsNotADrawingWithAReason) {
  // The first four cases have bad bytes: nothing, plain text, markup cut off inside a tag, and the
  // signature of a PNG file. The last two pair a good document with a zero width and a height one
  // past the limit, so only the size can be the reason for refusal.
  const struct {
    std::string_view bytes;
    int width, height;
  } cases[] = {
      {"", 4, 4},
      {"not a drawing at all", 4, 4},
      {R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="0 0 4 4"><rect width="4")", 4, 4},
      {"\x89PNG\r\n\x1a\n", 4, 4},
      {kQuarters, 0, 4},
      {kQuarters, 4, engine::Texture::kMaxSize + 1},
  };
  for (const auto& c : cases) {
    std::vector<Color32> pixels;
    std::string error;
    EXPECT_FALSE(engine::RenderSvg(Bytes(c.bytes), c.width, c.height, pixels, error)) << c.bytes;
    EXPECT_FALSE(error.empty()) << c.bytes;
    EXPECT_EQ(error.find('\n'), std::string::npos) << "one log line: " << error;
  }
}

class DrawingCacheTest : public testing_support::WorldTest {
 protected:
  // The write is checked with EXPECT because an ASSERT can only be used in a function returning
  // void.
  std::filesystem::path Write(const std::string& name, std::string_view text) {
    const auto file = world().Files().DataRoot() / name;
    EXPECT_TRUE(world().Files().WriteAllText(file, text));
    return file;
  }
  // Every test gets its own fixture object, and with it an empty cache, so render counts do not
  // carry over from one test to the next.
  engine::DrawingCache cache;
  std::string error;
};

TEST_F(DrawingCacheTest, DrawsEachFileOncePerSize) {
  const auto file = Write("quarters.svg", kQuarters);
  engine::Texture2D* first = cache.Get(world().Files(), file, 4, 4, error);
  ASSERT_NE(first, nullptr) << error;
  EXPECT_EQ(first->GetPixel32(0, 3), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(cache.Get(world().Files(), file, 4, 4, error), first);
  // The extra "." spells the same file differently. It must find the existing entry, or the count
  // below would be 2.
  EXPECT_EQ(cache.Get(world().Files(), file.parent_path() / "." / "quarters.svg", 4, 4, error), first);
  EXPECT_EQ(cache.RenderCount(), 1);

  // The size is part of the key: the same file at 8 x 4 is rendered once more, and asking for that
  // size again leaves the count at 2.
  engine::Texture2D* wide = cache.Get(world().Files(), file, 8, 4, error);
  ASSERT_NE(wide, nullptr);
  EXPECT_NE(wide, first);
  EXPECT_EQ(wide->Width(), 8);
  EXPECT_EQ(cache.RenderCount(), 2);
  EXPECT_EQ(cache.Get(world().Files(), file, 8, 4, error), wide);
  EXPECT_EQ(cache.RenderCount(), 2);
}

TEST_F(DrawingCacheTest, FailuresAreRememberedWithTheirReason) {
  const auto broken = Write("broken.svg", "<svg xmlns=\"http://www.w3.org/2000/svg\"><rect");
  EXPECT_EQ(cache.Get(world().Files(), broken, 4, 4, error), nullptr);
  EXPECT_NE(error.find("is not a drawing"), std::string::npos) << error;
  // Cleared so that the second call has to supply the reason itself; text left from the first call
  // would otherwise satisfy the check.
  error.clear();
  EXPECT_EQ(cache.Get(world().Files(), broken, 4, 4, error), nullptr);
  EXPECT_NE(error.find("is not a drawing"), std::string::npos) << error;
  // The failed attempt counts as one rendering, and the second request is answered from memory
  // without trying again.
  EXPECT_EQ(cache.RenderCount(), 1);

  EXPECT_EQ(cache.Get(world().Files(), world().Files().DataRoot() / "absent.svg", 4, 4, error), nullptr);
  EXPECT_EQ(error, "does not exist");
  EXPECT_FALSE(LogHas("no such file")) << "one line for a missing drawing, written by whoever asked";
}

class DrawingContentTest : public testing_support::WorldTest {
 protected:
  // The base set-up comes first because the bundle is loaded into its world. A fatal failure here
  // keeps the test body from running with no content.
  void SetUp() override {
    WorldTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/drawings"), nullptr);
  }
  engine::Sprite* Find(std::string_view path) { return world().GetContent().FindAsset<engine::Sprite>(path); }
};

TEST_F(DrawingContentTest, SpritesNamingADrawingShowItAtTheirSizeSharedPerSize) {
  engine::Sprite* sprite = Find("Sprites/Quarters");
  ASSERT_NE(sprite, nullptr);
  const engine::Texture2D* texture = sprite->GetTexture();
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 4);
  EXPECT_EQ(texture->GetPixel32(0, 3), (Color32{255, 0, 0, 255}));
  EXPECT_EQ(texture->GetPixel32(3, 3), (Color32{0, 0, 0, 0}));
  // Four pixels make four units, so this sprite has one pixel per unit.
  EXPECT_EQ(sprite->Size(), (engine::Vec2{4, 4}));

  // Another sprite of the drawing at the same pixel size shares the texture; its own pixels per
  // unit still sets its world size.
  engine::Sprite* again = Find("Sprites/QuartersAgain");
  ASSERT_NE(again, nullptr);
  EXPECT_EQ(again->GetTexture(), texture);
  // The same four pixels cover two units here, at two pixels per unit. Sharing a texture must not
  // share this scale.
  EXPECT_EQ(again->Size(), (engine::Vec2{2, 2}));
  engine::Sprite* wide = Find("Sprites/QuartersWide");
  ASSERT_NE(wide, nullptr);
  EXPECT_NE(wide->GetTexture(), texture);
  EXPECT_EQ(wide->GetTexture()->Width(), 8);
  EXPECT_EQ(world().System<engine::RenderSystem>().Drawings().RenderCount(), 2) << "one drawing at two sizes";
}

TEST_F(DrawingContentTest, ABadDrawingLeavesTheColourBoxAndOneLogLine) {
  // Each sprite has its own box colour, so showing the wrong fallback fails. The first expected
  // line stops at the colon because a more specific reason follows it, while the last one is
  // refused for its path, which climbs out with "..".
  const struct {
    const char* path;
    Color32 box;
    const char* line;
  } cases[] = {
      {"Sprites/Broken", {0, 255, 0, 255}, "Sprites/Broken: drawing 'sprites/drawing_broken.svg' is not a drawing: "},
      {"Sprites/Missing", {0, 0, 255, 255},
       "Sprites/Missing: drawing 'sprites/drawing_missing.svg' does not exist; showing its colour box"},
      {"Sprites/Outside", {255, 0, 0, 255}, "Sprites/Outside: drawing '../build.json' is not a content path"},
  };
  for (const auto& c : cases) {
    engine::Sprite* sprite = Find(c.path);
    ASSERT_NE(sprite, nullptr) << c.path;
    // The box is 3 pixels wide, unlike the drawings of 4 and 8 pixels, so the width alone shows
    // that the fallback is in use.
    EXPECT_EQ(sprite->GetTexture()->Width(), 3) << c.path;
    EXPECT_EQ(sprite->GetTexture()->GetPixel32(1, 1), c.box) << c.path;
    EXPECT_TRUE(LogHas(c.line)) << c.line;
  }
  EXPECT_FALSE(LogHas("no such file"));
}

}  // namespace
