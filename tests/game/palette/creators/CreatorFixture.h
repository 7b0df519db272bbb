/*
 * Gives the creator tests a fresh world per test, with an asset loader that has its bundles and an
 * empty panel to build on. A derived fixture calls this SetUp before its own set-up work, since
 * loader and panel are null until then. The world owns what they point to, so both are dead after
 * TearDown. The static helpers look up children, images and sprites on a finished button.
 */
#pragma once

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/creators/CharacterCreatorBase.h"

namespace creator_test {

using Character::Creator::ButtonList;
using Character::Creator::CharacterCreatorBase;

// A world on the shipped content pack whose asset resolver knows the demo and creator bundles,
// with the creators' shared empty-option sign and transparent sprite in place.
class CreatorTest : public ::testing::Test {
 protected:
  void SetUp() override {
    engine::WorldOptions options;
    options.contentRoot = TOVIK_CONTENT;
    options.seed = 1;
    world_ = std::make_unique<engine::World>(options);
    loader = world_->CreateObject("SceneBuilder")->AddComponent<AssetLoader>();
    // The bundle list is filled before Init runs, and a frame passes before the first asset is
    // asked for.
    loader->requiredAssetBundles = {"assetbundles/demo", "assetbundles/creators"};
    loader->Init();
    Step();
    // Both are static members and outlive a single world, so SetUp points them at the assets of
    // the new one.
    CharacterCreatorBase::emptySign.Reset(loader->LoadAssetByGUID<engine::SceneObject>("creators-empty-sign"));
    CharacterCreatorBase::transparentSprite.Reset(Sprite("Transparent"));
    panel = world_->CreateObject("Panel");
  }
  void TearDown() override { world_.reset(); }

  engine::World& world() { return *world_; }
  void Step(int frames = 1) { world_->StepFrames(frames); }
  bool LogHas(std::string_view text) const { return world_->GetLog().Contains(text); }

  // The name "Transparent" is looked up as Creators/Sprites/Transparent.
  engine::Sprite* Sprite(const std::string& name) {
    return loader->LoadAssetFromPath<engine::Sprite>("Creators/Sprites/" + name);
  }
  engine::SceneObject* ButtonTemplate(const std::string& name) {
    return loader->LoadAssetFromPath<engine::SceneObject>("Creators/Buttons/" + name);
  }
  // A button template made here: an image on the root and one imaged child per name.
  engine::SceneObject* MakeTemplate(const std::vector<std::string>& children) {
    engine::SceneObject* root = world_->CreateObject("Template");
    root->AddComponent<engine::Image>();
    for (const auto& name : children) world_->CreateObject(name, root)->AddComponent<engine::Image>();
    return root;
  }
  // A null button, a missing child and a child without an image give null alike, so a test gets a
  // failed comparison instead of a crash.
  static engine::Image* Image(engine::SceneObject* button, const std::string& child) {
    engine::SceneObject* found = button ? button->FindChild(child) : nullptr;
    return found ? found->GetComponent<engine::Image>() : nullptr;
  }
  static engine::Sprite* SpriteOn(engine::SceneObject* button, const std::string& child) {
    engine::Image* image = Image(button, child);
    return image ? image->sprite.Get() : nullptr;
  }
  static bool IsEmptySign(const engine::SceneObject* button) { return button && button->Name() == "EmptySign"; }

  AssetLoader* loader = nullptr;
  engine::SceneObject* panel = nullptr;

 private:
  std::unique_ptr<engine::World> world_;
};

}  // namespace creator_test
