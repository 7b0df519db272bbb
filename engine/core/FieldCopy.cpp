#include "engine/core/FieldCopy.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/JsonFields.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"

namespace engine {

namespace {

// Each original object and component of the tree beside its copy, sorted by the original once the
// structure is copied: a template holds a few dozen, looked up for every reference field.
class CopyMap {
 public:
  void Add(const Object* original, Object* copy) { pairs_.emplace_back(original, copy); }
  void Seal() { std::sort(pairs_.begin(), pairs_.end()); }
  // The copy of an original inside the tree, or nullptr.
  Object* Find(const Object* original) const {
    auto it = std::lower_bound(pairs_.begin(), pairs_.end(), std::pair<const Object*, Object*>(original, nullptr));
    return it != pairs_.end() && it->first == original ? it->second : nullptr;
  }

 private:
  std::vector<std::pair<const Object*, Object*>> pairs_;
};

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
    Object* copy = map_.Find(original);
    return copy ? copy : original;
  }

 private:
  const CopyMap& map_;
};

// A component's fields as its VisitFields walks them: names and values in visiting order, list
// sizes before their elements, a mark for each nested record. Copying through it needs no JSON.
struct StructMark {};
#define TAPE_ALTERNATIVE(T) T,
using TapeValue = std::variant<ENGINE_FIELD_VALUE_TYPES(TAPE_ALTERNATIVE) Object*, size_t, StructMark>;
#undef TAPE_ALTERNATIVE
// The names live in one text buffer of the tape, so recording a field allocates nothing for its name.
struct TapeEntry {
  uint32_t nameAt;
  uint32_t nameSize;
  TapeValue value;
};
struct Tape {
  std::vector<TapeEntry> entries;
  std::string names;
  void Clear() {
    entries.clear();
    names.clear();
  }
  std::string_view NameOf(const TapeEntry& e) const { return std::string_view(names).substr(e.nameAt, e.nameSize); }
};

class TapeWriter final : public FieldVisitor {
 public:
  explicit TapeWriter(Tape& tape) : tape_(tape) {}
#define TAPE_PUT(T) \
  void Field(std::string_view n, T& v) override { Put(n, v); }
  ENGINE_FIELD_VALUE_TYPES(TAPE_PUT)
#undef TAPE_PUT
  void Reference(std::string_view n, RefSlot& slot) override { Put(n, slot.Get()); }
  void List(std::string_view n, ListSlot& slot) override {
    const size_t size = slot.Size();
    Put(n, size);
    for (size_t i = 0; i < size; ++i) slot.VisitElement(i, *this);
  }
  void Struct(std::string_view n, StructSlot& slot) override {
    Put(n, StructMark{});
    slot.Visit(*this);
  }

 private:
  template <class T>
  void Put(std::string_view n, const T& v) {
    tape_.entries.push_back({static_cast<uint32_t>(tape_.names.size()), static_cast<uint32_t>(n.size()), TapeValue(v)});
    tape_.names.append(n);
  }
  Tape& tape_;
};

// Plays a tape back into a component of the same type, swapping references into the copied tree for
// their copies. A field that does not line up (a VisitFields whose walk depends on the values) stops
// the playback; Complete() then says false and the caller copies through JSON instead.
class TapeReader final : public FieldVisitor {
 public:
  TapeReader(const Tape& tape, const CopyMap& map) : tape_(tape), map_(map) {}
  bool Complete() const { return ok_ && next_ == tape_.entries.size(); }

#define TAPE_TAKE(T) \
  void Field(std::string_view n, T& v) override { Take(n, v); }
  ENGINE_FIELD_VALUE_TYPES(TAPE_TAKE)
#undef TAPE_TAKE
  void Reference(std::string_view n, RefSlot& slot) override {
    Object* original = nullptr;
    if (!Take(n, original)) return;
    Object* copy = original ? map_.Find(original) : nullptr;
    slot.Set(copy ? copy : original);
  }
  void List(std::string_view n, ListSlot& slot) override {
    size_t size = 0;
    if (!Take(n, size)) return;
    slot.Resize(size);
    for (size_t i = 0; i < size && ok_; ++i) slot.VisitElement(i, *this);
  }
  void Struct(std::string_view n, StructSlot& slot) override {
    StructMark mark;
    if (Take(n, mark)) slot.Visit(*this);
  }

 private:
  template <class T>
  bool Take(std::string_view n, T& v) {
    const std::vector<TapeEntry>& entries = tape_.entries;
    if (!ok_ || next_ >= entries.size() || tape_.NameOf(entries[next_]) != n ||
        !std::holds_alternative<T>(entries[next_].value)) {
      ok_ = false;
      return false;
    }
    v = std::get<T>(entries[next_++].value);
    return true;
  }
  const Tape& tape_;
  const CopyMap& map_;
  size_t next_ = 0;
  bool ok_ = true;
};

std::unique_ptr<SceneObject> CopyStructure(World& world, const SceneObject& src, CopyMap& map,
                                           std::vector<std::pair<Component*, Component*>>& pairs) {
  auto dst = std::make_unique<SceneObject>(world, src.Name());
  map.Add(&src, dst.get());
  dst->SetLayer(src.Layer());
  dst->SetTag(src.Tag());
  dst->SetActiveSelfQuiet(src.ActiveSelf());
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
    map.Add(c.get(), copy.get());
    pairs.emplace_back(c.get(), copy.get());
    dst->AddComponent(std::move(copy));
  }
  for (const auto& child : src.Children()) dst->AdoptChild(CopyStructure(world, *child, map, pairs));
  return dst;
}

}  // namespace

std::unique_ptr<SceneObject> CopyObjectTree(World& world, const SceneObject& original) {
  CopyMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  auto root = CopyStructure(world, original, map, pairs);
  map.Seal();
  PointerCodec codec(map);
  Tape tape;
  for (auto& [src, dst] : pairs) {
    tape.Clear();
    TapeWriter recorder(tape);
    src->VisitFields(recorder);
    TapeReader player(tape, map);
    dst->VisitFields(player);
    if (player.Complete()) continue;
    nlohmann::json fields = nlohmann::json::object();
    JsonFieldWriter writer(fields, codec);
    src->VisitFields(writer);
    JsonFieldReader reader(fields, codec, &world.GetLog(), "Instantiate of '" + original.Name() + "'");
    dst->VisitFields(reader);
  }
  return root;
}

}  // namespace engine
