/*
 * Checks that a brush passes its settings and its matrix to a paint material under the names a
 * shader reads. The fixture registers a small stamp shader that runs on the CPU and gives the
 * brush known values. The tests then read the properties back, or blit through the material and
 * look for the one red pixel. UpdateBrush has to come before the blit, because the material holds
 * the values of the latest update.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "engine/core/World.h"
#include "engine/render/Material.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"
#include "engine/render/Texture.h"
#include "game/objects/common/Brush.h"
#include "support/TestWorld.h"

namespace {

using engine::Material;
using engine::Shader;

// A stand-in for the content's paint shader: it stamps one pixel of the brush colour where the
// brush position lands through "_TRSMatrix", so a matrix that never reaches the material shows.
void StampThroughMatrix(const engine::Texture&, engine::Texture& destination, const Material& material) {
  const engine::Vec4 at = material.GetVector("_BrushPosition");
  const engine::Vec3 p = material.GetMatrix("_TRSMatrix").MultiplyPoint({at.x, at.y, 0});
  // Rounding to the nearest pixel keeps a product such as 3.9999 on pixel 4, where a plain cast
  // would give 3.
  const int x = static_cast<int>(std::lround(p.x)), y = static_cast<int>(std::lround(p.y));
  // A position outside the destination stamps nothing, so a wrong matrix shows as a missing pixel
  // and not as a bad write.
  if (x >= 0 && y >= 0 && x < destination.Width() && y < destination.Height())
    destination.SetPixel32(x, y, engine::Color32::From(material.GetColor("_BrushColor")));
}

// The fixture owns the brush alone; the material and the texture are created through the world,
// and the raw pointers only give the tests access.
class BrushTest : public testing_support::WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    // The shader is registered before the material is created, since the material asks for it by
    // this name.
    Shader::Register("Tests/PaintStamp", StampThroughMatrix);
    owned = std::make_unique<Brush>();
    brush = owned.get();
    paint = Material::Create(world(), "Tests/PaintStamp");
    brush->paintMaterial = paint;
    brush->brushColor = engine::Color::Red();
    brush->brushScale = 2;
    brush->brushRotation = 15;
    brush->brushOpacity = 0.5f;
    dab = engine::Texture2D::Create(world(), 4, 4);
    brush->brushTexture = dab;
  }
  void TearDown() override {
    // The brush goes first because it refers to a material and a texture made in the world that is
    // torn down next.
    owned.reset();
    WorldTest::TearDown();
  }
  Material* paint = nullptr;
  engine::Texture2D* dab = nullptr;
  std::unique_ptr<Brush> owned;
  Brush* brush = nullptr;
};

TEST_F(BrushTest, EverySettingAndTheMatrixReachThePaintMaterialUnderTheirNames) {
  const engine::Mat4 matrix = engine::Mat4::TRS({0, 0, 0}, engine::Quat::Identity(), {0.5f, 0.5f, 0.5f});
  brush->UpdateBrush({-3, 3}, {8, 4}, matrix);
  EXPECT_EQ(paint->GetColor("_BrushColor"), engine::Color::Red());
  EXPECT_EQ(paint->GetTexture("_BrushTex"), dab);
  // Two-component values arrive as four-component vectors with z and w at 0.
  EXPECT_EQ(paint->GetVector("_SpriteBounds"), (engine::Vec4{-3, 3, 0, 0}));
  EXPECT_EQ(paint->GetVector("_BrushPosition"), (engine::Vec4{8, 4, 0, 0}));
  EXPECT_FLOAT_EQ(paint->GetFloat("_BrushScale"), 2);
  EXPECT_FLOAT_EQ(paint->GetFloat("_BrushRotation"), 15);
  EXPECT_FLOAT_EQ(paint->GetFloat("_BrushOpacity"), 0.5f);
  // With no rotation the first diagonal entry is the x scale, 0.5.
  EXPECT_FLOAT_EQ(paint->GetMatrix("_TRSMatrix").m[0][0], 0.5f);

  brush->ToggleEraser(true);
  EXPECT_FLOAT_EQ(paint->GetFloat("_UseEraser"), 1);
  brush->ToggleEraser(false);
  EXPECT_FLOAT_EQ(paint->GetFloat("_UseEraser"), 0);
}

TEST_F(BrushTest, ThePaintShaderReadsTheMatrixWhereTheBrushLeftIt) {
  engine::Texture2D* buffer = engine::Texture2D::Create(world(), 8, 8);
  engine::RenderTexture* target = engine::RenderTexture::Create(world(), 8, 8);
  // Scaled by a half, the dab at (8, 4) lands on pixel (4, 2); a later matrix replaces it.
  brush->UpdateBrush({0, 8}, {8, 4}, engine::Mat4::TRS({0, 0, 0}, engine::Quat::Identity(), {0.5f, 0.5f, 0.5f}));
  world().System<engine::RenderSystem>().Blit(*buffer, *target, paint);
  EXPECT_EQ(target->GetPixel32(4, 2), engine::Color32::From(engine::Color::Red()));
  brush->UpdateBrush({0, 8}, {2, 1}, engine::Mat4::TRS({1, 1, 0}, engine::Quat::Identity(), {1, 1, 1}));
  world().System<engine::RenderSystem>().Blit(*buffer, *target, paint);
  // The second matrix moves by (1, 1) without scaling, so (2, 1) lands on (3, 2). The old half
  // scale would have put it near (1, 1).
  EXPECT_EQ(target->GetPixel32(3, 2), engine::Color32::From(engine::Color::Red()));
}

TEST_F(BrushTest, ABrushWithoutAMaterialSetsNothing) {
  brush->paintMaterial = nullptr;
  brush->UpdateBrush({0, 1}, {0, 0}, engine::Mat4::Identity());
  brush->ToggleEraser(true);
  // The material is still alive, only detached from the brush, so it can show that neither call
  // reached it.
  EXPECT_FALSE(paint->HasProperty("_TRSMatrix"));
  EXPECT_FALSE(paint->HasProperty("_UseEraser"));
}

}  // namespace
