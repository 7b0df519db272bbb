/*
 * Turns a saved covering record back into a look on a wall or floor, and writes such records.
 * PutOn reads a GUID from the record, makes a temporary covering from the template it names and
 * has that covering apply itself to the surface. Record is the counterpart that stores the GUID
 * under the same key.
 */
#include "game/palette/SkinnedSurface.h"

#include <string>

#include <nlohmann/json.hpp>

#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "game/core/entities/IObject.h"
#include "game/core/storage/AssetLoader.h"

namespace Core::Entities::SkinnedSurface {

// The view points into the string held by node, so it is valid only while node lives and that
// value is unchanged.
std::string_view GuidOf(const nlohmann::json& node, std::string_view key) {
  if (!node.is_object()) return {};
  auto it = node.find(key);
  if (it == node.end() || !it->is_string()) return {};
  return it->get_ref<const std::string&>();
}

void PutOn(IEntity& surface, const nlohmann::json& node, std::string_view key) {
  // Null is the record of a surface that was never covered.
  if (node.is_null()) return;
  // A node that is not an object yields end(), so the next test stops before it dereferences the
  // iterator.
  auto it = node.is_object() ? node.find(key) : node.end();
  if (it == node.end() || !it->is_string()) {
    surface.GetWorld().GetLog().Warningf("{}: its record {} holds no {} GUID; the surface keeps its own look",
                                         surface.Owner().Name(), node.dump(), key);
    return;
  }
  std::string guid(GuidOf(node, key));
  if (guid.empty()) return;
  AssetLoader* loader = AssetLoader::Instance();
  IObject* templ = loader ? loader->LoadAssetByGUID<IObject>(guid) : nullptr;
  engine::World& world = surface.GetWorld();
  if (!templ) {
    world.GetLog().Warningf("{}: the {} '{}' names no template; the surface keeps its own look", surface.Owner().Name(),
                            key, guid);
    return;
  }
  engine::SceneObject* copy = world.Instantiate(templ->Owner(), &surface.Owner());
  IObject* covering = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!covering) return;
  // Binding initialises the covering; without a hub it is initialised here so that it knows its id.
  if (auto* hub = surface.GetISystem()) covering->SetISystem(hub);
  else covering->Init();
  // Must come after the covering is bound or initialised and before the copy is destroyed.
  covering->OnHandleInteractor(&surface);
  world.Destroy(copy);
}

// Other keys of an object node are kept, while a node of another kind is replaced; with an empty
// GUID the node comes back untouched.
nlohmann::ordered_json Record(nlohmann::ordered_json node, std::string_view key, const std::string& guid) {
  if (guid.empty()) return node;
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node[std::string(key)] = guid;
  return node;
}

}  // namespace Core::Entities::SkinnedSurface
