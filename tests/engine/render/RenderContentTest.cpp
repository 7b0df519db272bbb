/*
 * Loads the render bundle into a small test world and checks that its records become usable
 * sprites, materials, meshes, render textures and scene objects. SetUp loads the bundle before the
 * test body runs, and the tests then look assets up by path and compare fields, pixels or
 * pointers. Bad records are checked through both the returned pointer and the log, since a lookup
 * may fail or fall back to something usable. The scene tests go further and compare the drawn
 * screen and a cloned object.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/content/Content.h"
#include "engine/render/Material.h"
#include "engine/render/SpriteMesh.h"

namespace render_test {
namespace {

using engine::Color;

class RenderContentTest : public RenderTest {
 protected:
  // The base fixture has to run first, because it prepares the world used here. A fatal assertion
  // in SetUp makes GoogleTest skip the test body, so a missing bundle gives one clear failure.
  void SetUp() override {
    RenderTest::SetUp();
    ASSERT_NE(world().GetContent().LoadBundle("bundles/render"), nullptr);
  }
  template <class T>
  T* Find(std::string_view path) {
    return world().GetContent().FindAsset<T>(path);
  }
};

TEST_F(RenderContentTest, SpritesFromPictureFilesTexturesAndColours) {
  engine::Sprite* checker = Find<engine::Sprite>("Sprites/Checker");
  ASSERT_NE(checker, nullptr);
  EXPECT_EQ(checker->Name(), "Checker");
  EXPECT_EQ(checker->Size(), (engine::Vec2{2, 2}));
  EXPECT_EQ(checker->Pivot(), (engine::Vec2{0, 0}));
  // The file's top row is red, green; its bottom row blue, white.
  EXPECT_EQ(checker->GetTexture()->GetPixel(0, 1), Color::Red());
  // Pixel rows count upwards, so y = 0 is the file's bottom row and y = 1 its top row.
  EXPECT_EQ(checker->GetTexture()->GetPixel(0, 0), Color::Blue());

  engine::Sprite* right = Find<engine::Sprite>("Sprites/CheckerRight");
  ASSERT_NE(right, nullptr);
  // Comparing pointers shows that the sprite shares the texture asset and holds no copy of it.
  EXPECT_EQ(right->GetTexture(), Find<engine::Texture2D>("Textures/Checker"));
  EXPECT_EQ(right->TextureRect(), (engine::Rect{1, 0, 1, 2}));
  // Size is the rect divided by the pixels per unit: 1 x 2 pixels at 2 per unit give 0.5 x 1.
  EXPECT_EQ(right->Size(), (engine::Vec2{0.5f, 1}));
  EXPECT_EQ(right->GetTexture()->filterMode, engine::FilterMode::Point);

  engine::Sprite* red = Find<engine::Sprite>("Sprites/Red");
  ASSERT_NE(red, nullptr);
  EXPECT_EQ(red->GetTexture()->GetPixel(1, 1), Color::Red());
  EXPECT_EQ(red->PixelsPerUnit(), 1);
}

TEST_F(RenderContentTest, BadPictureRecordsAreLoggedAndSurvived) {
  EXPECT_EQ(Find<engine::Sprite>("Sprites/Corrupt"), nullptr);
  EXPECT_TRUE(LogHas("'sprites/render_corrupt.png' cannot be decoded"));
  EXPECT_EQ(Find<engine::Sprite>("Sprites/Absent"), nullptr);
  EXPECT_TRUE(LogHas("'sprites/render_absent.png' cannot be read"));
  EXPECT_EQ(Find<engine::Sprite>("Sprites/Escape"), nullptr);
  EXPECT_TRUE(LogHas("is not a content path"));
  engine::Sprite* badRect = Find<engine::Sprite>("Sprites/BadRect");
  ASSERT_NE(badRect, nullptr);
  // A rect that does not fit is replaced by the whole 2 x 2 texture, so this sprite still loads,
  // unlike the three above.
  EXPECT_EQ(badRect->TextureRect(), (engine::Rect{0, 0, 2, 2}));
  EXPECT_TRUE(LogHas("rect leaves the 2 x 2 texture"));
}

TEST_F(RenderContentTest, MaterialsWithPropertiesAndUnknownShaders) {
  engine::Material* water = Find<engine::Material>("Materials/Water");
  ASSERT_NE(water, nullptr);
  EXPECT_FLOAT_EQ(water->GetFloat("_Height"), 1.5f);
  EXPECT_EQ(water->GetColor("_Color"), Color::Green());
  EXPECT_EQ(water->GetVector("_Offset"), (engine::Vec4{1, 2, 3, 4}));
  EXPECT_EQ(water->MainTexture(), Find<engine::Texture>("Textures/Checker"));
  // Load and FindAsset must give the same object, or changes made through one would not show
  // through the other.
  EXPECT_EQ(engine::Material::Load(world(), "Materials/Water"), water);

  engine::Material* odd = Find<engine::Material>("Materials/Odd");
  ASSERT_NE(odd, nullptr);
  // An unknown shader name falls back to the default sprite shader, so the material stays usable.
  EXPECT_EQ(odd->GetShader().Name(), "Sprites/Default");
  EXPECT_TRUE(LogHas("shader 'Nope/Shader' not found"));
  EXPECT_TRUE(LogHas("property '_Flag' has a value of no known kind"));
  EXPECT_EQ(engine::Material::Load(world(), "Materials/None"), nullptr);
  EXPECT_TRUE(LogHas("Material 'Materials/None' not found"));
}

TEST_F(RenderContentTest, MeshAndRenderTextureAssets) {
  engine::SpriteMesh* cape = Find<engine::SpriteMesh>("Meshes/Cape");
  ASSERT_NE(cape, nullptr);
  EXPECT_EQ(cape->GetSprite(), Find<engine::Sprite>("Sprites/Red"));
  EXPECT_EQ(cape->vertices.size(), 4u);
  // One bone index per vertex: vertices 0 and 3 follow bone 0, vertices 1 and 2 follow bone 1.
  EXPECT_EQ(cape->boneIndex, (std::vector<int>{0, 1, 1, 0}));
  engine::RenderTexture* view = Find<engine::RenderTexture>("RenderTextures/View");
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->Width(), 4);
  EXPECT_EQ(view->Height(), 2);
}

TEST_F(RenderContentTest, SceneFromContentRendersPixelByPixel) {
  ASSERT_NE(LoadScene("RenderScene"), nullptr);
  // A sprite path that leads nowhere is logged, yet the scene still loads.
  EXPECT_TRUE(LogHas("Sprites/Nowhere"));
  ASSERT_NE(engine::Camera::Main(world()), nullptr);
  // The checker appears upright, with red and green above blue and white, which would show a
  // vertical flip between file and screen.
  EXPECT_EQ(Picture(), (std::vector<std::string>{"........",
                                                 ".BB.....",
                                                 ".BB.RG..",
                                                 "....BW..",
                                                 "........",
                                                 "........",
                                                 "........",
                                                 "WW......"}));
}

TEST_F(RenderContentTest, InstantiateCopiesRendererFields) {
  ASSERT_NE(LoadScene("RenderScene"), nullptr);
  engine::SceneObject* front = world().FindByName("Front");
  ASSERT_NE(front, nullptr);
  engine::SceneObject* copy = world().Instantiate(*front);
  auto* r = copy->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(r, nullptr);
  EXPECT_EQ(r->GetSprite(), Find<engine::Sprite>("Sprites/White"));
  EXPECT_EQ(r->color, Color::Blue());
  EXPECT_EQ(r->sortingLayerName, "Foreground");
  EXPECT_EQ(r->SortingLayerIndex(), 2);
  EXPECT_EQ(r->sortingOrder, -3);
}

}  // namespace
}  // namespace render_test
