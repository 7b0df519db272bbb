#pragma once

#include <string>

#include "game/core/entities/IObject.h"

// A scene object that promotes a sibling app: a tap opens its store page (behind the parental gate,
// like every outbound link). It is never picked up or dragged.
class URLRedirect : public Core::Entities::IObject {
 public:
  // Content fields (keys as named): those of IObject.

  // Run-time state:
  std::string TovikIlandPromo;  // the store link with its referrer, written by Init

  void OnCreate() override;
  void Init() override;
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  bool OnTap(engine::Vec2 point, int pointerId) override;
};
