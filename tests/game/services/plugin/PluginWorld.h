/*
 * Gives plugin tests a started plugin, short accessors to its parts and helpers that drive the
 * year gate. The accessors dereference the instance that Init creates, so a fixture with its own
 * SetUp has to call this one before using them.
 */
#pragma once

#include <string>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/services/Analytics.h"
#include "engine/services/NativePlugin.h"
#include "game/services/plugin/ParentalGateAge.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"
#include "support/TestWorld.h"

namespace testing_support {

// A world with the plugin started on a bare host, and helpers for the parental gate.
class PluginWorldTest : public WorldTest {
 protected:
  void SetUp() override {
    WorldTest::SetUp();
    host = world().CreateObject("Host")->AddComponent<engine::Component>();
    QuilletPlugin::Core::PluginManager::Init(nullptr, host, nullptr);
  }

  QuilletPlugin::Core::PluginManager& plugin() { return *QuilletPlugin::Core::PluginManager::Instance(); }
  QuilletPlugin::QuilletPluginConfig& config() { return plugin().Config(); }
  QuilletPlugin::UI::UIManager& ui() { return *plugin().UI(); }
  engine::NativePlugin& native() { return world().System<engine::NativePlugin>(); }

  // Null when no gate is open, which tests use to see that it has closed.
  QuilletPlugin::UI::Parentalgate::ParentalGateAge* Gate() {
    return world().FindObjectOfType<QuilletPlugin::UI::Parentalgate::ParentalGateAge>();
  }
  int ThisYear() { return std::stoi(world().LocalClock().Format("%Y")); }
  // Types a year on the open gate and lets its check run to the end.
  void TypeYear(int year) {
    auto* gate = Gate();
    // A failed ASSERT leaves only this helper; the calling test goes on.
    ASSERT_NE(gate, nullptr);
    // The year 1985 presses 1, 9, 8 and 5, as subtracting '0' turns each character into its digit.
    for (char digit : std::to_string(year)) gate->ButtonPressed(digit - '0');
    world().StepSeconds(3);
  }
  std::vector<std::string> GateEvents() {
    std::vector<std::string> out;
    // The outcome is read from the first parameter, which must hold a string or std::get throws.
    for (const engine::AnalyticsEvent* e : world().System<engine::AnalyticsService>().EventsNamed("Parental_Gate"))
      out.push_back(std::get<std::string>(e->params.at(0).value));
    return out;
  }

  engine::Component* host = nullptr;
};

}  // namespace testing_support
