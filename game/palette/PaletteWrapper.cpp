/*
 * Shows one catalogue item in the decoration row and makes copies of it for the room. LoadAsync
 * instantiates the template, fits its size and starts it below its place; IUpdate then eases it
 * toward Position, whose y is derived again each frame from the rest line. Everything hangs on
 * loadedObject: while it is empty, the width is 0, hits miss and no copy is made.
 */
#include "game/palette/PaletteWrapper.h"

#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/IObject.h"
#include "game/core/storage/AssetLoader.h"
#include "game/palette/SceneCreatorPalette.h"

namespace Core::Systems::Palette {

using Core::Entities::IObject;

PaletteWrapper::PaletteWrapper(SceneCreatorPalette* owner, IEntityContainer item, float rest)
    : palette(owner), container(std::move(item)), restLine(rest) {}

float PaletteWrapper::Width() const { return loadedObject ? width_ : 0; }

// Finds the height at which the collider's lower edge touches the rest line. An item 6 high is
// scaled by 0.5 to 3; with a collider offset of 0.4 it rests at 1.5 - 0.2 = 1.3 above the line.
float PaletteWrapper::RestY() const {
  IObject* item = loadedObject.Get();
  if (!item) return restLine;
  engine::BoxCollider2D* box = item->MainCollider();
  const float offset = box ? box->Offset().y : 0;
  // Height is the item's world height, its scale already applied; the offset is the collider's own.
  return restLine + item->Height() / 2 - offset * scale;
}

// The shared pointer is taken by value, so the coroutine keeps the wrapper alive across its waits
// even if the row drops it.
engine::Routine PaletteWrapper::LoadAsync(std::shared_ptr<PaletteWrapper> wrapper, engine::Transform* row) {
  if (!wrapper || wrapper->loadedObject) co_return;
  AssetLoader* loader = AssetLoader::Instance();
  IObject* templ = loader ? loader->LoadAssetByGUID<IObject>(wrapper->container.guid) : nullptr;
  engine::World* world = engine::World::Current();
  if (!templ || !world || !row) {
    if (world)
      world->GetLog().Warningf("Decoration palette: no template for '{}' ({}); the item is left out",
                               wrapper->container.guid, wrapper->container.path);
    co_return;
  }
  engine::SceneObject* copy = world->Instantiate(templ->Owner(), &row->Owner());
  wrapper->loadedObject = copy ? copy->GetComponent<IObject>() : nullptr;
  // The reference is read anew after each wait, so an item unloaded meanwhile ends the loop
  // instead of being used. The size steps below divide by and compare the height, so they need it
  // above 0.
  while (IObject* item = wrapper->loadedObject.Get()) {
    if (item->Height() > 0) break;
    co_await engine::WaitNextFrame();
  }
  IObject* item = wrapper->loadedObject.Get();
  if (!item) co_return;
  wrapper->scale = 1;
  if (item->Height() > MAX_HEIGHT) {
    wrapper->scale = MAX_HEIGHT / item->Height();
    item->SetLocalScale({wrapper->scale, wrapper->scale, wrapper->scale});
  }
  wrapper->Position.y = wrapper->RestY();
  // Starting 5 below the rest place lets IUpdate make the item rise into view.
  item->SetLocalPosition({wrapper->Position.x, wrapper->Position.y - 5, wrapper->Position.z});
  // Read after the scaling; the added 2 is spacing and is not scaled.
  wrapper->width_ = item->Width() + 2;
}

void PaletteWrapper::IUpdate() {
  IObject* item = loadedObject.Get();
  if (!item) return;
  Position.y = RestY();
  engine::Vec3 p = item->LocalPosition();
  // The step is a share of the remaining distance per frame, not per second: 5 left becomes 4.75,
  // then about 4.51.
  p.x += (Position.x - p.x) * 0.05f;
  p.y += (Position.y - p.y) * 0.05f;
  p.z += (Position.z - p.z) * 0.05f;
  item->SetLocalPosition(p);
}

void PaletteWrapper::Unload() {
  if (IObject* item = loadedObject.Get()) item->GetWorld().Destroy(&item->Owner());
  // Clearing the reference lets LoadAsync fill this wrapper again.
  loadedObject.Reset();
}

bool PaletteWrapper::IsOverlapPoint(engine::Vec2 point) const {
  IObject* item = loadedObject.Get();
  return item && item->IsOverlapPoint(point);
}

IObject* PaletteWrapper::GetNewInstance(engine::Transform* parent, engine::Vec3 position) const {
  IObject* item = loadedObject.Get();
  if (!item) return nullptr;
  engine::SceneObject* copy = item->GetWorld().Instantiate(item->Owner(), parent ? &parent->Owner() : nullptr);
  IObject* made = copy ? copy->GetComponent<IObject>() : nullptr;
  if (!made) return nullptr;
  made->SetPosition(position);
  made->SetISystem();
  // The row may have shrunk the item to fit, so a copy grows back to full size; wallpapers and
  // floor papers get no such easing.
  if (made->id != Core::ID::WALLPAPER && made->id != Core::ID::FLOORPAPER) made->SetLocalScaleLerped({1, 1, 1});
  return made;
}

}  // namespace Core::Systems::Palette
