// A busy scene drawn by the rasteriser is compared pixel for pixel with reference pictures kept in
// tests/engine/render/reference/. Set TOVIK_UPDATE_REFERENCE=1 to rewrite them after a deliberate
// change to how pictures are drawn.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "RenderFixture.h"
#include "engine/content/Content.h"
#include "engine/platform/Random.h"
#include "engine/render/ImageCodec.h"
#include "engine/render/Light2D.h"
#include "engine/render/LineRenderer.h"
#include "engine/render/Material.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/SpriteMask.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteSkin.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Color32;
using engine::Vec3;

std::filesystem::path ReferenceFile(const std::string& name) {
  return std::filesystem::path(TOVIK_TEST_CONTENT).parent_path() / "engine/render/reference" / name;
}

// Compares the texture with the stored picture; rewrites the picture instead when asked to.
void ExpectMatchesReference(const engine::Texture& picture, const std::string& name) {
  const std::filesystem::path file = ReferenceFile(name);
  if (const char* update = std::getenv("TOVIK_UPDATE_REFERENCE"); update && std::string(update) == "1") {
    const std::vector<uint8_t> png = engine::EncodePng(picture.Width(), picture.Height(), picture.Data(), true);
    std::filesystem::create_directories(file.parent_path());
    std::ofstream(file, std::ios::binary).write(reinterpret_cast<const char*>(png.data()), png.size());
    GTEST_SKIP() << "rewrote " << file;
  }
  std::ifstream in(file, std::ios::binary);
  ASSERT_TRUE(in) << "missing reference picture " << file;
  const std::vector<uint8_t> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
  engine::DecodedImage reference;
  std::string error;
  ASSERT_TRUE(engine::DecodeImage(bytes, reference, error)) << error;
  ASSERT_EQ(reference.width, picture.Width());
  ASSERT_EQ(reference.height, picture.Height());
  int differing = 0;
  for (size_t i = 0; i < reference.pixels.size(); ++i) {
    const Color32 want = reference.pixels[i], got = picture.Data()[i];
    if (want == got) continue;
    if (++differing <= 5)
      ADD_FAILURE() << name << ": pixel " << i % picture.Width() << ", " << i / picture.Width() << " is "
                    << +got.r << " " << +got.g << " " << +got.b << " " << +got.a << ", expected " << +want.r
                    << " " << +want.g << " " << +want.b << " " << +want.a;
  }
  EXPECT_EQ(differing, 0) << name << ": pixels that differ from the reference";
}

// 128 x 256 pixels, 32 pixels per world unit (so points at multiples of 1/64 unit land exactly on
// pixel centres or corners): sprites of a gradient texture with a checker of alpha
// (opaque, translucent and empty texels) turned, scaled unevenly, mirrored by flips and negative
// scales, tinted, half transparent, in random sorting orders and depths, some leaving the screen;
// edges on pixel centres and touching translucent sprites; masks in and out of a sorting group; a
// line strip; a repeating quad mesh; a skinned mesh; a global light.
class RasterReferenceTest : public RenderTest {
 protected:
  void SetUp() override {
    RenderTest::SetUp();
    SetScreen(128, 256);
    BuildScene();
  }

  engine::Texture2D* PatternTexture(int size) {
    engine::Texture2D* t = engine::Texture2D::Create(world(), size, size);
    for (int y = 0; y < size; ++y)
      for (int x = 0; x < size; ++x) {
        const int cell = (x * 4 / size + y * 4 / size) % 3;
        const float alpha = cell == 0 ? 1.0f : cell == 1 ? 0.55f : (x + y) % 2 ? 0.0f : 0.2f;
        t->SetPixel(x, y, Color(x / (size - 1.0f), y / (size - 1.0f), 0.3f + 0.7f * ((x ^ y) & 1), alpha));
      }
    return t;
  }

  engine::SpriteRenderer* AddTextured(engine::Sprite* sprite, Vec3 position, float angle, Vec3 scale, int order) {
    engine::SceneObject* o = world().CreateObject("Textured");
    o->transform().SetPosition(position);
    o->transform().SetEulerAngles({0, 0, angle});
    o->transform().SetLocalScale(scale);
    auto* r = o->AddComponent<engine::SpriteRenderer>();
    r->SetSprite(sprite);
    r->sortingOrder = order;
    return r;
  }

  void BuildScene() {
    AddCamera(4, Color(0.19f, 0.3f, 0.47f, 1));

    engine::Texture2D* pattern = PatternTexture(32);
    engine::Sprite* whole = engine::Sprite::Create(world(), pattern, {0, 0, 32, 32}, {0.5f, 0.5f}, 24);
    engine::Sprite* corner = engine::Sprite::Create(world(), pattern, {8, 4, 20, 12}, {0.2f, 0.7f}, 16);

    engine::Random& rand = world().Rand();
    for (int i = 0; i < 36; ++i) {
      const float sx = rand.Range(0.3f, 2.2f), sy = rand.Range(0.3f, 2.2f);
      const Vec3 scale{i % 7 == 3 ? -sx : sx, i % 5 == 2 ? -sy : sy, 1};
      engine::SpriteRenderer* r =
          AddTextured(i % 4 == 0 ? corner : whole, {rand.Range(-2.3f, 2.3f), rand.Range(-4.3f, 4.3f), rand.Range(-1.0f, 1.0f)},
                      rand.Range(0.0f, 360.0f), scale, rand.Range(-3, 4));
      r->flipX = i % 3 == 1;
      r->flipY = i % 4 == 1;
      r->color = Color(rand.Range(0.4f, 1.0f), rand.Range(0.4f, 1.0f), rand.Range(0.4f, 1.0f),
                       i % 3 == 0 ? rand.Range(0.2f, 0.9f) : 1.0f);
    }
    // Edges through pixel centres: three translucent 1 x 0.5 unit sprites, the second sharing the
    // first one's right edge, the third its top edge.
    const float centre = 1 / 64.0f;
    const Vec3 places[] = {{centre, centre - 1, 0}, {centre + 1, centre - 1, 0}, {centre, centre - 0.5f, 0}};
    for (int i = 0; i < 3; ++i) {
      engine::SpriteRenderer* r = AddSprite("Edge", Color(0.3f * i, 0.9f, 1 - 0.3f * i), places[i], 2, 1, 5);
      r->Owner().transform().SetLocalScale({0.5f, 0.5f, 1});
      r->color = Color(1, 1, 1, 0.5f);
    }
    // A sprite much larger than the screen, drawn under everything.
    AddSprite("Floor", Color(0.1f, 0.15f, 0.1f, 1), {0.3f, 0.2f, 5}, 12, 16, -10)->Owner().transform().SetEulerAngles({0, 0, 7});

    engine::SceneObject* mask = world().CreateObject("Mask");
    mask->transform().SetPosition({-0.5f, 0.4f, 0});
    mask->transform().SetEulerAngles({0, 0, 25});
    mask->AddComponent<engine::SpriteMask>()->SetSprite(corner);
    AddTextured(whole, {-0.4f, 0.3f, 0}, 70, {2.5f, 2.5f, 1}, 6)->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    AddSprite("Outside", Color(1, 0.5f, 0, 0.7f), {0.6f, -0.2f, 0}, 2, 2, 6)->maskInteraction =
        engine::MaskInteraction::VisibleOutsideMask;

    engine::SceneObject* group = world().CreateObject("Group");
    group->AddComponent<engine::SortingGroup>()->sortingOrder = 2;
    group->transform().SetPosition({1.2f, -2.1f, 0});
    engine::SceneObject* groupMask = world().CreateObject("GroupMask", group);
    groupMask->transform().SetLocalPosition({0.2f, 0, 0});
    groupMask->AddComponent<engine::SpriteMask>()->SetSprite(engine::Sprite::CreateSolid(world(), Color::White(), 40, 24, 40));
    engine::SpriteRenderer* member = AddTextured(whole, {1.2f, -2.1f, 0}, -35, {1.6f, 1.1f, 1}, 0);
    member->Owner().SetParent(group);
    member->maskInteraction = engine::MaskInteraction::VisibleInsideMask;
    AddTextured(corner, {1.0f, -2.3f, 0}, 15, {1, 1, 1}, 1)->Owner().SetParent(group);

    auto* line = world().CreateObject("Line")->AddComponent<engine::LineRenderer>();
    line->SetPositions({{-1.7f, -2.5f}, {0.3f, -1.1f}, {1.9f, -2.9f}, {-0.2f, 2.7f}});
    line->SetWidth(0.05f, 0.3f);
    line->SetColors(Color(1, 0.2f, 0.1f, 1), Color(0.1f, 0.3f, 1, 0.4f));
    line->loop = true;
    line->sortingOrder = 3;

    engine::Texture2D* tile = PatternTexture(8);
    tile->wrapMode = engine::WrapMode::Repeat;
    engine::Material* material = engine::Material::Create(world(), "Unlit/Texture");
    material->SetTexture("_MainTex", tile);
    auto* quad = world().CreateObject("Quad")->AddComponent<engine::QuadMesh>();
    quad->SetSharedMaterial(material);
    quad->SetVertices({Vec3{-1.9f, 1.6f}, Vec3{-1.4f, 3.1f}, Vec3{-0.3f, 2.9f}, Vec3{0.2f, 1.2f}});
    quad->SetUVs({engine::Vec2{-1.2f, -0.7f}, engine::Vec2{-1.1f, 2.3f}, engine::Vec2{2.6f, 2.1f}, engine::Vec2{1.9f, -0.4f}});
    quad->color = Color(1.4f, 0.9f, 0.8f, 0.85f);
    quad->sortingOrder = 1;

    ASSERT_NE(world().GetContent().LoadBundle("bundles/render"), nullptr);
    auto* skin = world().CreateObject("Cape")->AddComponent<engine::SpriteSkin>();
    skin->SetMesh(world().GetContent().FindAsset<engine::SpriteMesh>("Meshes/Cape"));
    engine::SceneObject* low = world().CreateObject("Low");
    engine::SceneObject* high = world().CreateObject("High");
    low->transform().SetPosition({1.5f, 1.0f, 0});
    high->transform().SetPosition({1.5f, 2.0f, 0});
    skin->Owner().transform().SetPosition({1.5f, 1.5f, 0});
    skin->Owner().transform().SetLocalScale({0.5f, 0.5f, 1});
    skin->bones = {low, high};
    skin->color = Color(0.8f, 1, 0.6f, 0.75f);
    skin->sortingOrder = 4;
    world().Step();
    high->transform().Translate({0.45f, 0.1f, 0});
    low->transform().Translate({-0.2f, 0, 0});

    auto* light = world().CreateObject("Dusk")->AddComponent<engine::Light2D>();
    light->global = true;
    light->color = Color(0.95f, 0.85f, 1.0f);
    world().Step();
  }
};

TEST_F(RasterReferenceTest, ScreenMatchesTheReference) {
  ExpectMatchesReference(world().System<engine::RenderSystem>().Screen(), "raster_screen.png");
}

// Into a render texture cleared to transparent, through a viewport that clips every side: blending
// over pixels that are not opaque, and clipping to the camera's pixel rectangle.
TEST_F(RasterReferenceTest, TranslucentRenderTextureMatchesTheReference) {
  engine::SceneObject* o = world().CreateObject("Side Camera");
  o->transform().SetPosition({0.4f, 0.3f, -10});
  o->transform().SetEulerAngles({0, 0, 12});
  auto* camera = o->AddComponent<engine::Camera>();
  camera->orthographicSize = 2.2f;
  camera->backgroundColor = Color::Clear();
  camera->viewportRect = {0.07f, 0.11f, 0.81f, 0.77f};
  auto* target = engine::RenderTexture::Create(world(), 96, 72);
  target->Fill(Color(0.5f, 0.2f, 0.9f, 0.3f));
  camera->SetTargetTexture(target);
  camera->Render();
  ExpectMatchesReference(*target, "raster_texture.png");
}

}  // namespace
}  // namespace render_test
