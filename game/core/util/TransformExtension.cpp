/*
 * Helpers over the transform tree: name searches, writes that skip an unchanged pose, child
 * creation and a JSON form of the local pose. The searches go through each transform's owning
 * scene object, since that is where children and names are kept. FindByHierarchy is built on
 * FindChildIncludingInactive, and both conditional setters rest on the same bitwise comparison.
 */
#include "game/core/util/TransformExtension.h"

#include <bit>
#include <cstdint>

#include <nlohmann/json.hpp>

#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"

namespace Library::Extensions {

// Direct children are tried before any recursion, so under a parent with children A and B, a child
// B of the parent wins over a B nested inside A. Deeper down, the whole subtree of an earlier
// child is searched before the next child.
engine::Transform* TransformExtension::FindDeepChild(engine::Transform& parent, std::string_view name) {
  if (engine::SceneObject* direct = parent.Owner().FindChild(name)) return &direct->transform();
  for (const auto& child : parent.Owner().Children())
    if (engine::Transform* hit = FindDeepChild(child->transform(), name)) return hit;
  return nullptr;
}

std::vector<engine::Transform*> TransformExtension::FindAllDeepChildren(engine::Transform& parent,
                                                                       std::string_view name) {
  std::vector<engine::Transform*> out;
  if (engine::SceneObject* direct = parent.Owner().FindChild(name)) out.push_back(&direct->transform());
  for (const auto& child : parent.Owner().Children()) {
    std::vector<engine::Transform*> below = FindAllDeepChildren(child->transform(), name);
    out.insert(out.end(), below.begin(), below.end());
  }
  return out;
}

namespace {

// Comparing bits rather than values makes 0 and -0 differ, so that write goes through, while a NaN
// with the same bits counts as unchanged, which == would never report.
bool SameBits(float a, float b) { return std::bit_cast<uint32_t>(a) == std::bit_cast<uint32_t>(b); }
bool SameBits(engine::Vec3 a, engine::Vec3 b) { return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z); }
bool SameBits(engine::Quat a, engine::Quat b) {
  return SameBits(a.x, b.x) && SameBits(a.y, b.y) && SameBits(a.z, b.z) && SameBits(a.w, b.w);
}

}  // namespace

void TransformExtension::SetLocalPositionIfChanged(engine::Transform& transform, engine::Vec3 position) {
  if (!SameBits(transform.LocalPosition(), position)) transform.SetLocalPosition(position);
}

void TransformExtension::SetPoseIfChanged(engine::Transform& transform, engine::Vec3 position, engine::Quat rotation) {
  // The arguments are in world space and the stored pose is local, so they are converted first; a
  // moved parent therefore leads to a write even when the world pose asked for is the same as last
  // time.
  if (SameBits(transform.LocalPositionFor(position), transform.LocalPosition()) &&
      SameBits(transform.LocalRotationFor(rotation), transform.LocalRotation()))
    return;
  transform.SetPose(position, rotation);
}

engine::SceneObject* TransformExtension::FindOrCreateChild(engine::Transform& parent, std::string_view name) {
  if (engine::SceneObject* child = parent.Owner().FindChild(name)) return child;
  engine::SceneObject* child = parent.Owner().GetWorld().CreateObject(std::string(name), &parent.Owner());
  child->transform().SetLocalPosition({0, 0, 0});
  return child;
}

engine::Transform* TransformExtension::FindChildIncludingInactive(engine::Transform& parent, std::string_view name) {
  for (const auto& child : parent.Owner().Children())
    if (child->Name() == name) return &child->transform();
  return nullptr;
}

engine::Transform* TransformExtension::FindByHierarchy(engine::Transform& parent, std::span<const std::string> names) {
  // An empty list of names returns the parent itself.
  engine::Transform* at = &parent;
  for (const std::string& name : names) {
    at = FindChildIncludingInactive(*at, name);
    if (!at) return nullptr;
  }
  return at;
}

nlohmann::json TransformExtension::ToJSON(const engine::Transform& transform, nlohmann::json node) {
  // An existing object keeps its other keys; a node of any other kind, not just null, is replaced
  // by an empty object.
  if (!node.is_object()) node = nlohmann::json::object();
  node["localPosition"] = engine::ToJson(transform.LocalPosition());
  node["localScale"] = engine::ToJson(transform.LocalScale());
  node["localRotation"] = engine::ToJson(transform.LocalRotation());
  return node;
}

void TransformExtension::FromJSON(engine::Transform& transform, const nlohmann::json& node) {
  if (!node.is_object()) return;
  engine::Vec3 v;
  engine::Quat q;
  // Each key stands alone: one that is missing or fails to convert leaves that part of the
  // transform as it was, and the others still apply.
  if (node.contains("localPosition") && engine::FromJson(node["localPosition"], v)) transform.SetLocalPosition(v);
  if (node.contains("localScale") && engine::FromJson(node["localScale"], v)) transform.SetLocalScale(v);
  if (node.contains("localRotation") && engine::FromJson(node["localRotation"], q)) transform.SetLocalRotation(q);
}

}  // namespace Library::Extensions
