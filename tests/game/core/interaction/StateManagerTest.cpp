/*
 * Drives a StateManager through Init and SetState and compares the calls its states receive, in
 * order, with one expected string. Each JournalState appends to a shared journal, so a test clears
 * it before the steps it wants to see. The Poser delegate supplies the state names, and the
 * manager pairs them with the state objects by name during Init.
 */
#include "game/core/interaction/StateManager.h"

#include <gtest/gtest.h>

#include <nlohmann/json.hpp>

#include "support/HubWorld.h"
#include "game/core/interaction/StateManagerDelegate.h"

namespace {

using Core::StateManagement::IState;
using Core::StateManagement::StateManager;

std::string journal;

class JournalState : public IState {
 public:
  void OnInit(Core::Entities::IObject* owner, bool isPlaying) override {
    journal += "init:" + Name() + (owner ? "@owner" : "") + (isPlaying ? "" : "!") + " ";
  }
  void OnEnter(IState* previous, bool) override {
    journal += "enter:" + Name() + "<" + (previous ? previous->Name() : "none") + " ";
  }
  void OnExit(IState* next, bool) override { journal += "exit:" + Name() + ">" + (next ? next->Name() : "none") + " "; }
};

class Poser : public hub_test::HubProbe, public Core::StateManagement::StateManagerDelegate {
 public:
  // Sleep is listed here but SetUp makes no object for it, which gives the tests a known name with
  // an empty slot.
  std::vector<std::string> GetStates() override { return {"Stand", "Sit", "Sleep"}; }
  IState* AddStateComponent(engine::SceneObject& object) override { return object.AddComponent<JournalState>(); }
};

class StateManagerTest : public hub_test::HubTest {
 protected:
  void SetUp() override {
    HubTest::SetUp();
    journal.clear();
    owner = world().CreateObject("Poser");
    owner->AddComponent<engine::BoxCollider2D>();
    poser = owner->AddComponent<Poser>();
    engine::SceneObject* states = world().CreateObject("States", owner);
    for (const char* name : {"Stand", "Sit"}) poser->AddStateComponent(*world().CreateObject(name, states));
    manager = owner->AddComponent<StateManager>();
    // Init comes last because the delegate and the state objects have to exist when it looks for
    // them.
    manager->Init();
  }
  engine::SceneObject* owner = nullptr;
  Poser* poser = nullptr;
  StateManager* manager = nullptr;
};

TEST_F(StateManagerTest, InitFindsTheStatesByNameAndInitialisesEachOnce) {
  EXPECT_EQ(journal, "init:Stand@owner init:Sit@owner ");
  ASSERT_EQ(manager->IStates.size(), 3u);
  EXPECT_EQ(manager->GetState(0)->Name(), "Stand");
  EXPECT_EQ(manager->GetState(2), nullptr);  // "Sleep" has no state object
  EXPECT_EQ(manager->GetState(-1), nullptr);
  EXPECT_EQ(manager->GetState(3), nullptr);
}

TEST_F(StateManagerTest, SwitchingCallsExitThenEnterAndSkipsTheCurrentState) {
  journal.clear();
  manager->SetState("Stand");
  manager->SetState("Stand");
  manager->SetState(1);
  EXPECT_EQ(journal, "enter:Stand<none exit:Stand>Sit enter:Sit<Stand ");
  EXPECT_EQ(manager->currentState.Get(), manager->GetState(1));
}

TEST_F(StateManagerTest, AnUnknownOrMissingStateLeavesNoCurrentState) {
  // Fly is not in the delegate's list and Sleep has an empty slot, yet both leave Sit and enter
  // nothing. Sit is set again for each name so that there is a state to leave.
  for (const char* name : {"Fly", "Sleep"}) {
    manager->SetState("Sit");
    journal.clear();
    manager->SetState(name);
    EXPECT_EQ(journal, "exit:Sit>none ") << name;
    EXPECT_EQ(manager->currentState.Get(), nullptr) << name;
  }
}

TEST_F(StateManagerTest, AStateSavesItsName) {
  EXPECT_EQ(manager->GetState(1)->ToJSON(), (nlohmann::json{{"name", "Sit"}}));
}

}  // namespace
