/*
 * Answers reads of a material's shader values, fills them from JSON, and makes or finds materials
 * for a world. A read by name turns the name into a property id; a read by id tries the material's
 * own values, then the current world's globals, then a fixed default. The Create functions hand
 * the new material to the render system and return a plain pointer to it.
 */
#include "engine/render/Material.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/Content.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/render/RenderSystem.h"
#include "engine/render/Shader.h"

namespace engine {

namespace {

const MaterialProperties* CurrentGlobals() {
  World* world = World::Current();
  return world ? &world->System<RenderSystem>().Globals() : nullptr;
}

// The material's value, else the global one, else nullptr.
template <class T, class Finder>
const T* Lookup(const MaterialProperties& own, int id, Finder find) {
  // The finders also return nullptr when the id holds another kind of value, so a material's own
  // colour under an id does not hide a global float under the same id.
  if (const T* v = (own.*find)(id)) return v;
  if (const MaterialProperties* g = CurrentGlobals()) return (g->*find)(id);
  return nullptr;
}

// The match is case-sensitive and looks anywhere in the name: "_colorA" and "_TintStrength" match,
// "_tint" does not.
bool NamesColour(std::string_view name) {
  return name.find("Color") != std::string_view::npos || name.find("Colour") != std::string_view::npos ||
         name.find("color") != std::string_view::npos || name.find("Tint") != std::string_view::npos;
}

}  // namespace

// shader_ must never be null, because GetShader dereferences it without a test; SetShader makes
// the same substitution.
Material::Material(const Shader* shader) : shader_(shader ? shader : &Shader::Default()) {}

// The Asset base starts fresh instead of being copied, and the copy is named after its source: a
// copy of "Wood" becomes "Wood (Instance)".
Material::Material(const Material& other)
    : Asset(), shader_(other.shader_), properties_(other.properties_) {
  SetIdentity(other.Name() + " (Instance)", "");
}

void Material::SetShader(const Shader* shader) { shader_ = shader ? shader : &Shader::Default(); }

float Material::GetFloat(int id) const {
  const float* v = Lookup<float>(properties_, id, &MaterialProperties::FindFloat);
  return v ? *v : 0.0f;
}
Color Material::GetColor(int id) const {
  const Color* v = Lookup<Color>(properties_, id, &MaterialProperties::FindColor);
  return v ? *v : Color::White();
}
Vec4 Material::GetVector(int id) const {
  const Vec4* v = Lookup<Vec4>(properties_, id, &MaterialProperties::FindVector);
  return v ? *v : Vec4{};
}
Texture* Material::GetTexture(int id) const {
  const Ref<Texture>* v = Lookup<Ref<Texture>>(properties_, id, &MaterialProperties::FindTexture);
  // A texture set to nullptr still counts as found, so it hides a global texture under the same
  // id.
  return v ? v->Get() : nullptr;
}
Mat4 Material::GetMatrix(int id) const {
  const Mat4* v = Lookup<Mat4>(properties_, id, &MaterialProperties::FindMatrix);
  return v ? *v : Mat4::Identity();
}
float Material::GetFloat(std::string_view name) const { return GetFloat(Shader::PropertyToID(name)); }
Color Material::GetColor(std::string_view name) const { return GetColor(Shader::PropertyToID(name)); }
Vec4 Material::GetVector(std::string_view name) const { return GetVector(Shader::PropertyToID(name)); }
Texture* Material::GetTexture(std::string_view name) const { return GetTexture(Shader::PropertyToID(name)); }
Mat4 Material::GetMatrix(std::string_view name) const { return GetMatrix(Shader::PropertyToID(name)); }

// Only the material's own value counts here: a global "_Color" has no effect, though GetColor
// would return it.
Color Material::MainColor() const {
  static const int id = Shader::PropertyToID("_Color");
  const Color* c = properties_.FindColor(id);
  return c ? *c : Color::White();
}

Texture* Material::MainTexture() const {
  static const int id = Shader::PropertyToID("_MainTex");
  return GetTexture(id);
}

void Material::ReadProperties(const nlohmann::json& properties, World& world, std::string_view label) {
  if (!properties.is_object()) {
    if (!properties.is_null()) world.GetLog().Warningf("{}: \"properties\" must be an object", label);
    return;
  }
  // The order of the tests decides the kind: [1, 0, 0, 1] is tried as a colour under "_Color" but
  // becomes a vector under "_Offset", and text is tried as a colour under any name.
  for (const auto& [name, value] : properties.items()) {
    if (value.is_number()) {
      SetFloat(name, value.get<float>());
    } else if (value.is_object() && value.contains("asset")) {
      const std::string path = GetString(value, "asset", "");
      auto* texture = world.GetContent().FindAsset<Texture>(path);
      if (!texture) world.GetLog().Warningf("{}: property '{}': texture '{}' not found", label, name, path);
      SetTexture(name, texture);
    } else if (Color c; (value.is_string() || NamesColour(name)) && FromJson(value, c)) {
      SetColor(name, c);
    } else if (value.is_array() && value.size() == 4 && std::all_of(value.begin(), value.end(), [](const auto& e) {
                 return e.is_number();
               })) {
      SetVector(name, {value[0].get<float>(), value[1].get<float>(), value[2].get<float>(), value[3].get<float>()});
    } else {
      world.GetLog().Warningf("{}: property '{}' has a value of no known kind", label, name);
    }
  }
}

Material* Material::Create(World& world, std::string_view shaderName) {
  const Shader* shader = Shader::TryFind(shaderName);
  if (!shader) world.GetLog().Warningf("Material: unknown shader '{}', using the default sprite shader", shaderName);
  auto material = std::make_unique<Material>(shader);
  // The material carries the requested shader name even when the constructor has put the default
  // shader in its place.
  material->SetIdentity(std::string(shaderName), "");
  return world.System<RenderSystem>().Adopt(std::move(material));
}

Material* Material::Create(World& world, const Material& original) {
  return world.System<RenderSystem>().Adopt(std::make_unique<Material>(original));
}

Material* Material::Load(World& world, std::string_view path) {
  auto* material = world.GetContent().FindAsset<Material>(path);
  if (!material) world.GetLog().Warningf("Material '{}' not found", path);
  return material;
}

}  // namespace engine
