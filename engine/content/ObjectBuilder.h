#pragma once

#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/JsonFields.h"
#include "engine/core/Ref.h"

namespace engine {

class AssetBundle;
class Component;
class SceneObject;
class World;

// Resolves references written in content files:
//   {"ref": "id"}                        an object of the same file, by its "id"
//   {"ref": "id", "component": "Type"}   a component of that object
//   {"asset": "path or name"}            an asset (the file's own bundle first, then every loaded bundle)
class ContentRefCodec final : public RefCodec {
 public:
  ContentRefCodec(World& world, AssetBundle* bundle) : world_(world), bundle_(bundle) {}
  void AddId(const std::string& id, SceneObject* object);
  nlohmann::json Encode(Object* target) override;
  Object* Decode(const nlohmann::json& node, std::string& error) override;

 private:
  World& world_;
  AssetBundle* bundle_;
  std::unordered_map<std::string, Ref<SceneObject>> ids_;
};

// Builds detached object trees from the object nodes of a scene or template file:
//   {"name", "id", "active", "layer", "tag", "position", "rotation", "scale",
//    "components": [{"type", "enabled", "fields": {...}}], "children": [...],
//    "template": "asset path" (a copy of that template), "overrides": {"Type": {fields}}}
// Fields are set once every object of the file exists, so references may point forward.
class ObjectBuilder {
 public:
  ObjectBuilder(World& world, std::string label, AssetBundle* bundle);
  ~ObjectBuilder();

  std::vector<std::unique_ptr<SceneObject>> Build(const nlohmann::json& nodes);
  std::unique_ptr<SceneObject> BuildOne(const nlohmann::json& node);

 private:
  std::unique_ptr<SceneObject> BuildNode(const nlohmann::json& node, const std::string& where);
  void ApplyPose(SceneObject& o, const nlohmann::json& node, const std::string& where);
  void AddComponents(SceneObject& o, const nlohmann::json& list, const std::string& where);
  void ApplyFields();

  struct Pending {
    Ref<Component> component;
    const nlohmann::json* fields;
    std::string context;
  };

  World& world_;
  std::string label_;
  ContentRefCodec codec_;
  std::vector<Pending> pending_;
};

}  // namespace engine
