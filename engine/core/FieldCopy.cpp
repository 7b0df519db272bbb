#include "engine/core/FieldCopy.h"

#include <algorithm>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/JsonFields.h"
#include "engine/core/ScratchLease.h"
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
  void Clear() { pairs_.clear(); }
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
// Plain values sit in the entry itself; texts and JSON values in lists beside it that keep their
// buffers from copy to copy, so a warm tape records a field without allocating.
enum class TapeKind : uint8_t { kBool, kInt, kFloat, kDouble, kVec2, kVec3, kQuat, kColor, kObject, kSize, kString, kJson, kStruct };
struct StructMark {};

template <class T>
constexpr TapeKind KindOf() {
  if constexpr (std::is_same_v<T, bool>) return TapeKind::kBool;
  else if constexpr (std::is_same_v<T, int>) return TapeKind::kInt;
  else if constexpr (std::is_same_v<T, float>) return TapeKind::kFloat;
  else if constexpr (std::is_same_v<T, double>) return TapeKind::kDouble;
  else if constexpr (std::is_same_v<T, Vec2>) return TapeKind::kVec2;
  else if constexpr (std::is_same_v<T, Vec3>) return TapeKind::kVec3;
  else if constexpr (std::is_same_v<T, Quat>) return TapeKind::kQuat;
  else if constexpr (std::is_same_v<T, Color>) return TapeKind::kColor;
  else if constexpr (std::is_same_v<T, Object*>) return TapeKind::kObject;
  else if constexpr (std::is_same_v<T, size_t>) return TapeKind::kSize;
  else if constexpr (std::is_same_v<T, std::string>) return TapeKind::kString;
  else if constexpr (std::is_same_v<T, nlohmann::json>) return TapeKind::kJson;
  else if constexpr (std::is_same_v<T, StructMark>) return TapeKind::kStruct;
  else static_assert(sizeof(T) == 0, "a field value type the tape does not know");
}

// Field names are short: they are copied and compared a word at a time where they fit in two
// (overlapping) words, which is cheaper than a call to memcpy or memcmp for every field. The
// *Ends helpers take a name from sizeof(Word) to twice that long by its first and last word.
template <class Word>
void CopyEnds(char* to, const char* from, size_t n) {
  Word head, tail;
  std::memcpy(&head, from, sizeof(Word));
  std::memcpy(&tail, from + n - sizeof(Word), sizeof(Word));
  std::memcpy(to, &head, sizeof(Word));
  std::memcpy(to + n - sizeof(Word), &tail, sizeof(Word));
}
template <class Word>
bool SameEnds(const char* a, const char* b, size_t n) {
  Word a0, a1, b0, b1;
  std::memcpy(&a0, a, sizeof(Word));
  std::memcpy(&b0, b, sizeof(Word));
  std::memcpy(&a1, a + n - sizeof(Word), sizeof(Word));
  std::memcpy(&b1, b + n - sizeof(Word), sizeof(Word));
  return ((a0 ^ b0) | (a1 ^ b1)) == 0;
}

inline void CopyName(char* to, const char* from, size_t n) {
  if (n >= 8 && n <= 16) {
    CopyEnds<uint64_t>(to, from, n);
  } else if (n >= 4 && n < 8) {
    CopyEnds<uint32_t>(to, from, n);
  } else if (n > 0) {
    std::memcpy(to, from, n);
  }
}
inline bool SameName(const char* a, const char* b, size_t n) {
  if (n >= 8 && n <= 16) return SameEnds<uint64_t>(a, b, n);
  if (n >= 4 && n < 8) return SameEnds<uint32_t>(a, b, n);
  return n == 0 || std::memcmp(a, b, n) == 0;
}

// The names live in one text buffer of the tape, so recording a field allocates nothing for its name.
struct TapeEntry {
  uint32_t nameAt;
  uint32_t nameSize;
  TapeKind kind;
  alignas(8) unsigned char plain[16];  // a plain value, or the index of its text or JSON value
};

template <class T>
constexpr bool kStoredInEntry = !std::is_same_v<T, std::string> && !std::is_same_v<T, nlohmann::json>;

struct Tape {
  static constexpr size_t kKeptTextCapacity = 256;
  std::vector<TapeEntry> entries;
  std::string names;  // its first namesUsed characters hold this copy's names; it only grows
  size_t namesUsed = 0;
  std::vector<std::string> texts;  // kept with their buffers; only the first textsUsed hold this copy's
  size_t textsUsed = 0;
  std::vector<nlohmann::json> jsons;
  void Clear() {
    entries.clear();
    namesUsed = 0;
    // Short texts keep their buffers for the next copy; a long one is not held past its copy.
    for (size_t i = 0; i < textsUsed; ++i)
      if (texts[i].capacity() > kKeptTextCapacity) std::string().swap(texts[i]);
    textsUsed = 0;
    jsons.clear();  // JSON values may be large: none is held past its copy
  }
  bool NameIs(const TapeEntry& e, std::string_view n) const {
    return e.nameSize == n.size() && SameName(names.data() + e.nameAt, n.data(), n.size());
  }

  template <class T>
  void Put(std::string_view n, const T& v) {
    TapeEntry& e = entries.emplace_back();
    e.nameAt = static_cast<uint32_t>(namesUsed);
    e.nameSize = static_cast<uint32_t>(n.size());
    e.kind = KindOf<T>();
    if (namesUsed + n.size() > names.size())
      names.resize(std::max<size_t>(2 * names.size(), namesUsed + n.size() + 256));
    CopyName(names.data() + namesUsed, n.data(), n.size());
    namesUsed += n.size();
    size_t index = 0;
    if constexpr (std::is_same_v<T, std::string>) {
      index = textsUsed++;
      if (index < texts.size()) texts[index].assign(v);
      else texts.push_back(v);
    } else if constexpr (std::is_same_v<T, nlohmann::json>) {
      index = jsons.size();
      jsons.push_back(v);
    }
    if constexpr (kStoredInEntry<T>) {
      static_assert(std::is_trivially_copyable_v<T> && sizeof(T) <= sizeof(e.plain));
      if constexpr (!std::is_empty_v<T>) std::memcpy(e.plain, &v, sizeof(T));
    } else {
      std::memcpy(e.plain, &index, sizeof index);
    }
  }

  template <class T>
  void Get(const TapeEntry& e, T& v) const {
    if constexpr (kStoredInEntry<T>) {
      if constexpr (!std::is_empty_v<T>) std::memcpy(&v, e.plain, sizeof(T));
    } else {
      size_t index = 0;
      std::memcpy(&index, e.plain, sizeof index);
      if constexpr (std::is_same_v<T, std::string>) v = texts[index];
      else v = jsons[index];
    }
  }
};

class TapeWriter final : public FieldVisitor {
 public:
  explicit TapeWriter(Tape& tape) : tape_(tape) {}
#define TAPE_PUT(T) \
  void Field(std::string_view n, T& v) override { tape_.Put(n, v); }
  ENGINE_FIELD_VALUE_TYPES(TAPE_PUT)
#undef TAPE_PUT
  void Reference(std::string_view n, RefSlot& slot) override { tape_.Put(n, slot.Get()); }
  void List(std::string_view n, ListSlot& slot) override {
    const size_t size = slot.Size();
    tape_.Put(n, size);
    for (size_t i = 0; i < size; ++i) slot.VisitElement(i, *this);
  }
  void Struct(std::string_view n, StructSlot& slot) override {
    tape_.Put(n, StructMark{});
    slot.Visit(*this);
  }

 private:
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
    if (!ok_ || next_ >= entries.size() || entries[next_].kind != KindOf<T>() ||
        !tape_.NameIs(entries[next_], n)) {
      ok_ = false;
      return false;
    }
    tape_.Get(entries[next_++], v);
    return true;
  }
  const Tape& tape_;
  const CopyMap& map_;
  size_t next_ = 0;
  bool ok_ = true;
};

// The buffers of one copy, kept between copies so a warm copy allocates only what the copy holds.
struct CopyScratch {
  CopyMap map;
  std::vector<std::pair<Component*, Component*>> pairs;
  Tape tape;
  void Clear() {
    map.Clear();
    pairs.clear();
    tape.Clear();
  }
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
  dst->Reserve(src.Components().size(), src.Children().size());
  const auto& registry = TypeRegistry::Global();
  for (const auto& c : src.Components()) {
    auto copy = registry.CreateComponentLike(*c);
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
  ScratchLease<CopyScratch> lease;
  CopyMap& map = lease->map;
  std::vector<std::pair<Component*, Component*>>& pairs = lease->pairs;
  Tape& tape = lease->tape;
  auto root = CopyStructure(world, original, map, pairs);
  map.Seal();
  PointerCodec codec(map);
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
