#include "game/objects/common/IOSlidingDoor.h"

#include <algorithm>
#include <limits>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace _Brindlewood::Scripts {

namespace {
constexpr const char* kLimitKey = "limitCollider";
}  // namespace

void IOSlidingDoor::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, limitCollider);
  ENGINE_FIELD(v, leftWindow);
  ENGINE_FIELD(v, rightWindow);
  ENGINE_FIELD(v, overlap);
}

void IOSlidingDoor::Init() {
  const float width = Width();
  leftThreshold = leftWindow ? (width + leftWindow->Width()) / 2 - overlap : 0;
  rightThreshold = rightWindow ? (width + rightWindow->Width()) / 2 - overlap : 0;
  ApplyLimits();
}

void IOSlidingDoor::ApplyLimits() {
  if (engine::BoxCollider2D* box = limitCollider.Get()) {
    const float width = Width();
    const engine::Bounds2D bounds = box->Bounds();
    leftLimit = bounds.min.x + width / 2;
    rightLimit = bounds.max.x - width / 2;
  } else {
    leftLimit = std::numeric_limits<float>::lowest();
    rightLimit = std::numeric_limits<float>::max();
  }
}

engine::Vec3 IOSlidingDoor::OnPositionUpdate(engine::Vec3 position) {
  const engine::Vec3 now = transform().Position();
  position.x = std::clamp(position.x, leftLimit, std::max(leftLimit, rightLimit));
  position.y = now.y;
  position.z = now.z;
  if (position.x >= now.x) {
    if (IObject* pane = leftWindow.Get()) {
      engine::Vec3 at = pane->transform().Position();
      if (position.x - at.x > leftThreshold) {
        at.x = position.x - leftThreshold;
        pane->SetPosition(at);
      }
    }
  } else if (IObject* pane = rightWindow.Get()) {
    engine::Vec3 at = pane->transform().Position();
    if (at.x - position.x > rightThreshold) {
      at.x = position.x + rightThreshold;
      pane->SetPosition(at);
    }
  }
  return IOSimple::OnPositionUpdate(position);
}

Core::Entities::IObject* IOSlidingDoor::OnPointerUp(engine::Vec2 point, int pointerId) {
  const bool mine = pointerId == draggingPointerId;
  IObject* owner = IOSimple::OnPointerUp(point, pointerId);
  if (mine) GetWorld().GetLog().Infof("{} slid to x {:.2f}", Owner().Name(), transform().Position().x);
  return owner;
}

std::string IOSlidingDoor::LimitPath() const {
  const engine::BoxCollider2D* box = limitCollider.Get();
  const Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!box || !hub) return {};
  std::string path;
  for (const engine::SceneObject* o = &box->Owner(); o; o = o->Parent()) {
    if (o == &hub->Owner()) return path;
    path = path.empty() ? o->Name() : o->Name() + "/" + path;
  }
  return {};
}

nlohmann::ordered_json IOSlidingDoor::ToJSON(nlohmann::ordered_json node) {
  node = IOSimple::ToJSON(std::move(node));
  // An object the writer skips stays skipped.
  if (!node.is_object() || !node.contains("guid")) return node;
  if (std::string limits = LimitPath(); !limits.empty()) node[kLimitKey] = limits;
  return node;
}

void IOSlidingDoor::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  if (!node.is_object() || !node.contains(kLimitKey)) return;
  engine::Log& log = GetWorld().GetLog();
  const nlohmann::json& value = node[kLimitKey];
  const Core::Systems::InteractiveSystem* hub = GetISystem();
  engine::SceneObject* found = value.is_string() && !value.get_ref<const std::string&>().empty() && hub
                                   ? hub->Owner().FindPath(value.get_ref<const std::string&>())
                                   : nullptr;
  engine::BoxCollider2D* box = found ? found->GetComponent<engine::BoxCollider2D>() : nullptr;
  if (!box) {
    log.Warningf("{}: no limit box {} in the room; it keeps {}", Owner().Name(), value.dump(),
                 limitCollider ? "the one it had" : "no limits");
    return;
  }
  limitCollider = box;
  ApplyLimits();
  SetPosition(transform().Position());
  log.Infof("{} slides in {} from x {:.2f} to {:.2f}, at x {:.2f}", Owner().Name(), LimitPath(), leftLimit,
            std::max(leftLimit, rightLimit), transform().Position().x);
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOSlidingDoor, "IOSlidingDoor");
