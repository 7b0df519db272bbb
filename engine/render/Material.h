#pragma once

#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "engine/content/Asset.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Shader.h"

namespace engine {

class Log;
class World;

// A shader and its named property values. Reads fall back to the global shader values, then to a default.
class Material : public Asset {
 public:
  explicit Material(const Shader* shader = nullptr);  // nullptr: the default sprite shader
  Material(const Material& other);                    // a copy of the shader and the values
  Material& operator=(const Material&) = delete;

  const Shader& GetShader() const { return *shader_; }
  void SetShader(const Shader* shader);

  void SetFloat(std::string_view name, float v) { properties_.SetFloat(name, v); }
  void SetColor(std::string_view name, Color v) { properties_.SetColor(name, v); }
  void SetVector(std::string_view name, Vec4 v) { properties_.SetVector(name, v); }
  void SetTexture(std::string_view name, Texture* v) { properties_.SetTexture(name, v); }
  void SetMatrix(std::string_view name, const Mat4& v) { properties_.SetMatrix(name, v); }
  void SetFloat(int id, float v) { properties_.SetFloat(id, v); }
  void SetColor(int id, Color v) { properties_.SetColor(id, v); }
  void SetVector(int id, Vec4 v) { properties_.SetVector(id, v); }
  void SetTexture(int id, Texture* v) { properties_.SetTexture(id, v); }
  void SetMatrix(int id, const Mat4& v) { properties_.SetMatrix(id, v); }

  float GetFloat(std::string_view name) const;     // default 0
  Color GetColor(std::string_view name) const;     // default white
  Vec4 GetVector(std::string_view name) const;     // default zero
  Texture* GetTexture(std::string_view name) const;
  Mat4 GetMatrix(std::string_view name) const;     // default identity
  float GetFloat(int id) const;
  Color GetColor(int id) const;
  Vec4 GetVector(int id) const;
  Texture* GetTexture(int id) const;
  Mat4 GetMatrix(int id) const;
  bool HasProperty(std::string_view name) const { return properties_.Has(name); }

  // "_Color" and "_MainTex", the two properties the rasteriser reads.
  Color MainColor() const;
  Texture* MainTexture() const;

  const MaterialProperties& Properties() const { return properties_; }
  MaterialProperties& MutableProperties() { return properties_; }

  // Reads {"name": value} properties: a number is a float, [r,g,b,a] or colour text a colour (for names
  // containing "Color"/"Colour" or given as text), another 4-number array a vector, {"asset": path} a
  // texture. Bad entries are logged with label and skipped.
  void ReadProperties(const nlohmann::json& properties, World& world, std::string_view label);

  // A material owned by the world's render system. An unknown shader is logged and the default used.
  static Material* Create(World& world, std::string_view shaderName);
  static Material* Create(World& world, const Material& original);
  // A material asset of a loaded bundle by path or name; nullptr (logged) when missing.
  static Material* Load(World& world, std::string_view path);

 private:
  const Shader* shader_;
  MaterialProperties properties_;
};

}  // namespace engine
