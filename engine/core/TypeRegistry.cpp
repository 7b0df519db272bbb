/*
 * Maps type names to factories, and dynamic types back to names. Add fills both maps; Create and
 * CreateComponent look up by name, while CreateComponentLike and NameOf start from an object's
 * dynamic type through Resolve, which remembers its answers in known_. Those answers point into
 * the two maps, so Add empties known_ before it changes them.
 */
#include "engine/core/TypeRegistry.h"

#include <algorithm>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

namespace engine {

TypeRegistry& TypeRegistry::Global() {
  static TypeRegistry registry;
  return registry;
}

// names_ takes its copy before name is moved into factories_. Registering a name again replaces
// its factory. The constant true lets the initialiser of a static bool do the registering.
bool TypeRegistry::Add(std::string name, std::type_index type, Factory factory, bool makesComponent) {
  known_.clear();
  names_[type] = name;
  factories_[std::move(name)] = Registered{std::move(factory), makesComponent};
  return true;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) const {
  auto it = factories_.find(name);
  return it == factories_.end() ? nullptr : it->second.make();
}

namespace {
// Ownership passes only once the cast has succeeded: an object that is no Component stays with the
// parameter and is deleted. With surely set the cast is unchecked, so the flag given to Add must
// be true to fact.
std::unique_ptr<Component> AsComponent(std::unique_ptr<Object> object, bool surely) {
  Component* c = surely ? static_cast<Component*>(object.get()) : dynamic_cast<Component*>(object.get());
  if (!c) return nullptr;
  object.release();
  return std::unique_ptr<Component>(c);
}
}  // namespace

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
  auto it = factories_.find(name);
  if (it == factories_.end()) return nullptr;
  return AsComponent(it->second.make(), it->second.makesComponent);
}

const TypeRegistry::Known& TypeRegistry::Resolve(const std::type_info& type) const {
  if (auto it = known_.find(&type); it != known_.end()) return it->second;
  Known known;
  if (auto name = names_.find(type); name != names_.end()) {
    // The factory is found through the name, so two types registered under one name both resolve
    // to the later factory. An unregistered type is remembered too, with both pointers null.
    known.name = &name->second;
    if (auto factory = factories_.find(name->second); factory != factories_.end()) known.registered = &factory->second;
  }
  return known_.emplace(&type, known).first->second;
}

std::unique_ptr<Component> TypeRegistry::CreateComponentLike(const Component& original) const {
  const Known& known = Resolve(typeid(original));
  if (!known.registered) return nullptr;
  return AsComponent(known.registered->make(), known.registered->makesComponent);
}

const std::string& TypeRegistry::NameOf(const Object& object) const {
  static const std::string empty;
  const Known& known = Resolve(typeid(object));
  return known.name ? *known.name : empty;
}

bool TypeRegistry::Has(std::string_view name) const { return factories_.find(name) != factories_.end(); }

std::vector<std::string> TypeRegistry::Names() const {
  std::vector<std::string> names;
  names.reserve(factories_.size());
  for (const auto& [name, factory] : factories_) names.push_back(name);
  std::sort(names.begin(), names.end());
  return names;
}

Object* FindComponentOfType(SceneObject& object, bool (*matches)(Object*)) {
  for (const auto& c : object.Components())
    if (matches(c.get())) return c.get();
  return nullptr;
}

SceneObject* AsSceneObject(Object* object) { return dynamic_cast<SceneObject*>(object); }

// A null object fails both casts and gives nullptr, as does an object of neither kind.
SceneObject* OwnerOf(Object* object) {
  if (auto* so = dynamic_cast<SceneObject*>(object)) return so;
  if (auto* c = dynamic_cast<Component*>(object)) return &c->Owner();
  return nullptr;
}

}  // namespace engine
