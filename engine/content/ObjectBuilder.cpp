/*
 * Turns parsed object nodes into detached object trees in two passes. BuildNode walks a node and
 * its children, creating or copying each object, registering its id and queueing its field blocks
 * in pending_. ApplyFields then hands those blocks to the components, with codec_ resolving
 * references against ids that are all known by then. The queue points into the caller's JSON, so
 * the nodes must stay alive and unchanged until Build or BuildOne returns. Bad content is logged
 * under label_ and left out.
 */
#include "engine/content/ObjectBuilder.h"

#include <nlohmann/json.hpp>

#include "engine/content/Asset.h"
#include "engine/content/AssetBundle.h"
#include "engine/content/Content.h"
#include "engine/core/FieldCopy.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"

namespace engine {

using nlohmann::json;

// A repeated id replaces the earlier entry. As fields are applied last, every reference to it in
// the build then finds the object built last.
void ContentRefCodec::AddId(const std::string& id, SceneObject* object) { ids_[id] = object; }

// A component is written as its owner plus its type name, so two of the same type on one object
// encode alike. A target that is neither an asset nor has an owner becomes null.
json ContentRefCodec::Encode(Object* target) {
  if (!target) return nullptr;
  if (auto* a = dynamic_cast<Asset*>(target)) return json{{"asset", a->Path()}};
  SceneObject* owner = OwnerOf(target);
  if (!owner) return nullptr;
  json out{{"ref", owner->Path()}};
  if (target != owner) out["component"] = TypeRegistry::Global().NameOf(*target);
  return out;
}

// "ref" wins over "asset" when both are strings. Every failure returns nullptr with a message in
// error.
Object* ContentRefCodec::Decode(const json& node, std::string& error) {
  if (!node.is_object()) {
    error = "a reference must be null, {\"ref\": id} or {\"asset\": path}";
    return nullptr;
  }
  if (auto it = node.find("ref"); it != node.end() && it->is_string()) {
    auto found = ids_.find(it->get<std::string>());
    // The handle is empty once its object is destroyed, which is reported like an unknown id.
    SceneObject* o = found == ids_.end() ? nullptr : found->second.Get();
    if (!o) {
      error = "no object with id '" + it->get<std::string>() + "'";
      return nullptr;
    }
    if (auto c = node.find("component"); c != node.end() && c->is_string()) {
      // The first component of that type wins; further ones of the same type can't be reached by
      // reference.
      for (const auto& comp : o->Components())
        if (TypeRegistry::Global().NameOf(*comp) == c->get<std::string>()) return comp.get();
      error = "object '" + o->Name() + "' has no component " + c->get<std::string>();
      return nullptr;
    }
    return o;
  }
  if (auto it = node.find("asset"); it != node.end() && it->is_string()) {
    std::string path = it->get<std::string>();
    // When the file's own bundle contains the path, its result is final: a failed load there
    // doesn't fall back to the other bundles.
    Object* asset = bundle_ && bundle_->Contains(path) ? bundle_->Load(path) : world_.GetContent().FindAsset(path);
    if (!asset) error = "asset '" + path + "' not found";
    return asset;
  }
  error = "a reference must be null, {\"ref\": id} or {\"asset\": path}";
  return nullptr;
}

ObjectBuilder::ObjectBuilder(World& world, std::string label, AssetBundle* bundle)
    : world_(world), label_(std::move(label)), codec_(world, bundle) {}

ObjectBuilder::~ObjectBuilder() = default;

std::vector<std::unique_ptr<SceneObject>> ObjectBuilder::Build(const json& nodes) {
  std::vector<std::unique_ptr<SceneObject>> roots;
  if (!nodes.is_array()) {
    world_.GetLog().Warningf("{}: 'objects' must be a list", label_);
    return roots;
  }
  // Labels keep the index in the file even when nodes are skipped: if the second of three is bad,
  // two roots result and the last is still logged as objects[2].
  for (size_t i = 0; i < nodes.size(); ++i)
    if (auto o = BuildNode(nodes[i], "objects[" + std::to_string(i) + "]")) roots.push_back(std::move(o));
  ApplyFields();
  return roots;
}

std::unique_ptr<SceneObject> ObjectBuilder::BuildOne(const json& node) {
  auto o = BuildNode(node, "object");
  ApplyFields();
  return o;
}

// A key newly read in BuildNode must be listed here too, or each use of it logs a warning.
static const char* const kNodeKeys[] = {"name",  "id",         "active",   "layer",    "tag",      "position",
                                        "rotation", "scale", "components", "children", "template", "overrides"};

// Returns null only for a node that isn't an object or whose template is missing; its children are
// then not built either. Other errors drop just the faulty part.
std::unique_ptr<SceneObject> ObjectBuilder::BuildNode(const json& node, const std::string& where) {
  Log& log = world_.GetLog();
  if (!node.is_object()) {
    log.Warningf("{}: {} is not an object node; skipped", label_, where);
    return nullptr;
  }
  for (auto it = node.begin(); it != node.end(); ++it) {
    bool known = false;
    for (const char* k : kNodeKeys) known = known || it.key() == k;
    if (!known) log.Warningf("{}: {}: unknown key '{}' skipped", label_, where, it.key());
  }
  std::string name = GetString(node, "name", "Object");
  std::string here = where + " '" + name + "'";

  std::unique_ptr<SceneObject> o;
  if (auto t = node.find("template"); t != node.end()) {
    Object* asset = nullptr;
    std::string error;
    // Going through the codec gives templates the same search order as asset references. A
    // non-string leaves asset null and ends in the warning below.
    if (t->is_string()) asset = codec_.Decode(json{{"asset", *t}}, error);
    auto* original = dynamic_cast<SceneObject*>(asset);
    if (!original) {
      log.Warningf("{}: {}: template '{}' not found; object skipped", label_, here, t->is_string() ? t->get<std::string>() : "?");
      return nullptr;
    }
    o = CopyObjectTree(world_, *original);
    // Without this check a copy would lose its template's name to the default "Object".
    if (node.contains("name")) o->SetName(name);
  } else {
    o = std::make_unique<SceneObject>(world_, name);
  }
  if (auto id = node.find("id"); id != node.end()) {
    if (id->is_string()) codec_.AddId(id->get<std::string>(), o.get());
    else log.Warningf("{}: {}: 'id' must be a string", label_, here);
  }
  if (node.contains("active")) o->SetActiveSelfQuiet(GetBool(node, "active", true));
  if (auto l = node.find("layer"); l != node.end()) {
    // -1 stands for no valid layer: a value such as 2.5 or true sets nothing and fails the range
    // check below.
    int layer = -1;
    if (l->is_string()) layer = world_.GetContent().Build().LayerIndex(l->get<std::string>());
    else if (l->is_number_integer()) layer = l->get<int>();
    if (layer < 0 || layer >= BuildList::kLayerCount) log.Warningf("{}: {}: unknown layer {}; Default used", label_, here, l->dump());
    else o->SetLayer(layer);
  }
  if (node.contains("tag")) o->SetTag(GetString(node, "tag", "Untagged"));
  ApplyPose(*o, node, here);
  // Components come before overrides, so an override can also target one added by this node. Its
  // fields are queued later and therefore win over the component's own "fields".
  if (auto c = node.find("components"); c != node.end()) AddComponents(*o, *c, here);
  if (auto ov = node.find("overrides"); ov != node.end()) {
    if (!ov->is_object()) {
      log.Warningf("{}: {}: 'overrides' must map component types to fields", label_, here);
    } else {
      for (auto it = ov->begin(); it != ov->end(); ++it) {
        Component* target = nullptr;
        for (const auto& comp : o->Components())
          if (!target && TypeRegistry::Global().NameOf(*comp) == it.key()) target = comp.get();
        if (!target) log.Warningf("{}: {}: override of a missing component {} skipped", label_, here, it.key());
        else pending_.push_back({target, &*it, label_ + ": " + here + "/" + it.key()});
      }
    }
  }
  if (auto children = node.find("children"); children != node.end()) {
    if (!children->is_array()) {
      log.Warningf("{}: {}: 'children' must be a list", label_, here);
    } else {
      for (size_t i = 0; i < children->size(); ++i)
        if (auto child = BuildNode((*children)[i], here + "/children[" + std::to_string(i) + "]"))
          o->AdoptChild(std::move(child));
    }
  }
  return o;
}

// A key that is absent or malformed leaves that part of the pose as it was, so a template copy
// keeps its own values.
void ObjectBuilder::ApplyPose(SceneObject& o, const json& node, const std::string& where) {
  Log& log = world_.GetLog();
  Transform& t = o.transform();
  if (auto p = node.find("position"); p != node.end()) {
    Vec3 v = t.LocalPosition();
    if (FromJson(*p, v)) t.SetLocalPosition(v);
    else log.Warningf("{}: {}: 'position' must be [x, y, z]", label_, where);
  }
  if (auto r = node.find("rotation"); r != node.end()) {
    Quat q = t.LocalRotation();
    // Three numbers are taken as Euler degrees before the quaternion form is tried. A single
    // number turns about z, so 90 and [0, 0, 90] give the same rotation.
    if (r->is_array() && r->size() == 3 && (*r)[0].is_number() && (*r)[1].is_number() && (*r)[2].is_number())
      t.SetLocalRotation(Quat::Euler((*r)[0].get<float>(), (*r)[1].get<float>(), (*r)[2].get<float>()));
    else if (r->is_number())
      t.SetLocalRotation(Quat::Euler(0, 0, r->get<float>()));
    else if (FromJson(*r, q))
      t.SetLocalRotation(q);
    else
      log.Warningf("{}: {}: 'rotation' must be degrees about z, Euler degrees or a quaternion", label_, where);
  }
  if (auto s = node.find("scale"); s != node.end()) {
    Vec3 v = t.LocalScale();
    if (s->is_number()) t.SetLocalScale({s->get<float>(), s->get<float>(), s->get<float>()});
    else if (FromJson(*s, v)) t.SetLocalScale(v);
    else log.Warningf("{}: {}: 'scale' must be a number or [x, y, z]", label_, where);
  }
}

void ObjectBuilder::AddComponents(SceneObject& o, const json& list, const std::string& where) {
  Log& log = world_.GetLog();
  if (!list.is_array()) {
    log.Warningf("{}: {}: 'components' must be a list", label_, where);
    return;
  }
  for (size_t i = 0; i < list.size(); ++i) {
    const json& c = list[i];
    std::string type = c.is_object() ? GetString(c, "type", "") : "";
    if (type.empty()) {
      log.Warningf("{}: {}: component {} has no \"type\"; skipped", label_, where, i);
      continue;
    }
    auto component = TypeRegistry::Global().CreateComponent(type);
    if (!component) {
      log.Warningf("{}: {}: unknown component type '{}'; skipped", label_, where, type);
      continue;
    }
    for (auto it = c.begin(); it != c.end(); ++it)
      if (it.key() != "type" && it.key() != "enabled" && it.key() != "fields")
        log.Warningf("{}: {}/{}: unknown key '{}' skipped", label_, where, type, it.key());
    // Set while the component has no owner yet, so only the flag is stored and no enable or
    // disable hook runs.
    component->SetEnabled(GetBool(c, "enabled", true));
    // The object takes ownership; the returned pointer is kept for queueing the fields.
    Component* added = o.AddComponent(std::move(component));
    if (auto f = c.find("fields"); f != c.end()) pending_.push_back({added, &*f, label_ + ": " + where + "/" + type});
  }
}

void ObjectBuilder::ApplyFields() {
  // The queue is emptied before any field is visited, so a later build with this builder doesn't
  // apply these entries again.
  auto pending = std::move(pending_);
  pending_.clear();
  for (auto& p : pending) {
    Component* c = p.component.Get();
    // The handle is empty if the component was destroyed after it was queued.
    if (!c) continue;
    if (!p.fields->is_object()) {
      world_.GetLog().Warningf("{}: 'fields' must be an object", p.context);
      continue;
    }
    JsonFieldReader reader(*p.fields, codec_, &world_.GetLog(), p.context);
    c->VisitFields(reader);
    reader.ReportUnknownKeys();
  }
}

}  // namespace engine
