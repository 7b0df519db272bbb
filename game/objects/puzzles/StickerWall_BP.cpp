/*
 * Holds photos dropped on a wall and saves and rebuilds them. Dropped and restored photos are hung
 * by the same step, which pins them where they stand. Saving writes the photos directly under the
 * wall, and loading checks each rebuilt object before it may stay.
 */
#include "game/objects/puzzles/StickerWall_BP.h"

#include <nlohmann/json.hpp>

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "game/bases/common/HeldRecords.h"
#include "game/core/entities/ID.h"
#include "game/core/util/Utilities.h"
#include "game/objects/common/IOPhoto.h"

namespace Core::Entities {

void StickerWall_BP::Init() { id = Core::ID::WALL; }

bool StickerWall_BP::OnHandleInteractee(IObject* interactee) {
  auto* photo = dynamic_cast<IOPhoto*>(interactee);
  // The id is checked besides the type, so a photo with another id is refused.
  if (!photo || photo->id != Core::ID::SIMPLE) return false;
  Stick(*photo);
  return true;
}

void StickerWall_BP::Stick(IOPhoto& photo) {
  // A move to where it stands ends any move it was making.
  photo.MoveTo(photo.Position(), nullptr, false);
  photo.SetParent(this);
}

nlohmann::ordered_json StickerWall_BP::ToJSON(nlohmann::ordered_json node) {
  // Anything but an object is replaced with an empty one, so that the keys below can be set.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  std::vector<engine::Ref<IObject>> photos;
  for (IOPhoto* photo : Utilities::GetImmediateIEntities<IOPhoto>(transform())) photos.emplace_back(photo);
  node["children"] = HeldRecords::Write(*this, photos);
  return node;
}

void StickerWall_BP::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  HeldRecords::Read(*this, node, [this](IObject& made) {
    auto* photo = dynamic_cast<IOPhoto*>(&made);
    // The callback gets each rebuilt object; one that fails here is destroyed, so it does not
    // linger in the scene.
    if (!photo || !photo->HasPicture()) {
      GetWorld().GetLog().Warningf("{}: a saved {} is skipped: {}", Owner().Name(),
                                   photo ? "photo without its picture" : "object that is no photo",
                                   made.Owner().Name());
      made.DestroySceneObject();
      return;
    }
    // Rebuilding let it go where it was saved, on the wall; whoever took it, it hangs here again
    // where it was.
    if (photo->Parent() == this) return;
    // The pose comes first: Stick pins the photo where it stands, which would otherwise be
    // wherever its other holder had put it.
    photo->ReturnToRecordPose();
    Stick(*photo);
  });
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::StickerWall_BP, "StickerWall_BP");
