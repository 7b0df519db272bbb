#pragma once

#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeindex>
#include <typeinfo>
#include <unordered_map>
#include <vector>

namespace engine {

class Component;
class Object;

// Creates components and data assets by the type name that content files use.
class TypeRegistry {
 public:
  using Factory = std::function<std::unique_ptr<Object>()>;

  static TypeRegistry& Global();

  template <class T>
  bool Add(std::string name) {
    return Add(std::move(name), typeid(T), [] {
      auto made = std::make_unique<T>();
      if constexpr (std::is_base_of_v<Component, T>) made->DeclareFrameHooks(T::template FrameHooksOf<T>());
      return std::unique_ptr<Object>(std::move(made));
    }, std::is_base_of_v<Component, T>);
  }
  // makesComponent: every object the factory makes is a Component (skips a checked cast per copy).
  bool Add(std::string name, std::type_index type, Factory factory, bool makesComponent = false);

  std::unique_ptr<Object> Create(std::string_view name) const;  // nullptr when unknown
  std::unique_ptr<Component> CreateComponent(std::string_view name) const;
  // A fresh component of the original's registered type (nullptr when its type is unregistered):
  // what CreateComponent(NameOf(original)) gives, without looking the name up.
  std::unique_ptr<Component> CreateComponentLike(const Component& original) const;
  // The registered name of an object's dynamic type ("" when unregistered).
  const std::string& NameOf(const Object& object) const;
  bool Has(std::string_view name) const;
  std::vector<std::string> Names() const;  // every registered name, sorted

 private:
  struct NameHash {
    using is_transparent = void;
    size_t operator()(std::string_view name) const { return std::hash<std::string_view>{}(name); }
  };
  struct Registered {
    Factory make;
    bool makesComponent = false;
  };
  // What one dynamic type resolves to, found by the address of its type_info: hashing a type_index
  // hashes the type's mangled name, and copies ask this for every component.
  struct Known {
    const std::string* name = nullptr;  // nullptr: the type is not registered
    const Registered* registered = nullptr;
  };
  const Known& Resolve(const std::type_info& type) const;

  std::unordered_map<std::string, Registered, NameHash, std::equal_to<>> factories_;
  std::unordered_map<std::type_index, std::string> names_;
  // Run-time state: filled on demand, emptied by every Add (a name may move to another factory).
  mutable std::unordered_map<const std::type_info*, Known> known_;
};

}  // namespace engine

// Registers a component or data asset type under a name, at static initialisation. Type may be
// namespace-qualified: the flag's name comes from the line, not from Type.
#define ENGINE_REGISTER_TYPE(Type, Name) \
  static const bool ENGINE_REGISTERED_FLAG(__LINE__) = ::engine::TypeRegistry::Global().Add<Type>(Name)
#define ENGINE_REGISTERED_FLAG(line) ENGINE_REGISTERED_FLAG_AT(line)
#define ENGINE_REGISTERED_FLAG_AT(line) engine_registered_at_line_##line
