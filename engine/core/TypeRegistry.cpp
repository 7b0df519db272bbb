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

bool TypeRegistry::Add(std::string name, std::type_index type, Factory factory) {
  names_[type] = name;
  factories_[std::move(name)] = std::move(factory);
  return true;
}

std::unique_ptr<Object> TypeRegistry::Create(std::string_view name) const {
  auto it = factories_.find(std::string(name));
  return it == factories_.end() ? nullptr : it->second();
}

std::unique_ptr<Component> TypeRegistry::CreateComponent(std::string_view name) const {
  auto object = Create(name);
  if (auto* c = dynamic_cast<Component*>(object.get())) {
    object.release();
    return std::unique_ptr<Component>(c);
  }
  return nullptr;
}

const std::string& TypeRegistry::NameOf(const Object& object) const {
  static const std::string empty;
  auto it = names_.find(typeid(object));
  return it == names_.end() ? empty : it->second;
}

bool TypeRegistry::Has(std::string_view name) const { return factories_.find(std::string(name)) != factories_.end(); }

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

SceneObject* OwnerOf(Object* object) {
  if (auto* so = dynamic_cast<SceneObject*>(object)) return so;
  if (auto* c = dynamic_cast<Component*>(object)) return &c->Owner();
  return nullptr;
}

}  // namespace engine
