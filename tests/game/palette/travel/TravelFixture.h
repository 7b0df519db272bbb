#pragma once

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/PaletteObject.h"
#include "game/progression/GameSceneDataAsset.h"
#include "support/HubWorld.h"

namespace travel_test {

// A hub of the scene "Floor1" beside a shell whose catalogue lists Home's "Floor1" and "Floor2" and
// Halloween's "Spooky" (Halloween visited last), and an asset resolver that knows the travel
// bundle's wheelchair "travel-chair" and hospital bed "travel-bed".
class TravelTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    MakeHub();
    hub->sceneId = "Floor1";
    engine::SceneObject* assets = world().CreateObject("Assets");
    loader = assets->AddComponent<AssetLoader>();
    loader->requiredAssetBundles = {"bundles/travel"};
    loader->Init();
    Step();
    engine::SceneObject* shellObject = world().CreateObject("Shell");
    world().DontDestroyOnLoad(shellObject);
    shell = shellObject->AddComponent<GameManager_2>();
    catalogue = loader->LoadAssetFromPath<GameSceneDataAsset>("Data/TravelCatalogue");
    ASSERT_NE(catalogue, nullptr);
    shell->gameSceneData = catalogue;
  }

  // A travel object of kind T, 3 wide and 6 high, its bottom at y -4, bound to the hub.
  template <class T>
  T* MakeTravelObject(const char* name, float x = 0) {
    T* made = AddEntity<T>(name, {x, -1, 0});
    made->template GetComponent<engine::BoxCollider2D>()->SetSize({3, 6});
    return made;
  }
  void Bind(Core::Entities::IEntity* entity) { entity->SetISystem(hub); }

  // A two-legged palette character (id CHARACTER) 1 x 2 standing at x, its bottom at y -3.
  Core::Systems::Palette::PaletteObject* MakeRider(const std::string& guid, float x = 0, int id = Core::ID::CHARACTER) {
    auto* rider = AddEntity<Core::Systems::Palette::PaletteObject>(guid, {x, -2, -1});
    rider->GetComponent<engine::BoxCollider2D>()->SetSize({1, 2});
    rider->SetGUID(guid);
    Bind(rider);
    rider->id = id;
    return rider;
  }

  // The riders of the "Portal" tab as a shipped file would hold them, resolvable through the database.
  void PutInPortalTab(const nlohmann::json& characters, const nlohmann::json& objects = nlohmann::json::object()) {
    auto tab = Core::Systems::Palette::ISystemTab::GetSystemTab(Core::Systems::Palette::ISystemTab::PORTAL_TAB);
    tab->characters = characters;
    tab->portalObj = objects;
    for (auto& [guid, state] : characters.items()) {
      auto* rider = MakeRider(guid);
      rider->SetISystem(nullptr);
      rider->Owner().SetParent(nullptr);
      rider->Owner().SetActive(false);
      database.PutCharacterInCache(guid, rider);
    }
  }

  std::shared_ptr<Core::Systems::Palette::ISystemTab> Tab(const char* id) {
    return Core::Systems::Palette::ISystemTab::GetSystemTab(id);
  }

  AssetLoader* loader = nullptr;
  GameManager_2* shell = nullptr;
  GameSceneDataAsset* catalogue = nullptr;
  Core::Systems::Palette::CharacterDatabase database{nullptr};
};

}  // namespace travel_test
