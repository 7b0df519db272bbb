/*
 * Exercises textures from single pixels up to files: access rules, formats, sampling, PNG and JPEG
 * coding, reading back the screen, blits and the lifetime of runtime assets. Textures made on the
 * stack serve the plain pixel and codec tests, while those created through the world belong to the
 * render system and can be destroyed through it. Pixel row 0 is the bottom row, whereas Letters
 * lists the top row first. Failure cases check the return value and, where the texture could have
 * been altered, that it kept its old state.
 */
#include <gtest/gtest.h>

#include <stb/stb_image_write.h>

#include "RenderFixture.h"
#include "engine/core/Routine.h"
#include "engine/platform/FileSystem.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Material.h"
#include "engine/render/Screenshot.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Color32;

class TextureTest : public RenderTest {};

TEST_F(TextureTest, PixelAccessClampsReadsAndIgnoresWritesOutside) {
  engine::Texture2D texture(3, 2);
  texture.SetPixel(2, 1, Color::Red());
  // If writes were clamped as reads are, this green would land on the red pixel (2, 1), and the
  // next write would land on (0, 0). Both pixels are checked below.
  texture.SetPixel(3, 1, Color::Green());
  texture.SetPixel(-1, 0, Color::Green());
  EXPECT_EQ(texture.GetPixel(2, 1), Color::Red());
  EXPECT_EQ(texture.GetPixel(9, 9), Color::Red());
  EXPECT_EQ(texture.GetPixel(0, 0), Color::Clear());
  std::vector<Color> pixels = texture.GetPixels();
  ASSERT_EQ(pixels.size(), 6u);
  // Pixels are stored row by row from the bottom, so (2, 1) in a texture 3 wide is index 1 x 3 + 2
  // = 5.
  EXPECT_EQ(pixels[5], Color::Red());
  pixels.pop_back();
  // The array must hold exactly width x height colours; five for a 3 x 2 texture are refused.
  EXPECT_FALSE(texture.SetPixels(pixels));
  EXPECT_FALSE(texture.Reinitialize(0, 5));
  EXPECT_EQ(texture.Width(), 3);
}

TEST_F(TextureTest, RGB24KeepsAlphaOpaque) {
  engine::Texture2D texture(2, 2, engine::TextureFormat::RGB24);
  EXPECT_EQ(texture.GetPixel32(0, 0), (Color32{0, 0, 0, 255}));
  texture.SetPixel(1, 1, Color(1, 0, 0, 0.2f));
  // The format has no alpha to store, so the 0.2 written above reads back as 255.
  EXPECT_EQ(texture.GetPixel32(1, 1), (Color32{255, 0, 0, 255}));
}

TEST_F(TextureTest, BilinearSamplingBlendsNeighbours) {
  engine::Texture2D texture(2, 1);
  texture.SetPixel(0, 0, Color::Black());
  texture.SetPixel(1, 0, Color::White());
  // On 2 pixels, u maps to u x 2 - 0.5. So 0.5 falls halfway between the pixels, 0.25 on the
  // centre of the black one, and 1.0 beyond the white one, where the edge colour holds.
  EXPECT_NEAR(texture.GetPixelBilinear(0.5f, 0.5f).r, 0.5f, 1e-5f);
  EXPECT_NEAR(texture.GetPixelBilinear(0.25f, 0.5f).r, 0.0f, 1e-5f);
  EXPECT_NEAR(texture.GetPixelBilinear(1.0f, 0.5f).r, 1.0f, 1e-5f);
}

TEST_F(TextureTest, PngRoundTripKeepsPixelsAndOrientation) {
  engine::Texture2D texture(3, 2);
  // The marked pixels are not symmetrical, so a flipped row order or swapped channels would break
  // the final comparison.
  texture.SetPixel(0, 0, Color::Red());
  texture.SetPixel(2, 1, Color(0, 0, 1, 0.5f));
  texture.SetPixel(1, 1, Color(0.2f, 0.4f, 0.6f, 1));
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  ASSERT_GT(png.size(), 8u);
  EXPECT_EQ(png[1], 'P');
  engine::Texture2D decoded;
  ASSERT_TRUE(decoded.LoadImage(png));
  EXPECT_EQ(decoded.Width(), 3);
  EXPECT_EQ(decoded.Height(), 2);
  EXPECT_EQ(decoded.GetPixels32(), texture.GetPixels32());
}

TEST_F(TextureTest, Rgb24EncodesWithoutAlpha) {
  engine::Texture2D texture(2, 2, engine::TextureFormat::RGB24);
  texture.Fill(Color::Green());
  engine::DecodedImage image;
  std::string error;
  ASSERT_TRUE(engine::DecodeImage(texture.EncodeToPNG(), image, error));
  EXPECT_EQ(image.pixels[3], (Color32{0, 255, 0, 255}));
  const std::vector<uint8_t> png = texture.EncodeToPNG();
  // Byte 25 follows the 8-byte signature, 8 bytes of chunk length and type, 4 each of width and
  // height, and the bit depth.
  EXPECT_EQ(png[25], 2) << "PNG colour type 2 is RGB without alpha";
}

TEST_F(TextureTest, JpegDecodes) {
  const std::vector<uint8_t> rgb(4 * 4 * 3, 200);
  std::vector<uint8_t> jpeg;
  // The writer hands over its output in pieces, so the callback has to append to the vector and
  // not replace it.
  stbi_write_jpg_to_func([](void* ctx, void* data, int size) {
    auto* out = static_cast<std::vector<uint8_t>*>(ctx);
    out->insert(out->end(), static_cast<uint8_t*>(data), static_cast<uint8_t*>(data) + size);
  }, &jpeg, 4, 4, 3, rgb.data(), 90);
  engine::Texture2D* texture = engine::Texture2D::Decode(world(), jpeg, "photo");
  ASSERT_NE(texture, nullptr);
  EXPECT_EQ(texture->Width(), 4);
  // JPEG is lossy, so the grey value may differ slightly from 200.
  EXPECT_NEAR(texture->GetPixel32(1, 1).r, 200, 3);
}

TEST_F(TextureTest, CorruptOrTruncatedBytesFailClearly) {
  engine::Texture2D texture(2, 2);
  texture.Fill(Color::Red());
  std::vector<uint8_t> truncated = texture.EncodeToPNG();
  truncated.resize(truncated.size() / 2);
  std::vector<uint8_t> header = texture.EncodeToPNG();
  // The signature (8 bytes) and the IHDR chunk (25 bytes) stay intact, so the size still reads as
  // 2 x 2 and the damage begins in the chunks after them.
  for (size_t i = 33; i < header.size(); ++i) header[i] ^= 0x5A;
  const std::vector<std::vector<uint8_t>> cases{{}, {1, 2, 3}, truncated, header};
  for (const auto& bytes : cases) {
    EXPECT_FALSE(texture.LoadImage(bytes));
    EXPECT_EQ(texture.Width(), 2) << "a failed decode leaves the texture as it was";
    EXPECT_EQ(engine::Texture2D::Decode(world(), bytes, "bad.png"), nullptr);
  }
  EXPECT_TRUE(LogHas("Cannot decode bad.png"));
  EXPECT_TRUE(LogHas("cannot decode image"));
}

TEST_F(TextureTest, ForgedHugeSizeIsRefusedBeforeDecoding) {
  engine::Texture2D texture(1, 1);
  std::vector<uint8_t> png = texture.EncodeToPNG();
  // IHDR width at bytes 16..19: 100000 pixels.
  png[16] = 0, png[17] = 1, png[18] = 0x86, png[19] = 0xA0;
  engine::DecodedImage image;
  std::string error;
  // A refusal returns false and leaves its reason in error.
  EXPECT_FALSE(engine::DecodeImage(png, image, error));
  EXPECT_FALSE(error.empty());
}

TEST_F(TextureTest, ReadPixelsFromTheActiveRenderTextureOrTheScreen) {
  engine::Camera* camera = AddCamera();
  AddSprite("Red", Color::Red(), {-2, -2}, 4, 4);
  engine::Texture2D* copy = engine::Texture2D::Create(world(), 4, 4);
  // With no render texture active, the pixels come from the screen, whose lower left quarter is
  // red.
  copy->ReadPixels({0, 0, 4, 4}, 0, 0);
  EXPECT_EQ(Letters(*copy), (std::vector<std::string>{"RRRR", "RRRR", "RRRR", "RRRR"}));

  auto* target = engine::RenderTexture::Create(world(), 8, 8);
  camera->SetTargetTexture(target);
  camera->Render();
  target->SetPixel(7, 7, Color::Green());
  engine::RenderTexture::SetActive(world(), target);
  // The source block spans 6 to 9, but the target ends at 7, so only 2 x 2 pixels are copied.
  // Source (6, 6) goes to (1, 1) and (7, 7) to (2, 2), while (3, 3) would need (8, 8) and keeps
  // its red.
  copy->ReadPixels({6, 6, 4, 4}, 1, 1);
  // The active texture is shared state of the world, so it is put back to none once the read is
  // done.
  engine::RenderTexture::SetActive(world(), nullptr);
  EXPECT_EQ(Letter(copy->GetPixel32(2, 2)), 'G');
  EXPECT_EQ(Letter(copy->GetPixel32(1, 1)), '.');
  EXPECT_EQ(Letter(copy->GetPixel32(3, 3)), 'R') << "parts outside the source leave pixels alone";
}

TEST_F(TextureTest, ScreenCaptureCompletesAtTheEndOfTheFrame) {
  AddCamera();
  engine::SpriteRenderer* sprite = AddSprite("White", Color::White(), {0, 0}, 8, 8);
  // The request only registers the capture; its texture is filled when the step finishes the
  // frame.
  auto capture = world().System<engine::RenderSystem>().RequestScreenCapture();
  EXPECT_FALSE(capture->IsDone());
  sprite->color = Color::Blue();  // changed later in the same frame: the capture shows it
  world().Step();
  ASSERT_TRUE(capture->IsDone());
  ASSERT_NE(capture->texture, nullptr);
  EXPECT_EQ(Letter(capture->texture->GetPixel32(3, 3)), 'B');
  // The captured texture stays alive until someone destroys it, so the caller has to free it.
  EXPECT_TRUE(world().System<engine::RenderSystem>().DestroyAsset(capture->texture));
}

TEST_F(TextureTest, BlitScalesOrRunsTheShadersProgram) {
  auto& render = world().System<engine::RenderSystem>();
  engine::Texture2D source(2, 2);
  source.SetPixel(1, 1, Color::Red());
  engine::RenderTexture* temp = render.GetTemporary(4, 4);
  render.Blit(source, *temp);
  EXPECT_EQ(Letter(temp->GetPixel32(3, 3)), 'R');
  // Scaling 2 x 2 up to 4 x 4 makes source pixel (1, 1) cover 2 to 3 on both axes. Pixel (1, 1) of
  // the result comes from source (0, 0), which is still clear.
  EXPECT_EQ(Letter(temp->GetPixel32(2, 2)), 'R');
  EXPECT_EQ(temp->GetPixel32(1, 1).a, 0);

  const engine::Shader* invert = engine::Shader::Register(
      "Test/Invert", [](const engine::Texture& src, engine::Texture& dst, const engine::Material& m) {
        for (int y = 0; y < dst.Height(); ++y)
          for (int x = 0; x < dst.Width(); ++x) {
            // The program reads the source at the destination's own coordinates, so nothing is
            // scaled here, and reads beyond the source are clamped to its edge.
            const Color c = src.GetPixel(x, y);
            dst.SetPixel(x, y, Color(1 - c.r, 1 - c.g, 1 - c.b, m.GetFloat("_Alpha")));
          }
      });
  engine::Material* material = engine::Material::Create(world(), invert->Name());
  material->SetFloat("_Alpha", 1);
  render.Blit(source, *temp, material);
  // Red inverts to (0, 1, 1), and the alpha comes from the material's _Alpha of 1.
  EXPECT_EQ(temp->GetPixel32(1, 1), (Color32{0, 255, 255, 255}));
  // The blit itself sets _MainTex to the source, so a program can also reach it through the
  // material.
  EXPECT_EQ(material->GetTexture("_MainTex"), &source);

  render.ReleaseTemporary(temp);
  EXPECT_EQ(render.GetTemporary(4, 4), temp) << "a released texture is handed out again";
  // This pixel was opaque after the inverted blit, so an alpha of 0 shows that reuse wiped it.
  EXPECT_EQ(temp->GetPixel32(1, 1).a, 0) << "cleared on reuse";
}

TEST_F(TextureTest, SaveScreenshotWritesAPngOfTheScreen) {
  AddCamera();
  AddSprite("Red", Color::Red(), {2, 2}, 4, 4);
  ASSERT_TRUE(engine::SaveScreenshotPng(world(), "shots/one.png"));
  // The path given to the screenshot is relative to the data root.
  auto bytes = world().Files().ReadAllBytes(world().Files().DataRoot() / "shots/one.png");
  ASSERT_TRUE(bytes.has_value());
  engine::Texture2D decoded;
  ASSERT_TRUE(decoded.LoadImage(*bytes));
  EXPECT_EQ(decoded.Width(), 8);
  // The sprite spans x and y from 0 to 4, the upper right quarter, so a file saved upside down
  // would fail here.
  EXPECT_EQ(Letters(decoded)[0], "....RRRR");
  EXPECT_EQ(Letters(decoded)[7], "........");
}

TEST_F(TextureTest, RuntimeAssetsAreFreedOnRequestOnly) {
  auto& render = world().System<engine::RenderSystem>();
  engine::Sprite* sprite = engine::Sprite::CreateSolid(world(), Color::Red());
  // The handle does not keep the texture alive; it turns empty once the texture is destroyed.
  engine::Ref<engine::Texture2D> texture = sprite->GetTexture();
  EXPECT_TRUE(render.DestroyAsset(texture.Get()));
  EXPECT_FALSE(texture);
  EXPECT_EQ(sprite->GetTexture(), nullptr) << "the sprite's handle reads empty, no dangling pointer";
  engine::Texture2D stack(1, 1);
  // The render system destroys only assets it owns, so a texture on the stack is refused.
  EXPECT_FALSE(render.DestroyAsset(&stack));
  EXPECT_EQ(engine::Sprite::Create(world(), nullptr, {0, 0, 1, 1}), nullptr);
  // The rect starts at 2 and is 4 wide, so it reaches 6 in a texture of 4. Here creation fails
  // outright, whereas a content record with a bad rect falls back to the whole texture.
  EXPECT_EQ(engine::Sprite::Create(world(), engine::Texture2D::Create(world(), 4, 4), {2, 2, 4, 4}), nullptr);
  EXPECT_TRUE(LogHas("is outside the 4 x 4 texture"));
}

}  // namespace
}  // namespace render_test
