/*
 * Puts a wallpaper's sprite on the wall and keeps the wallpaper's template GUID for the scene
 * record. Saving and loading go through SkinnedSurface under one key, "wallpaper", added to the
 * node that IEWall fills. The renderer comes from the content fields, so no set-up step looks it
 * up here.
 */
#include "game/palette/IESkinnedWall.h"

#include <nlohmann/json.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Log.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/SpriteRenderer.h"
#include "game/core/entities/ID.h"
#include "game/palette/IOWallpaper.h"
#include "game/palette/SkinnedSurface.h"

namespace Core::Entities {

ENGINE_REGISTER_TYPE(IESkinnedWall, "IESkinnedWall");

void IESkinnedWall::VisitFields(engine::FieldVisitor& v) {
  IEWall::VisitFields(v);
  ENGINE_FIELD(v, renderer);
}

bool IESkinnedWall::OnHandleInteractee(IObject* interactee) {
  auto* wallpaper = dynamic_cast<IOWallpaper*>(interactee);
  // Both type and id must match: an IOWallpaper with another id is passed on to IEWall like any
  // other object.
  if (!wallpaper || wallpaper->id != Core::ID::WALLPAPER) return IEWall::OnHandleInteractee(interactee);
  currentWallpaperGuid = wallpaper->TemplateGuid();
  GetWorld().GetLog().Infof("{} covered with the wallpaper {}", Owner().Name(), currentWallpaperGuid);
  if (engine::SpriteRenderer* r = renderer.Get()) r->SetSprite(wallpaper->GetSprite());
  return true;
}

nlohmann::ordered_json IESkinnedWall::ToJSON(nlohmann::ordered_json node) {
  return SkinnedSurface::Record(IEWall::ToJSON(std::move(node)), "wallpaper", currentWallpaperGuid);
}

void IESkinnedWall::FromJSON(const nlohmann::json& node) { SkinnedSurface::PutOn(*this, node, "wallpaper"); }

}  // namespace Core::Entities
