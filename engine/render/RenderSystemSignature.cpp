// The screen picture's signature: what decides whether a frame must be drawn again.
#include <bit>
#include <cstring>
#include <string_view>
#include <typeinfo>
#include <unordered_set>

#include <nlohmann/json.hpp>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Renderer.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Sprite.h"
#include "engine/render/Texture.h"

namespace engine {

namespace {

// Mixes every value it is given into one 64-bit number; a changed value changes it (but for a
// collision one time in 2^64).
class Signature {
 public:
  void Add(uint64_t v) {
    h_ ^= v + 0x9E3779B97F4A7C15ull + (h_ << 6) + (h_ >> 2);
    h_ *= 0xFF51AFD7ED558CCDull;
  }
  void Add(float v) { Add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void Add(double v) { Add(std::bit_cast<uint64_t>(v)); }
  void Add(const void* p) { Add(static_cast<uint64_t>(reinterpret_cast<uintptr_t>(p))); }
  void Add(std::string_view s) {
    Add(static_cast<uint64_t>(s.size()));
    uint64_t word = 0;
    size_t i = 0;
    for (; i + 8 <= s.size(); i += 8) {
      std::memcpy(&word, s.data() + i, 8);
      Add(word);
    }
    word = 0;
    std::memcpy(&word, s.data() + i, s.size() - i);
    Add(word);
  }
  void Add(Vec2 v) { Add(v.x), Add(v.y); }
  void Add(Vec3 v) { Add(v.x), Add(v.y), Add(v.z); }
  void Add(Quat q) { Add(q.x), Add(q.y), Add(q.z), Add(q.w); }
  void Add(Color c) { Add(c.r), Add(c.g), Add(c.b), Add(c.a); }
  void Add(const nlohmann::json& j) { Add(std::string_view(j.dump())); }
  void Add(const MaterialProperties& properties) {
    Add(static_cast<uint64_t>(properties.Values().size()));
    for (const auto& [id, value] : properties.Values()) {
      Add(static_cast<uint64_t>(id));
      std::visit([this](const auto& v) { AddValue(v); }, value);
    }
  }
  // What a reference field points at, and for a picture what its pixels were last given as.
  void AddObject(const Object* o) {
    Add(o);
    if (const auto* texture = dynamic_cast<const Texture2D*>(o)) Add(static_cast<uint64_t>(texture->ApplyCount()));
    if (const auto* sprite = dynamic_cast<const Sprite*>(o)) AddObject(sprite->GetTexture());
    if (const auto* material = dynamic_cast<const Material*>(o)) Add(material->Properties());
  }
  uint64_t Value() const { return h_; }

 private:
  void AddValue(float v) { Add(v); }
  void AddValue(Color c) { Add(c); }
  void AddValue(const Vec4& v) { Add(v.x), Add(v.y), Add(v.z), Add(v.w); }
  void AddValue(const Ref<Texture>& t) { AddObject(t.Get()); }
  void AddValue(const Mat4& m) { Add(std::string_view(reinterpret_cast<const char*>(&m), sizeof m)); }

  uint64_t h_ = 0x84222325CBF29CE4ull;
};

// Reads every declared field of a component into the signature.
class FieldSignature final : public FieldVisitor {
 public:
  explicit FieldSignature(Signature& s) : s_(s) {}

#define ENGINE_FIELD_SIGN(T) \
  void Field(std::string_view, T& v) override { s_.Add(v); }
  ENGINE_FIELD_SIGN(float)
  ENGINE_FIELD_SIGN(double)
  ENGINE_FIELD_SIGN(Vec2)
  ENGINE_FIELD_SIGN(Vec3)
  ENGINE_FIELD_SIGN(Quat)
  ENGINE_FIELD_SIGN(Color)
  ENGINE_FIELD_SIGN(nlohmann::json)
#undef ENGINE_FIELD_SIGN
  void Field(std::string_view, std::string& v) override { s_.Add(std::string_view(v)); }
  void Field(std::string_view, bool& v) override { s_.Add(static_cast<uint64_t>(v)); }
  void Field(std::string_view, int& v) override { s_.Add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void Reference(std::string_view, RefSlot& slot) override { s_.AddObject(slot.Get()); }
  void List(std::string_view, ListSlot& slot) override {
    s_.Add(static_cast<uint64_t>(slot.Size()));
    for (size_t i = 0; i < slot.Size(); ++i) slot.VisitElement(i, *this);
  }
  void Struct(std::string_view, StructSlot& slot) override { slot.Visit(*this); }

 private:
  Signature& s_;
};

// Kinds that draw nothing and whose fields change while the picture stands still (a sound's volume
// fading in); a video's new frames count through PictureChanged. Any other kind counts, so that a
// change no one thought of draws again rather than leaving a stale picture.
bool DrawsNothing(const Component& component) {
  static const std::unordered_set<std::string_view> kinds = {"AudioSource", "AudioListener", "VideoPlayer"};
  return kinds.contains(TypeRegistry::Global().NameOf(component));
}

// An active object and everything below it: poses, layers, the components' kinds, enabled flags and
// fields, and a renderer's run-time material values. Inactive objects draw nothing.
void AddObjectTree(SceneObject& object, Signature& s, FieldSignature& fields) {
  if (!object.ActiveSelf()) return;
  const Transform& t = object.transform();
  s.Add(&object);
  s.Add(static_cast<uint64_t>(object.Layer()));
  s.Add(t.LocalPosition());
  s.Add(t.LocalRotation());
  s.Add(t.LocalScale());
  for (const auto& component : object.Components()) {
    if (DrawsNothing(*component)) continue;
    s.Add(static_cast<uint64_t>(typeid(*component).hash_code()));
    s.Add(static_cast<uint64_t>(component->Enabled()));
    if (!component->Enabled()) continue;
    component->VisitFields(fields);
    if (const auto* renderer = dynamic_cast<const Renderer*>(component.get())) {
      s.AddObject(renderer->SharedMaterial());
      s.Add(renderer->PropertyBlock());
    }
    if (const auto* camera = dynamic_cast<const Camera*>(component.get())) {
      const Rect& r = camera->viewportRect;
      s.Add(r.x), s.Add(r.y), s.Add(r.width), s.Add(r.height);
    }
  }
  s.Add(static_cast<uint64_t>(object.ChildCount()));
  for (const auto& child : object.Children()) AddObjectTree(*child, s, fields);
}

}  // namespace

uint64_t RenderSystem::PictureSignature() const {
  Signature s;
  FieldSignature fields(s);
  s.Add(static_cast<uint64_t>(world_.Device().screenWidth));
  s.Add(static_cast<uint64_t>(world_.Device().screenHeight));
  s.Add(static_cast<uint64_t>(pictureChanges_));
  s.Add(globals_);
  for (Scene* scene : world_.Scenes()) {
    s.Add(scene);
    for (const auto& root : scene->Roots()) AddObjectTree(*root, s, fields);
  }
  for (const auto& root : world_.PersistentScene().Roots()) AddObjectTree(*root, s, fields);
  return s.Value();
}

bool RenderSystem::RenderScreenIfChanged() {
  const uint64_t signature = PictureSignature();
  if (screen_ && drawnSignature_ && *drawnSignature_ == signature && drawnAt_ == screenDraws_) return false;
  RenderScreen();
  drawnSignature_ = signature;
  drawnAt_ = screenDraws_;
  return true;
}

}  // namespace engine
