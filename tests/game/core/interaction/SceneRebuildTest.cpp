#include <string>
#include <variant>

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/World.h"
#include "engine/services/Analytics.h"
#include "game/bases/town/IOWrapper.h"
#include "game/core/entities/IEGroundSurface.h"
#include "game/core/entities/IOSimple.h"
#include "game/core/storage/StorageManager.h"
#include "support/HubWorld.h"

namespace {

using Core::Entities::IOSimple;

// What reopening a room does, pinned down as it stands: the bytes it saves again, the analytics events
// and the log lines of the rebuild. A room with a stack on a shelf and props lying over one another on
// the ground, so that every rebuilt object finds others under it when it lands.
class SceneRebuildTest : public hub_test::HubWithAssetsTest {
 protected:
  const nlohmann::json room{{"playMode", true}, {"sceneId", "HubRoom"}};

  void MakeRoom() {
    MakeHub();
    AddMainGround({0, -8, 10}, hub_test::GroundSize{60, 4, 4});
  }

  // The events and log lines since the marks, one a line.
  std::string Since(size_t events, size_t lines) {
    std::string out;
    const auto& sent = world().System<engine::AnalyticsService>().Events();
    for (size_t i = events; i < sent.size(); ++i) {
      out += "event " + sent[i].name;
      for (const auto& p : sent[i].params) {
        out += " " + p.name + "=";
        if (auto* text = std::get_if<std::string>(&p.value)) out += *text;
        else if (auto* number = std::get_if<int64_t>(&p.value)) out += std::to_string(*number);
        else out += "(number)";
      }
      out += "\n";
    }
    const auto& log = world().GetLog().Lines();
    for (size_t i = lines; i < log.size(); ++i) out += "log " + log[i] + "\n";
    return out;
  }
};

TEST_F(SceneRebuildTest, ReopeningARoomOfStackedAndOverlappingPropsSavesAndReportsTheSame) {
  MakeRoom();
  Load(room);
  IOWrapper* shelf = Spawn<IOWrapper>("hub-shelf", {-4, 1.5f, 0.3f});
  auto* top = shelf->Owner().GetComponentInChildren<Core::Entities::IEGroundSurface>();
  for (float dx : {-0.9f, 0.1f, 0.95f}) {
    ASSERT_TRUE(top->OnHandleInteractee(Spawn<IOSimple>("hub-prop", {-4 + dx, 3.5f, -1})));
    Step(90);
  }
  for (int i = 0; i < 4; ++i) {
    Spawn<IOSimple>(i % 2 ? "hub-cheese" : "hub-prop", {2 + 0.3f * i, -4.5f, 1 + 0.02f * i})->OnReleased();
    Step(90);
  }
  Unload();
  const std::string saved = StorageManager::ReadNow("HubRoom.json", "");

  world().DestroyNow(&hub->Owner());
  MakeRoom();
  const size_t events = world().System<engine::AnalyticsService>().Events().size();
  const size_t lines = world().GetLog().Lines().size();
  Load(room);
  Step(90);
  const std::string reported = Since(events, lines);
  Unload();
  EXPECT_EQ(StorageManager::ReadNow("HubRoom.json", ""), saved);
  // The shelf's own records land on it when they are made: each is announced once. Objects lying
  // on the ground land without a word.
  const std::string handled =
      "log Analytics event \"Interaction\" {Interactee=\"HubProp\", Interactor=\"ShelfTop\"}\n"
      "log HubProp handled By ShelfTop IEGroundSurface\n";
  EXPECT_EQ(reported,
            "event Interaction Interactee=HubProp Interactor=ShelfTop\n"
            "event Interaction Interactee=HubProp Interactor=ShelfTop\n"
            "event Interaction Interactee=HubProp Interactor=ShelfTop\n"
            "log Scene Loaded \n"
            "log Trash has no main collider and is not registered\n" +
                handled + handled + handled +
                "log Warning: No \"CharacterPalette\" asset: play mode runs without a character palette\n");
}

}  // namespace
