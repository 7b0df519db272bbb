#pragma once

#include "game/core/entities/IObject.h"

namespace Core::Enitites {

// The "previous" tile of a menu: it never takes a pointer and consumes a tap without doing anything more.
class IOPreviousScene : public Core::Entities::IObject {
 public:
  void Init() override {}
  Core::Entities::IObject* OnPointerDown(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerDrag(engine::Vec2, int) override { return nullptr; }
  Core::Entities::IObject* OnPointerUp(engine::Vec2, int) override { return nullptr; }
  bool OnTap(engine::Vec2, int) override { return true; }
};

}  // namespace Core::Enitites
