/*
 * Checks how shader property values are stored, found and brought to the screen. A lookup takes
 * the material's own value first, then the global one, then a default for the type asked for,
 * while a property block changes the values for a single renderer. The plain lookups need only a
 * world; the renderer tests add sprites and a camera and compare rows of letters, one letter per
 * pixel.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"

namespace render_test {
namespace {

using engine::Color;
using engine::Material;
using engine::Shader;

class MaterialTest : public RenderTest {};

TEST_F(MaterialTest, PropertiesByNameAndIdWithDefaults) {
  Material* m = Material::Create(world(), "Sprites/Default");
  EXPECT_EQ(m->GetShader().Name(), "Sprites/Default");
  // Values are written by name and read by id, or the other way round, to show that both lead to
  // the same entry.
  m->SetFloat("_Height", 2.5f);
  m->SetColor(Shader::PropertyToID("_Tint"), Color::Red());
  m->SetVector("_Offset", {1, 2, 3, 4});
  engine::Texture2D* texture = engine::Texture2D::Create(world(), 2, 2);
  m->SetTexture("_ChangedTexture", texture);

  EXPECT_FLOAT_EQ(m->GetFloat(Shader::PropertyToID("_Height")), 2.5f);
  EXPECT_EQ(m->GetColor("_Tint"), Color::Red());
  EXPECT_EQ(m->GetVector("_Offset"), (engine::Vec4{1, 2, 3, 4}));
  EXPECT_EQ(m->GetTexture("_ChangedTexture"), texture);
  EXPECT_TRUE(m->HasProperty("_Height"));
  EXPECT_FALSE(m->HasProperty("_Missing"));
  // A missing float reads as 0 and a missing colour as white, which leaves a colour unchanged when
  // multiplied.
  EXPECT_FLOAT_EQ(m->GetFloat("_Missing"), 0);
  EXPECT_EQ(m->GetColor("_Missing"), Color::White());
  // Red has a first component of 1, so a result of 0 shows that no part of the colour is read as a
  // float.
  EXPECT_FLOAT_EQ(m->GetFloat("_Tint"), 0) << "a colour property is not a float";
  m->SetFloat("_Height", 4);
  EXPECT_FLOAT_EQ(m->GetFloat("_Height"), 4) << "setting again replaces";
  EXPECT_EQ(Shader::PropertyName(Shader::PropertyToID("_Height")), "_Height");
}

TEST_F(MaterialTest, AMatrixIsKeptWholeUnderItsNameAndTravelsWithACopy) {
  Material* m = Material::Create(world(), "Sprites/Default");
  // Three different offsets, a turn and uneven scales make a transposed or partly stored matrix
  // differ from this one.
  const engine::Mat4 trs = engine::Mat4::TRS({1, 2, 3}, engine::Quat::Euler(0, 0, 30), {0.5f, 2, 1});
  m->SetMatrix("_TRS", trs);
  m->SetFloat("_Height", 2);
  for (const engine::Mat4& read : {m->GetMatrix("_TRS"), m->GetMatrix(Shader::PropertyToID("_TRS"))})
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(read.m[c][r], trs.m[c][r]) << c << "," << r;
  EXPECT_TRUE(m->HasProperty("_TRS"));
  const engine::Mat4 identity;
  // One name has no value and the other holds a float; neither may yield anything but the
  // identity.
  for (const char* other : {"_Missing", "_Height"}) {
    const engine::Mat4 read = m->GetMatrix(other);
    for (int c = 0; c < 4; ++c)
      for (int r = 0; r < 4; ++r) EXPECT_FLOAT_EQ(read.m[c][r], identity.m[c][r]) << other << " reads as the identity";
  }
  EXPECT_FLOAT_EQ(m->GetFloat("_TRS"), 0) << "a matrix is not a float";
  Material* copy = Material::Create(world(), *m);
  // The first index is the column, so m[3][1] is the y part of the translation, 2.
  EXPECT_FLOAT_EQ(copy->GetMatrix("_TRS").m[3][1], 2) << "the copy keeps the translation";
}

TEST_F(MaterialTest, UnknownShaderIsLoggedAndTheDefaultUsed) {
  Material* m = Material::Create(world(), "Custom/Nope");
  ASSERT_NE(m, nullptr);
  EXPECT_EQ(m->GetShader().Name(), "Sprites/Default");
  EXPECT_TRUE(LogHas("unknown shader 'Custom/Nope'"));
  // Find reports an unknown name with null, whereas Create above falls back to the default shader
  // and still returns a material.
  EXPECT_EQ(Shader::Find("Custom/Nope"), nullptr);
  EXPECT_TRUE(LogHas("Shader 'Custom/Nope' not found"));
}

TEST_F(MaterialTest, GlobalValuesFillWhatAMaterialLacksAndResetWithTheWorld) {
  Shader::SetGlobalFloat("_Displace", 0.75f);
  Material* m = Material::Create(world(), "Sprites/Default");
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Displace"), 0.75f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Displace"), 0.75f);
  m->SetFloat("_Displace", 0.1f);
  EXPECT_FLOAT_EQ(m->GetFloat("_Displace"), 0.1f) << "the material's own value wins";
  Shader::SetGlobalColor("_Sky", Color::Blue());
  EXPECT_EQ(Shader::GetGlobalColor("_Sky"), Color::Blue());

  // Globals are reached without naming a world, so a value that outlived this one would leak into
  // the next. The old world is destroyed before its successor is built.
  world_.reset();
  world_ = std::make_unique<engine::World>(Options());
  EXPECT_FLOAT_EQ(Shader::GetGlobalFloat("_Displace"), 0);
}

TEST_F(MaterialTest, RendererOwnMaterialIsACopyThatBecomesShared) {
  Material* shared = Material::Create(world(), "Sprites/Default");
  shared->SetColor("_Color", Color::Green());
  // Each sprite is 4 pixels wide and they are centred at -2 and 2, so A fills the left half of the
  // 8-pixel row and B the right half.
  engine::SpriteRenderer* a = AddSprite("A", Color::White(), {-2, 0}, 4, 8);
  engine::SpriteRenderer* b = AddSprite("B", Color::White(), {2, 0}, 4, 8);
  a->SetSharedMaterial(shared);
  b->SetSharedMaterial(shared);

  // The first call copies the shared material and installs the copy in the renderer, so the red
  // set below reaches A alone.
  Material* own = a->GetMaterial();
  EXPECT_NE(own, shared);
  EXPECT_EQ(a->SharedMaterial(), own);
  EXPECT_EQ(a->GetMaterial(), own) << "made once";
  own->SetColor("_Color", Color::Red());
  EXPECT_EQ(shared->GetColor("_Color"), Color::Green());

  AddCamera();
  EXPECT_EQ(Picture()[0], "RRRRGGGG") << "material colour multiplies the renderer colour";

  Material* ownB = b->GetMaterial();
  b->SetMaterial(shared);
  EXPECT_NE(b->GetMaterial(), ownB) << "a new material asks for a new copy";

  // The Ref can be tested after its target is gone, which the raw pointer cannot. DestroyNow makes
  // the removal happen before the check.
  engine::Ref<Material> watch = own;
  world().DestroyNow(&a->Owner());
  EXPECT_FALSE(watch) << "the copy goes with its renderer";
}

TEST_F(MaterialTest, PropertyBlockTintsOneRendererOnly) {
  AddCamera();
  engine::SpriteRenderer* a = AddSprite("A", Color::White(), {-2, 0}, 4, 8);
  AddSprite("B", Color::White(), {2, 0}, 4, 8);
  engine::MaterialPropertyBlock block;
  block.SetColor("_Color", Color::Blue());
  block.SetFloat("_Amount", 3);
  a->SetPropertyBlock(block);
  // Reading into a second block shows that the values are held by the renderer and not just by the
  // block passed in.
  engine::MaterialPropertyBlock read;
  a->GetPropertyBlock(read);
  EXPECT_FLOAT_EQ(read.GetFloat("_Amount"), 3);
  EXPECT_EQ(read.GetColor("_Color"), Color::Blue());
  EXPECT_EQ(Picture()[4], "BBBBWWWW");
  // Neither sprite was given a material, and GetMaterial is not called here because it would
  // create one.
  EXPECT_EQ(a->SharedMaterial(), nullptr) << "a block makes no material";
}

}  // namespace
}  // namespace render_test
