/*
 * Slides a door along x between two limits and pulls its neighbouring panes after it. Init and
 * FromJSON both use ApplyPartners to turn the linked panes and limit box into cached thresholds
 * and limits, which OnPositionUpdate applies to a proposed position. After a change of links,
 * widths or overlap the numbers are stale until ApplyPartners runs again. Links are saved as name
 * paths below the room's hub and looked up again on load.
 */
#include "game/objects/common/IOSlidingDoor.h"

#include <algorithm>
#include <limits>
#include <tuple>
#include <utility>

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/interaction/InteractiveSystem.h"

namespace _Brindlewood::Scripts {

namespace {
// ToJSON and FromJSON share these keys; renaming one would cut existing saves off from their
// links.
constexpr const char* kLimitKey = "limitCollider";
constexpr const char* kLeftKey = "leftWindow";
constexpr const char* kRightKey = "rightWindow";
}  // namespace

void IOSlidingDoor::VisitFields(engine::FieldVisitor& v) {
  IOSimple::VisitFields(v);
  ENGINE_FIELD(v, limitCollider);
  ENGINE_FIELD(v, leftWindow);
  ENGINE_FIELD(v, rightWindow);
  ENGINE_FIELD(v, overlap);
}

void IOSlidingDoor::Init() { ApplyPartners(); }

void IOSlidingDoor::ApplyPartners() {
  const float width = Width();
  // The largest distance between the two centres before the pane is pulled. Two panes 2 wide with
  // overlap 0.2 give (2 + 2) / 2 - 0.2 = 1.8.
  leftThreshold = leftWindow ? (width + leftWindow->Width()) / 2 - overlap : 0;
  rightThreshold = rightWindow ? (width + rightWindow->Width()) / 2 - overlap : 0;
  ApplyLimits();
}

void IOSlidingDoor::ApplyLimits() {
  if (engine::BoxCollider2D* box = limitCollider.Get()) {
    const float width = Width();
    const engine::Bounds2D bounds = box->Bounds();
    // The limits are for the door's centre, half a width inside the box: a box from -5 to 5 and a
    // door 2 wide give -4 to 4.
    leftLimit = bounds.min.x + width / 2;
    rightLimit = bounds.max.x - width / 2;
  } else {
    // lowest() is the most negative float; min() would be the smallest positive one and block the
    // left side.
    leftLimit = std::numeric_limits<float>::lowest();
    rightLimit = std::numeric_limits<float>::max();
  }
}

engine::Vec3 IOSlidingDoor::OnPositionUpdate(engine::Vec3 position) {
  const engine::Vec3 now = transform().Position();
  // std::clamp needs an upper bound not below the lower one. In a box from 0 to 1 a door 2 wide
  // gets limits 1 and 0, so the max pins it at x 1.
  position.x = std::clamp(position.x, leftLimit, std::max(leftLimit, rightLimit));
  position.y = now.y;
  position.z = now.z;
  if (position.x >= now.x) {
    if (IObject* pane = leftWindow.Get()) {
      engine::Vec3 at = pane->transform().Position();
      // Moving right drags the left pane once the gap exceeds the threshold: with 1.8, a pane at 0
      // and the door going to 2.5, the pane moves to 0.7.
      if (position.x - at.x > leftThreshold) {
        at.x = position.x - leftThreshold;
        pane->SetPosition(at);
      }
    }
  } else if (IObject* pane = rightWindow.Get()) {
    engine::Vec3 at = pane->transform().Position();
    // The mirror case: with 1.8, a right pane at 0 and the door going to -2.5, the pane moves to
    // -0.7.
    if (at.x - position.x > rightThreshold) {
      at.x = position.x + rightThreshold;
      pane->SetPosition(at);
    }
  }
  return IOSimple::OnPositionUpdate(position);
}

Core::Entities::IObject* IOSlidingDoor::OnPointerUp(engine::Vec2 point, int pointerId) {
  // Compared before the prop handles the release, while draggingPointerId still has its value from
  // the drag.
  const bool mine = pointerId == draggingPointerId;
  IObject* owner = IOSimple::OnPointerUp(point, pointerId);
  if (!mine) return owner;
  engine::Log& log = GetWorld().GetLog();
  log.Infof("{} slid to x {:.2f}", Owner().Name(), transform().Position().x);
  for (const auto& [side, pane] : {std::pair{"left", leftWindow.Get()}, std::pair{"right", rightWindow.Get()}})
    if (pane) log.Infof("{}'s {} pane {} is at x {:.2f}", Owner().Name(), side, pane->Owner().Name(),
                        pane->transform().Position().x);
  return owner;
}

// Climbs from the object to the hub, putting each parent's name in front: a Pane under Wall under
// the hub gives "Wall/Pane". The hub itself, or an object outside it, gives an empty path.
std::string IOSlidingDoor::PathInRoom(const engine::SceneObject* object) const {
  const Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!object || !hub) return {};
  std::string path;
  for (const engine::SceneObject* o = object; o; o = o->Parent()) {
    if (o == &hub->Owner()) return path;
    path = path.empty() ? o->Name() : o->Name() + "/" + path;
  }
  return {};
}

engine::SceneObject* IOSlidingDoor::FindInRoom(const nlohmann::json& path) const {
  const Core::Systems::InteractiveSystem* hub = GetISystem();
  if (!hub || !path.is_string() || path.get_ref<const std::string&>().empty()) return nullptr;
  return hub->Owner().FindPath(path.get_ref<const std::string&>());
}

std::string IOSlidingDoor::LimitPath() const {
  const engine::BoxCollider2D* box = limitCollider.Get();
  return PathInRoom(box ? &box->Owner() : nullptr);
}

nlohmann::ordered_json IOSlidingDoor::ToJSON(nlohmann::ordered_json node) {
  node = IOSimple::ToJSON(std::move(node));
  // An object the writer skips stays skipped.
  if (!node.is_object() || !node.contains("guid")) return node;
  // Links that are unset or outside the room are left out, and FromJSON leaves a link alone when
  // its key is absent.
  if (std::string limits = LimitPath(); !limits.empty()) node[kLimitKey] = limits;
  for (const auto& [key, pane] : {std::pair{kLeftKey, leftWindow.Get()}, std::pair{kRightKey, rightWindow.Get()}})
    if (std::string path = PathInRoom(pane ? &pane->Owner() : nullptr); !path.empty()) node[key] = path;
  return node;
}

void IOSlidingDoor::FromJSON(const nlohmann::json& node) {
  IOSimple::FromJSON(node);
  if (!node.is_object()) return;
  engine::Log& log = GetWorld().GetLog();
  bool changed = false;
  if (node.contains(kLimitKey)) {
    engine::SceneObject* found = FindInRoom(node[kLimitKey]);
    if (auto* box = found ? found->GetComponent<engine::BoxCollider2D>() : nullptr) {
      limitCollider = box;
      changed = true;
    } else {
      log.Warningf("{}: no limit box {} in the room; it keeps {}", Owner().Name(), node[kLimitKey].dump(),
                   limitCollider ? "the one it had" : "no limits");
    }
  }
  // The tuple carries the address of each link field, so the assignment through pane below changes
  // the door's own member.
  for (auto [key, side, pane] : {std::tuple{kLeftKey, "left", &leftWindow}, std::tuple{kRightKey, "right", &rightWindow}}) {
    if (!node.contains(key)) continue;
    engine::SceneObject* found = FindInRoom(node[key]);
    auto* object = found ? found->GetComponent<Core::Entities::IObject>() : nullptr;
    // A door linked to itself would be pulling itself, so that is refused like a pane that is not
    // found.
    if (!object || object == this) {
      log.Warningf("{}: no {} pane {} in the room; it keeps {}", Owner().Name(), side, node[key].dump(),
                   *pane ? "the one it had" : "none");
      continue;
    }
    *pane = object;
    changed = true;
    log.Infof("{} pulls {} on its {}", Owner().Name(), PathInRoom(found), side);
  }
  if (!changed) return;
  ApplyPartners();
  // Comes after ApplyPartners, which renews the limits and thresholds that OnPositionUpdate reads.
  SetPosition(transform().Position());
  if (limitCollider)
    log.Infof("{} slides in {} from x {:.2f} to {:.2f}, at x {:.2f}", Owner().Name(), LimitPath(), leftLimit,
              std::max(leftLimit, rightLimit), transform().Position().x);
}

}  // namespace _Brindlewood::Scripts

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::IOSlidingDoor, "IOSlidingDoor");
