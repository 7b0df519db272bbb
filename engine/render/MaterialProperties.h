#pragma once

#include <string_view>
#include <variant>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Color.h"
#include "engine/math/Mat4.h"
#include "engine/render/Texture.h"
#include "engine/render/Vec4.h"

namespace engine {

// A set of named shader values: floats, colours, vectors, textures and 4x4 matrices, keyed by property id.
class MaterialProperties {
 public:
  using Value = std::variant<float, Color, Vec4, Ref<Texture>, Mat4>;

  void SetFloat(int id, float v) { Set(id, v); }
  void SetColor(int id, Color v) { Set(id, v); }
  void SetVector(int id, Vec4 v) { Set(id, v); }
  void SetTexture(int id, Texture* v) { Set(id, Ref<Texture>(v)); }
  void SetMatrix(int id, const Mat4& v) { Set(id, v); }
  void SetFloat(std::string_view name, float v);
  void SetColor(std::string_view name, Color v);
  void SetVector(std::string_view name, Vec4 v);
  void SetTexture(std::string_view name, Texture* v);
  void SetMatrix(std::string_view name, const Mat4& v);

  // nullptr when the property is absent or holds another kind of value.
  const float* FindFloat(int id) const;
  const Color* FindColor(int id) const;
  const Vec4* FindVector(int id) const;
  const Ref<Texture>* FindTexture(int id) const;
  const Mat4* FindMatrix(int id) const;
  bool Has(int id) const;
  bool Has(std::string_view name) const;
  bool Empty() const { return values_.empty(); }
  void Clear() { values_.clear(); }
  void Remove(int id);

  const std::vector<std::pair<int, Value>>& Values() const { return values_; }

 private:
  void Set(int id, Value v);
  const Value* Find(int id) const;
  std::vector<std::pair<int, Value>> values_;
};

// Values given to one renderer on top of its material, without making a material of its own.
class MaterialPropertyBlock : public MaterialProperties {
 public:
  float GetFloat(std::string_view name, float def = 0) const;
  Color GetColor(std::string_view name, Color def = Color::White()) const;
  Vec4 GetVector(std::string_view name, Vec4 def = {}) const;
  Texture* GetTexture(std::string_view name) const;
};

}  // namespace engine
