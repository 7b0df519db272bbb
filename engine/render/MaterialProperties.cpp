/*
 * Keeps shader values in a flat list of id and value pairs, searched from the front. Setting goes
 * through Set, which keeps at most one entry per id, and the typed finders go through Find and
 * then check the kind. Calls that take a name first turn it into an id with Shader::PropertyToID.
 * The getters of a property block look only in the block and fall back to the caller's default.
 */
#include "engine/render/MaterialProperties.h"

#include <algorithm>

#include "engine/render/Shader.h"

namespace engine {

// A new value replaces the old one whatever its kind: after SetColor and then SetFloat on one id,
// FindColor returns nullptr.
void MaterialProperties::Set(int id, Value v) {
  for (auto& [key, value] : values_)
    if (key == id) {
      value = std::move(v);
      return;
    }
  values_.emplace_back(id, std::move(v));
}

// The pointer leads into values_, so use it at once: adding a new id may move the entries, and
// Remove or Clear may destroy them.
const MaterialProperties::Value* MaterialProperties::Find(int id) const {
  for (const auto& [key, value] : values_)
    if (key == id) return &value;
  return nullptr;
}

void MaterialProperties::Remove(int id) {
  std::erase_if(values_, [id](const auto& entry) { return entry.first == id; });
}

void MaterialProperties::SetFloat(std::string_view name, float v) { SetFloat(Shader::PropertyToID(name), v); }
void MaterialProperties::SetColor(std::string_view name, Color v) { SetColor(Shader::PropertyToID(name), v); }
void MaterialProperties::SetVector(std::string_view name, Vec4 v) { SetVector(Shader::PropertyToID(name), v); }
void MaterialProperties::SetTexture(std::string_view name, Texture* v) { SetTexture(Shader::PropertyToID(name), v); }
void MaterialProperties::SetMatrix(std::string_view name, const Mat4& v) { SetMatrix(Shader::PropertyToID(name), v); }

const float* MaterialProperties::FindFloat(int id) const {
  const Value* v = Find(id);
  return v ? std::get_if<float>(v) : nullptr;
}
const Color* MaterialProperties::FindColor(int id) const {
  const Value* v = Find(id);
  return v ? std::get_if<Color>(v) : nullptr;
}
const Vec4* MaterialProperties::FindVector(int id) const {
  const Value* v = Find(id);
  return v ? std::get_if<Vec4>(v) : nullptr;
}
const Ref<Texture>* MaterialProperties::FindTexture(int id) const {
  const Value* v = Find(id);
  return v ? std::get_if<Ref<Texture>>(v) : nullptr;
}
const Mat4* MaterialProperties::FindMatrix(int id) const {
  const Value* v = Find(id);
  return v ? std::get_if<Mat4>(v) : nullptr;
}
// True for a value of any kind, including a texture set to nullptr.
bool MaterialProperties::Has(int id) const { return Find(id) != nullptr; }
bool MaterialProperties::Has(std::string_view name) const { return Has(Shader::PropertyToID(name)); }

float MaterialPropertyBlock::GetFloat(std::string_view name, float def) const {
  const float* v = FindFloat(Shader::PropertyToID(name));
  return v ? *v : def;
}
Color MaterialPropertyBlock::GetColor(std::string_view name, Color def) const {
  const Color* v = FindColor(Shader::PropertyToID(name));
  return v ? *v : def;
}
Vec4 MaterialPropertyBlock::GetVector(std::string_view name, Vec4 def) const {
  const Vec4* v = FindVector(Shader::PropertyToID(name));
  return v ? *v : def;
}
// nullptr can mean unset or set to nullptr; FindTexture tells the two apart.
Texture* MaterialPropertyBlock::GetTexture(std::string_view name) const {
  const Ref<Texture>* v = FindTexture(Shader::PropertyToID(name));
  return v ? v->Get() : nullptr;
}

}  // namespace engine
