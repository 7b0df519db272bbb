#pragma once

#include <chrono>
#include <map>
#include <string>
#include <vector>

#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"

namespace Core::Systems {

// The values the interaction core keeps for the whole run rather than per scene: they outlive each
// hub but belong to one world, so a new world (and every test) starts without them.
class InteractionStatics : public engine::EngineSystem {
 public:
  using engine::EngineSystem::EngineSystem;

  static InteractionStatics& Of(engine::World& world);

  // The moment the last scene finished loading.
  std::chrono::system_clock::time_point gameStartTime{};
  // The GUIDs of the recently selected characters, most recent first.
  std::vector<std::string> RecentCharacters;
  // Raised and handled by the photo camera objects.
  engine::Event<> Click;
  engine::Event<> Dump;
  // The scrolling camera's x remembered per scene while the app runs.
  std::map<std::string, float> camPositions;
};

}  // namespace Core::Systems
