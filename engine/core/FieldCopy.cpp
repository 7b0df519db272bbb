#include "engine/core/FieldCopy.h"

#include <nlohmann/json.hpp>
#include <unordered_map>

#include "engine/core/Component.h"
#include "engine/core/JsonFields.h"
#include "engine/core/SceneObjectInternal.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {

using CopyMap = std::unordered_map<const Object*, Object*>;

// Passes references through as pointers, swapping those inside the original for their copies.
class PointerCodec final : public RefCodec {
 public:
  explicit PointerCodec(const CopyMap& map) : map_(map) {}
  nlohmann::json Encode(Object* target) override {
    if (!target) return nullptr;
    return nlohmann::json{{"$ptr", reinterpret_cast<uintptr_t>(target)}};
  }
  Object* Decode(const nlohmann::json& node, std::string& error) override {
    if (!node.is_object() || !node.contains("$ptr")) {
      error = "not a copied reference";
      return nullptr;
    }
    auto* original = reinterpret_cast<Object*>(node["$ptr"].get<uintptr_t>());
    auto it = map_.find(original);
    return it == map_.end() ? original : it->second;
  }

 private:
  const CopyMap& map_;
};

std::unique_ptr<SceneObject> CopyStructure(World& world, const SceneObject& src, CopyMap& map,
                                           std::vector<std::pair<Component*, Component*>>& pairs) {
  auto dst = std::make_unique<SceneObject>(world, src.Name());
  map[&src] = dst.get();
  dst->SetLayer(src.Layer());
  dst->SetTag(src.Tag());
  SceneObjectInternal::SetActiveSelfQuiet(*dst, src.ActiveSelf());
  const Transform& t = src.transform();
  dst->transform().SetLocalPose(t.LocalPosition(), t.LocalRotation());
  dst->transform().SetLocalScale(t.LocalScale());
  const auto& registry = TypeRegistry::Global();
  for (const auto& c : src.Components()) {
    const std::string& type = registry.NameOf(*c);
    auto copy = type.empty() ? nullptr : registry.CreateComponent(type);
    if (!copy) {
      world.GetLog().Errorf("Instantiate of '{}': a component type is not registered and was not copied", src.Name());
      continue;
    }
    copy->SetEnabled(c->Enabled());
    map[c.get()] = copy.get();
    pairs.emplace_back(c.get(), copy.get());
    dst->AddComponent(std::move(copy));
  }
  for (const auto& child : src.Children()) SceneObjectInternal::Adopt(*dst, CopyStructure(world, *child, map, pairs));
  return dst;
}

}  // namespace

std::unique_ptr<SceneObject> CopyObjectTree(World& world, const SceneObject& original) {
  CopyMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  auto root = CopyStructure(world, original, map, pairs);
  PointerCodec codec(map);
  for (auto& [src, dst] : pairs) {
    nlohmann::json fields = nlohmann::json::object();
    JsonFieldWriter writer(fields, codec);
    src->VisitFields(writer);
    JsonFieldReader reader(fields, codec, &world.GetLog(), "Instantiate of '" + original.Name() + "'");
    dst->VisitFields(reader);
  }
  return root;
}

}  // namespace engine
