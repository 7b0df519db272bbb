/*
 * Keeps one process-wide registry of shaders and property names, and passes global property values
 * on to the current world. The static Shader methods are thin fronts over ShaderLibrary, which is
 * built on first use with its default shaders already registered. Names and ids therefore outlive
 * any world, while global values live in a world's render system and are reached through Globals.
 */
#include "engine/render/Shader.h"

#include <deque>
#include <unordered_map>

#include "engine/core/World.h"
#include "engine/render/RenderSystem.h"

namespace engine {

// The process-wide table of shaders and property names.
class ShaderLibrary {
 public:
  static ShaderLibrary& Get() {
    static ShaderLibrary library;
    return library;
  }

  const Shader* Find(std::string_view name) const {
    auto it = byName_.find(std::string(name));
    return it == byName_.end() ? nullptr : it->second;
  }

  // A known name keeps its Shader object, so pointers handed out earlier stay valid and see the
  // new program. An empty blit leaves the present program in place, so registering a name again
  // without one does not clear it.
  const Shader* Register(std::string name, BlitProgram blit) {
    if (auto it = byName_.find(name); it != byName_.end()) {
      if (blit) it->second->blit_ = std::move(blit);
      return it->second;
    }
    // The name is copied here because the next line moves it into the map. Adding at the end of a
    // deque leaves existing elements where they are, which the pointers in byName_ depend on.
    shaders_.push_back(Shader(name, std::move(blit)));
    return byName_[std::move(name)] = &shaders_.back();
  }

  // An id is the name's position in names_, so both containers must grow together and entries must
  // not be removed or reordered. With three names known, a new one becomes the fourth entry and
  // gets 4 - 1 = 3.
  int PropertyId(std::string_view name) {
    auto it = ids_.find(std::string(name));
    if (it != ids_.end()) return it->second;
    names_.emplace_back(name);
    return ids_[std::string(name)] = static_cast<int>(names_.size()) - 1;
  }

  // An id out of range yields a shared empty string. The reference for a valid id points into a
  // vector, so copy the string if new names may be added while it is held.
  const std::string& PropertyName(int id) const {
    static const std::string none;
    return id >= 0 && id < static_cast<int>(names_.size()) ? names_[id] : none;
  }

 private:
  ShaderLibrary() {
    for (const char* name : {"Sprites/Default", "Sprites/Mask", "UI/Default", "Unlit/Texture", "Hidden/BlitCopy"})
      Register(name, {});
  }

  std::deque<Shader> shaders_;  // stable addresses
  std::unordered_map<std::string, Shader*> byName_;
  std::unordered_map<std::string, int> ids_;
  std::vector<std::string> names_;
};

const Shader* Shader::Find(std::string_view name) {
  const Shader* shader = ShaderLibrary::Get().Find(name);
  // Without a current world there is no log to write to, and the miss is silent.
  if (!shader)
    if (World* world = World::Current()) world->GetLog().Warningf("Shader '{}' not found", name);
  return shader;
}

const Shader* Shader::TryFind(std::string_view name) { return ShaderLibrary::Get().Find(name); }

const Shader* Shader::Register(std::string name, BlitProgram blit) {
  return ShaderLibrary::Get().Register(std::move(name), std::move(blit));
}

// The lookup cannot miss: the library's constructor registers this name and nothing removes
// entries.
const Shader& Shader::Default() { return *ShaderLibrary::Get().Find("Sprites/Default"); }

int Shader::PropertyToID(std::string_view name) { return ShaderLibrary::Get().PropertyId(name); }

const std::string& Shader::PropertyName(int id) { return ShaderLibrary::Get().PropertyName(id); }

namespace {

// Null when no world is current; the setters below then do nothing and the getters return their
// fallback values.
MaterialProperties* Globals() {
  World* world = World::Current();
  return world ? &world->System<RenderSystem>().Globals() : nullptr;
}

}  // namespace

void Shader::SetGlobalFloat(std::string_view name, float value) {
  if (auto* g = Globals()) g->SetFloat(name, value);
}

float Shader::GetGlobalFloat(std::string_view name) {
  auto* g = Globals();
  // The lookup goes by id, so asking for a name not seen before also assigns it one.
  const float* v = g ? g->FindFloat(PropertyToID(name)) : nullptr;
  return v ? *v : 0.0f;
}

void Shader::SetGlobalVector(std::string_view name, Vec4 value) {
  if (auto* g = Globals()) g->SetVector(name, value);
}

Vec4 Shader::GetGlobalVector(std::string_view name) {
  auto* g = Globals();
  const Vec4* v = g ? g->FindVector(PropertyToID(name)) : nullptr;
  return v ? *v : Vec4{};
}

void Shader::SetGlobalColor(std::string_view name, Color value) {
  if (auto* g = Globals()) g->SetColor(name, value);
}

Color Shader::GetGlobalColor(std::string_view name) {
  auto* g = Globals();
  const Color* v = g ? g->FindColor(PropertyToID(name)) : nullptr;
  // An unset colour reads as white rather than zero, unlike the float.
  return v ? *v : Color::White();
}

void Shader::SetGlobalTexture(std::string_view name, Texture* value) {
  if (auto* g = Globals()) g->SetTexture(name, value);
}

Texture* Shader::GetGlobalTexture(std::string_view name) {
  auto* g = Globals();
  // Null can mean that the property was never set or that its reference holds no texture; callers
  // cannot tell the two apart.
  const Ref<Texture>* v = g ? g->FindTexture(PropertyToID(name)) : nullptr;
  return v ? v->Get() : nullptr;
}

}  // namespace engine
