/*
 * Turns a running world into one ordered JSON value. DumpSceneState makes a single reference codec
 * for the whole dump and passes it down through scene, object and component, each level building
 * its own JSON and handing it to the level above. The objects of a scene end up in one flat list;
 * the tree survives in their path and parent entries.
 */
#include "app/lib/SceneState.h"

#include <nlohmann/json.hpp>

#include "engine/content/ObjectBuilder.h"
#include "engine/core/JsonFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"

namespace runner {

using nlohmann::ordered_json;

namespace {

// The component describes itself: VisitFields feeds a writer that fills a plain json object, which
// sorts its keys by name, while the outer ordered_json keeps type, enabled and fields in the order
// they are set.
ordered_json ComponentState(engine::Component& component, engine::RefCodec& codec) {
  const std::string& type = engine::TypeRegistry::Global().NameOf(component);
  nlohmann::json fields = nlohmann::json::object();
  engine::JsonFieldWriter writer(fields, codec);
  component.VisitFields(writer);
  ordered_json out;
  out["type"] = type.empty() ? "(unregistered)" : type;
  out["enabled"] = component.Enabled();
  out["fields"] = fields;
  return out;
}

void AddObject(engine::SceneObject& object, engine::RefCodec& codec, ordered_json& list) {
  ordered_json o;
  o["name"] = object.Name();
  o["path"] = object.Path();
  // The null is wrapped in an ordered_json because both arms of the conditional need a common
  // type.
  o["parent"] = object.Parent() ? ordered_json(object.Parent()->Path()) : ordered_json(nullptr);
  o["active"] = object.ActiveSelf();
  o["position"] = engine::ToJson(object.transform().Position());
  ordered_json components = ordered_json::array();
  for (const auto& c : object.Components())
    if (engine::SceneObject::IsLive(*c)) components.push_back(ComponentState(*c, codec));
  o["components"] = std::move(components);
  list.push_back(std::move(o));
  for (const auto& child : object.Children()) AddObject(*child, codec, list);
}

ordered_json SceneStateOf(const engine::Scene& scene, engine::RefCodec& codec) {
  ordered_json s;
  s["name"] = scene.Name();
  s["buildIndex"] = scene.BuildIndex();
  ordered_json objects = ordered_json::array();
  for (const auto& root : scene.Roots()) AddObject(*root, codec, objects);
  s["objects"] = std::move(objects);
  return s;
}

}  // namespace

ordered_json DumpSceneState(engine::World& world) {
  engine::ContentRefCodec codec(world, nullptr);
  ordered_json out;
  out["frame"] = world.FrameCount();
  out["time"] = world.Time();
  out["activeScene"] = world.ActiveScene() ? ordered_json(world.ActiveScene()->Name()) : ordered_json(nullptr);
  ordered_json scenes = ordered_json::array();
  for (engine::Scene* scene : world.Scenes()) scenes.push_back(SceneStateOf(*scene, codec));
  if (world.PersistentScene().RootCount() > 0) scenes.push_back(SceneStateOf(world.PersistentScene(), codec));
  out["scenes"] = std::move(scenes);
  return out;
}

}  // namespace runner
