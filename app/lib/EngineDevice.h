#pragma once

#include "app/lib/ScriptDevice.h"

namespace engine {
class World;
}

namespace runner {

// The script device of a real run: the engine's input system, main camera, UI and screen picture.
class EngineDevice final : public ScriptDevice {
 public:
  explicit EngineDevice(engine::World& world) : world_(world) {}

  bool ToScreen(const ScriptPoint& point, engine::Vec2& screen, std::string& error) override;
  bool Press(int pointer, engine::Vec2 screen, std::string& error) override;
  bool Move(int pointer, engine::Vec2 screen, std::string& error) override;
  bool Release(int pointer, engine::Vec2 screen, std::string& error) override;
  bool Back(std::string& error) override;
  bool Click(std::string_view path, std::string& error) override;
  bool Screenshot(const std::filesystem::path& file, std::string& error) override;

 private:
  engine::World& world_;
};

}  // namespace runner
