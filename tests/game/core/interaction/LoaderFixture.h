#pragma once

#include "HubFixture.h"
#include "game/core/storage/AssetLoader.h"
#include "game/core/storage/DataAssetWithPreBuild.h"

namespace hub_test {

// A hub world whose asset resolver knows the hub test bundle and its merge table.
class HubWithAssetsTest : public HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    engine::SceneObject* builder = world().CreateObject("SceneBuilder");
    loader = builder->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/hub"};
    loader->Init();
    Step();
    loader->mergerAsset = loader->LoadAssetFromPath<DataAssetWithPreBuild>("Data/HubMergeTable");
  }

  // A copy of a template of the bundle, under the hub and bound to it.
  template <class T>
  T* Spawn(const char* guid, engine::Vec3 position) {
    T* templ = loader->LoadAssetByGUID<T>(guid);
    if (!templ) return nullptr;
    engine::SceneObject* copy = world().Instantiate(templ->Owner(), &hub->Owner(), position, engine::Quat::Identity());
    T* made = copy->GetComponent<T>();
    made->SetISystem(hub);
    return made;
  }

  AssetLoader* loader = nullptr;
};

}  // namespace hub_test
