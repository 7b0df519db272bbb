#pragma once

#include <concepts>
#include <string>
#include <string_view>
#include <type_traits>
#include <typeinfo>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Quat.h"

namespace engine {

class FieldVisitor;
class SceneObject;
class Component;

// The value types a field can hold, listed once: every visitor takes each of them (nlohmann::json is
// a free-form JSON value). X is a macro applied to each type.
#define ENGINE_FIELD_VALUE_TYPES(X) \
  X(bool) X(int) X(float) X(double) X(std::string) X(Vec2) X(Vec3) X(Quat) X(Color) X(nlohmann::json)

// Declares a visitor's own Field for one value type (with ENGINE_FIELD_VALUE_TYPES).
#define ENGINE_FIELD_OVERRIDE(T) void Field(std::string_view name, T& v) override;

// Type-erased access to one reference field.
class RefSlot {
 public:
  virtual ~RefSlot() = default;
  virtual Object* Get() const = 0;
  // Points the field at the target (a scene object's matching component when the field wants a
  // component); returns false when the target does not fit the field's type.
  virtual bool Set(Object* target) = 0;
};

// Type-erased access to one list field.
class ListSlot {
 public:
  virtual ~ListSlot() = default;
  virtual size_t Size() const = 0;
  virtual void Resize(size_t n) = 0;
  virtual void VisitElement(size_t index, FieldVisitor& v) = 0;  // calls v.Field("", element)
};

// Type-erased access to a nested record that declares its own VisitFields.
class StructSlot {
 public:
  virtual ~StructSlot() = default;
  virtual void Visit(FieldVisitor& v) = 0;
};

template <class S>
concept VisitableStruct = requires(S s, FieldVisitor& v) { s.VisitFields(v); } && !std::is_base_of_v<Object, S>;

// Finds the component of type T on a scene object (defined in the component registry source).
Object* FindComponentOfType(SceneObject& object, bool (*matches)(Object*));
SceneObject* OwnerOf(Object* object);  // the scene object itself, or a component's owner
SceneObject* AsSceneObject(Object* object);  // nullptr unless it is a scene object

// Walks the template fields of a component or data asset. The same declaration serves content
// loading, Instantiate's copy and the remapping of references.
class FieldVisitor {
 public:
  virtual ~FieldVisitor() = default;

#define ENGINE_FIELD_PURE(T) virtual void Field(std::string_view name, T& v) = 0;
  ENGINE_FIELD_VALUE_TYPES(ENGINE_FIELD_PURE)
#undef ENGINE_FIELD_PURE
  virtual void Reference(std::string_view name, RefSlot& slot) = 0;
  virtual void List(std::string_view name, ListSlot& slot) = 0;
  virtual void Struct(std::string_view name, StructSlot& slot) = 0;

  template <class T>
  void Field(std::string_view name, Ref<T>& ref) {
    struct Slot final : RefSlot {
      Ref<T>& r;
      explicit Slot(Ref<T>& ref_) : r(ref_) {}
      Object* Get() const override { return AsObject(r.Get()); }
      bool Set(Object* target) override {
        if (!target) {
          r.Reset();
          return true;
        }
        // A scene object stands for its component of the wanted type, and a component for its object.
        T* t = nullptr;
        if constexpr (std::is_same_v<T, SceneObject>) {
          t = OwnerOf(target);
        } else if constexpr (std::is_same_v<T, Object>) {
          t = target;
        } else {
          t = dynamic_cast<T*>(target);
          if (!t)
            if (SceneObject* so = AsSceneObject(target))
              t = dynamic_cast<T*>(FindComponentOfType(*so, [](Object* o) { return dynamic_cast<T*>(o) != nullptr; }));
        }
        r.Reset(t);
        return t != nullptr;
      }
    } slot(ref);
    Reference(name, slot);
  }

  template <class T>
  void Field(std::string_view name, std::vector<T>& list) {
    struct Slot final : ListSlot {
      std::vector<T>& l;
      explicit Slot(std::vector<T>& list_) : l(list_) {}
      size_t Size() const override { return l.size(); }
      void Resize(size_t n) override { l.resize(n); }
      void VisitElement(size_t i, FieldVisitor& v) override {
        if constexpr (std::is_same_v<T, bool>) {
          bool b = l[i];
          v.Field("", b);
          l[i] = b;
        } else {
          v.Field("", l[i]);
        }
      }
    } slot(list);
    List(name, slot);
  }

  template <class E>
    requires std::is_enum_v<E>
  void Field(std::string_view name, E& e) {
    int i = static_cast<int>(e);
    Field(name, i);
    e = static_cast<E>(i);
  }

  template <VisitableStruct S>
  void Field(std::string_view name, S& s) {
    struct Slot final : StructSlot {
      S& st;
      explicit Slot(S& s_) : st(s_) {}
      void Visit(FieldVisitor& v) override { st.VisitFields(v); }
    } slot(s);
    Struct(name, slot);
  }
};

// The content key of a field declared by its member: the member's name without the trailing
// underscore that marks a private member ("friction_" is read and written as "friction").
constexpr std::string_view FieldKeyOf(std::string_view member) {
  return member.ends_with('_') ? member.substr(0, member.size() - 1) : member;
}

}  // namespace engine

// Declares a field whose content key is its member's name: ENGINE_FIELD(v, friction_) is
// v.Field("friction", friction_). Fields whose key differs call v.Field with the key.
#define ENGINE_FIELD(visitor, member) (visitor).Field(::engine::FieldKeyOf(#member), member)
