#pragma once

#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/core/AsyncOperation.h"
#include "engine/core/EngineSystem.h"
#include "engine/core/Event.h"
#include "engine/render/Drawing.h"
#include "engine/render/MaterialProperties.h"
#include "engine/render/Texture.h"

namespace engine {

class Asset;
class Camera;
class Material;
class Object;
class TextRenderer;

// A screen read-back asked for during a frame; done in that frame's end-of-frame phase, after the
// frame's picture was drawn. texture is owned by the render system (free it with DestroyAsset).
class ScreenCapture : public AsyncOperation {
 public:
  Texture2D* texture = nullptr;
};

// Owns what rendering makes at run time (textures, sprites, materials, render textures), the screen
// picture, the active render texture, the pool of temporary render textures and the global shader
// values; completes screen read-backs at the end of the frame.
class RenderSystem : public EngineSystem {
 public:
  explicit RenderSystem(World& world);
  ~RenderSystem() override;

  template <class T>
  T* Adopt(std::unique_ptr<T> asset) {
    T* raw = asset.get();
    if (raw) owned_.push_back(std::move(asset));
    return raw;
  }
  // Frees an asset made at run time; false (logged) for anything else, such as content assets.
  bool DestroyAsset(Object* asset);
  size_t RuntimeAssetCount() const { return owned_.size(); }

  // The screen picture (device screen size), drawn by every camera without a target texture in depth
  // order, then the overlays. Drawn again when asked in a later frame or after RenderScreen.
  Texture& Screen();
  void RenderScreen();
  // The screen picture as it stands (sized to the screen), without drawing it; cameras draw into it.
  Texture& ScreenPicture();
  // Drawn over the screen picture after the cameras (screen-space UI).
  Event<Texture&> DrawOverlays;

  // Draws the screen picture only when what it shows may have changed since this last drew it, as
  // PictureSignature tells; true when it drew. A window uploads the picture only then.
  bool RenderScreenIfChanged();
  // A number that changes whenever what the screen shows may: every active object's pose and layer,
  // its components' kinds, enabled flags and fields (the pictures, materials and pixels they refer
  // to, by identity and upload count), renderers' run-time material values, the global shader
  // values, the screen's size and PictureChanged.
  uint64_t PictureSignature() const;
  // Pixels something draws on changed outside what the signature reads (a video's new frame).
  void PictureChanged() { ++pictureChanges_; }
  // How often the screen picture was drawn, however asked for.
  int64_t ScreenDraws() const { return screenDraws_; }

  std::shared_ptr<ScreenCapture> RequestScreenCapture();
  void OnEndOfFrame() override;

  RenderTexture* ActiveRenderTexture() const { return active_.Get(); }
  void SetActiveRenderTexture(RenderTexture* texture) { active_.Reset(texture); }
  RenderTexture* GetTemporary(int width, int height, int depthBits = 0);
  void ReleaseTemporary(RenderTexture* texture);

  // Copies source into destination, scaled to it (nearest). With a material whose shader has a blit
  // program, the program does the work and gets "_MainTex" set to the source.
  void Blit(const Texture& source, Texture& destination, Material* material = nullptr);

  MaterialProperties& Globals() { return globals_; }
  Material& DefaultMaterial();
  // The content's drawings as textures, one per drawing and pixel size.
  DrawingCache& Drawings() { return drawings_; }
  // The faces and glyphs labels are drawn with; the fonts are looked up when a label first needs them.
  TextRenderer& Texts();

 private:
  std::vector<std::unique_ptr<Object>> owned_;
  std::unique_ptr<Texture> screen_;
  int64_t screenFrame_ = -1;
  int64_t screenDraws_ = 0;
  uint64_t pictureChanges_ = 0;
  std::optional<uint64_t> drawnSignature_;  // of the picture RenderScreenIfChanged drew last
  int64_t drawnAt_ = -1;  // screenDraws_ after that drawing
  Ref<RenderTexture> active_;
  std::vector<std::pair<Ref<RenderTexture>, bool>> temporaries_;  // texture, in use
  std::vector<std::shared_ptr<ScreenCapture>> captures_;
  MaterialProperties globals_;
  std::unique_ptr<Material> defaultMaterial_;
  DrawingCache drawings_;
  std::unique_ptr<TextRenderer> texts_;
};

}  // namespace engine
