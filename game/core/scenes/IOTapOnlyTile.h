#pragma once

#include "game/core/entities/IObject.h"

namespace Core::Enitites {

// A menu tile that never takes a pointer, so a press goes on to what lies below (in the end the
// scrolling camera), and that consumes a tap without doing anything more.
class IOTapOnlyTile : public Core::Entities::IObject {
 public:
  void Init() override {}
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerDrag(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerUp(engine::Vec2, int) override { return nullptr; }
  bool OnTap(engine::Vec2, int) override { return true; }
};

}  // namespace Core::Enitites
