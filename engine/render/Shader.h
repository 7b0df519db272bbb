#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "engine/math/Color.h"
#include "engine/render/Vec4.h"

namespace engine {

class Material;
class Texture;
class World;

// Work a shader does on the CPU when a texture is blitted through a material using it:
// reads source, writes destination (already sized like it).
using BlitProgram = std::function<void(const Texture& source, Texture& destination, const Material& material)>;

// A shader known by name. The rasteriser draws every renderer the same way (texture times colour);
// a shader only names the material's kind and may bring a blit program.
class Shader {
 public:
  const std::string& Name() const { return name_; }
  const BlitProgram& Blit() const { return blit_; }

  // A shader by name; nullptr when unknown (with a log line in World::Current()).
  static const Shader* Find(std::string_view name);
  static const Shader* TryFind(std::string_view name);  // the same without the log line
  // Adds a shader (or replaces its blit program). Built in: "Sprites/Default", "Sprites/Mask",
  // "UI/Default", "Unlit/Texture", "Hidden/BlitCopy".
  static const Shader* Register(std::string name, BlitProgram blit = {});
  static const Shader& Default();  // "Sprites/Default"

  // A stable integer for a property name, the same for the whole process.
  static int PropertyToID(std::string_view name);
  static const std::string& PropertyName(int id);

  // Global values every material sees when it lacks the property itself (World::Current()'s render
  // system keeps them, so a new world starts without any).
  static void SetGlobalFloat(std::string_view name, float value);
  static float GetGlobalFloat(std::string_view name);
  static void SetGlobalVector(std::string_view name, Vec4 value);
  static Vec4 GetGlobalVector(std::string_view name);
  static void SetGlobalColor(std::string_view name, Color value);
  static Color GetGlobalColor(std::string_view name);
  static void SetGlobalTexture(std::string_view name, Texture* value);
  static Texture* GetGlobalTexture(std::string_view name);

 private:
  friend class ShaderLibrary;
  Shader(std::string name, BlitProgram blit) : name_(std::move(name)), blit_(std::move(blit)) {}
  std::string name_;
  BlitProgram blit_;
};

}  // namespace engine
