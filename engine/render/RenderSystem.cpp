/*
 * Draws the cameras and overlays into one screen picture, at most once a frame through Screen, and
 * copies it for pending captures at the end of the frame. It also frees run-time assets, reuses
 * temporary render textures, scales pictures and creates shared helpers on first use.
 */
#include "engine/render/RenderSystem.h"

#include <algorithm>

#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/render/TextRenderer.h"

namespace engine {

RenderSystem::RenderSystem(World& world) : EngineSystem(world, SystemPhase::Render) {}

// Defined here because the header only forward-declares types held by unique_ptr, whose deletion
// needs the full type.
RenderSystem::~RenderSystem() = default;

bool RenderSystem::DestroyAsset(Object* asset) {
  if (!asset) return false;
  auto it = std::find_if(owned_.begin(), owned_.end(), [asset](const auto& o) { return o.get() == asset; });
  if (it == owned_.end()) {
    world_.GetLog().Warning("DestroyAsset: the asset was not made at run time; left alone");
    return false;
  }
  // Drops the pool entry while the asset still exists, so GetTemporary cannot hand it out
  // afterwards.
  std::erase_if(temporaries_, [asset](const auto& t) { return t.first.Get() == asset; });
  owned_.erase(it);
  return true;
}

Texture& RenderSystem::ScreenPicture() {
  const int w = std::clamp(world_.Device().screenWidth, 1, Texture::kMaxSize);
  const int h = std::clamp(world_.Device().screenHeight, 1, Texture::kMaxSize);
  if (!screen_) screen_ = std::make_unique<Texture>(w, h);
  // Resized in place, so references to the picture survive a change of screen size.
  if (screen_->Width() != w || screen_->Height() != h) screen_->Reinitialize(w, h);
  return *screen_;
}

void RenderSystem::RenderScreen() {
  Texture& screen = ScreenPicture();
  screen.Fill(Color::Black());
  std::vector<Camera*> cameras;
  for (Camera* c : Camera::AllCameras(world_))
    if (!c->TargetTexture()) cameras.push_back(c);
  // Lower depths draw first and end up underneath; equal depths keep the order of AllCameras.
  std::stable_sort(cameras.begin(), cameras.end(), [](Camera* a, Camera* b) { return a->depth < b->depth; });
  for (Camera* c : cameras) c->Render();
  DrawOverlays.Invoke(screen);
  screenFrame_ = world_.FrameCount();
  // RenderScreenIfChanged compares this count to notice drawings it did not make itself.
  ++screenDraws_;
}

Texture& RenderSystem::Screen() {
  if (!screen_ || screenFrame_ != world_.FrameCount()) RenderScreen();
  return ScreenPicture();
}

std::shared_ptr<ScreenCapture> RenderSystem::RequestScreenCapture() {
  auto capture = std::make_shared<ScreenCapture>();
  captures_.push_back(capture);
  return capture;
}

void RenderSystem::OnEndOfFrame() {
  if (captures_.empty()) return;
  RenderScreen();
  const Texture& screen = ScreenPicture();
  // The list is emptied first, so a request made during the loop waits for the next end of frame
  // instead of disturbing the iteration.
  for (auto& capture : std::exchange(captures_, {})) {
    auto texture = std::make_unique<Texture2D>(screen.Width(), screen.Height());
    texture->MutableData() = screen.Data();
    // Set before Complete, so whoever sees the capture finished finds its texture.
    capture->texture = Adopt(std::move(texture));
    capture->Complete();
  }
}

// Reuses a free pooled texture only if size and depth match exactly, and clears its old pixels.
RenderTexture* RenderSystem::GetTemporary(int width, int height, int depthBits) {
  for (auto& [texture, inUse] : temporaries_) {
    RenderTexture* t = texture.Get();
    if (!inUse && t && t->Width() == width && t->Height() == height && t->Depth() == depthBits) {
      inUse = true;
      t->Fill(Color::Clear());
      return t;
    }
  }
  RenderTexture* t = RenderTexture::Create(world_, width, height, depthBits);
  temporaries_.emplace_back(t, true);
  return t;
}

void RenderSystem::ReleaseTemporary(RenderTexture* texture) {
  for (auto& [t, inUse] : temporaries_)
    if (t.Get() == texture) {
      // The texture stays allocated for reuse, but stops being the active one.
      inUse = false;
      if (active_.Get() == texture) active_.Reset();
      return;
    }
  if (texture) world_.GetLog().Warning("ReleaseTemporary: the texture did not come from GetTemporary");
}

void RenderSystem::Blit(const Texture& source, Texture& destination, Material* material) {
  if (material && material->GetShader().Blit()) {
    material->SetTexture("_MainTex", const_cast<Texture*>(&source));
    material->GetShader().Blit()(source, destination, *material);
    return;
  }
  const int sw = source.Width(), sh = source.Height(), dw = destination.Width(), dh = destination.Height();
  if (sw == 0 || sh == 0) return;
  // Integer division picks the source pixel: from 4 columns to 2, x = 1 reads column 1 * 4 / 2 =
  // 2.
  for (int y = 0; y < dh; ++y)
    for (int x = 0; x < dw; ++x)
      destination.SetPixel32(x, y, source.Data()[static_cast<size_t>(y * sh / dh) * sw + x * sw / dw]);
}

TextRenderer& RenderSystem::Texts() {
  if (!texts_) texts_ = std::make_unique<TextRenderer>(world_.GetLog());
  return *texts_;
}

// One instance is shared by all callers, so a property set on it affects them all.
Material& RenderSystem::DefaultMaterial() {
  if (!defaultMaterial_) {
    defaultMaterial_ = std::make_unique<Material>(&Shader::Default());
    defaultMaterial_->SetIdentity("Sprites-Default", "");
  }
  return *defaultMaterial_;
}

}  // namespace engine
