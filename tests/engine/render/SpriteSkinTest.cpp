/*
 * Checks meshes whose shape or texture mapping changes at run time. One test binds a four-vertex
 * cape to two bones, moves and then destroys one of them, and compares vertices, bounds and
 * pixels. The other draws a textured quad before and after its UVs are replaced.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/content/Content.h"
#include "engine/render/Material.h"
#include "engine/render/QuadMesh.h"
#include "engine/render/SpriteMesh.h"
#include "engine/render/SpriteSkin.h"

namespace render_test {
namespace {

using engine::Vec3;

class SpriteSkinTest : public RenderTest {};

TEST_F(SpriteSkinTest, VerticesFollowTheirBonesAfterBinding) {
  ASSERT_NE(world().GetContent().LoadBundle("bundles/render"), nullptr);
  auto* mesh = world().GetContent().FindAsset<engine::SpriteMesh>("Meshes/Cape");
  ASSERT_NE(mesh, nullptr);
  engine::SceneObject* skinObject = world().CreateObject("Cape");
  engine::SceneObject* low = world().CreateObject("Low");
  engine::SceneObject* high = world().CreateObject("High");
  low->transform().SetPosition({0, -1, 0});
  high->transform().SetPosition({0, 1, 0});
  auto* skin = skinObject->AddComponent<engine::SpriteSkin>();
  skin->SetMesh(mesh);
  skin->bones = {low, high};
  // Binding must come before the bone moves, because the offsets between vertices and bones are
  // taken from this pose.
  world().Step();  // binds at start

  high->transform().Translate({2, 0, 0});
  // No step is needed after the move: the vertices reflect where the bones are now. Vertices 1 and
  // 2 follow the high bone, so (1, 1) becomes (3, 1).
  const std::vector<Vec3> v = skin->DeformedVertices();
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ(v[0], (Vec3{-1, -1, 0}));
  EXPECT_EQ(v[1], (Vec3{1, 1, 0}));
  EXPECT_EQ(v[2], (Vec3{3, 1, 0}));
  EXPECT_EQ(v[3], (Vec3{1, -1, 0}));
  EXPECT_EQ(skin->GetBounds().Min(), (Vec3{-1, -1, 0}));
  EXPECT_EQ(skin->GetBounds().Max(), (Vec3{3, 1, 0}));

  AddCamera();
  // The sheared quad: each row of pixel centres is covered one column further right as it rises.
  EXPECT_EQ(Picture()[3], "....RR..");
  // At y = -0.5 the quad spans x -0.5 to 1.5. The centre on the left edge counts and the one on
  // the right edge does not, leaving columns 3 and 4.
  EXPECT_EQ(Picture()[4], "...RR...");

  world().DestroyNow(high);
  EXPECT_EQ(skin->DeformedVertices()[2], (Vec3{1, 1, 0})) << "a destroyed bone leaves its vertices with the skin";
}

TEST_F(SpriteSkinTest, QuadMeshDrawsItsMaterialTextureWithUpdatedUVs) {
  AddCamera();
  engine::Texture2D* texture = engine::Texture2D::Create(world(), 2, 1);
  texture->SetPixel(0, 0, engine::Color::Red());
  texture->SetPixel(1, 0, engine::Color::Blue());
  engine::Material* material = engine::Material::Create(world(), "Unlit/Texture");
  material->SetTexture("_MainTex", texture);
  auto* quad = world().CreateObject("Quad")->AddComponent<engine::QuadMesh>();
  quad->SetSharedMaterial(material);
  // The corners run from lower left through upper left and upper right to lower right, and the UVs
  // below use the same order.
  quad->SetVertices({Vec3{-4, -4}, Vec3{-4, 4}, Vec3{4, 4}, Vec3{4, -4}});
  EXPECT_EQ(Picture()[0], "RRRRBBBB");
  // With u from 0.5 to 1 the quad samples only the right texel, so the red half disappears.
  quad->SetUVs({engine::Vec2{0.5f, 0}, engine::Vec2{0.5f, 1}, engine::Vec2{1, 1}, engine::Vec2{1, 0}});
  world().Step();
  EXPECT_EQ(Picture()[7], "BBBBBBBB");
}

}  // namespace
}  // namespace render_test
