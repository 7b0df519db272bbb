#pragma once

#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/math/Vec3.h"
#include "game/palette/travel/Portal.h"

namespace engine {
class Animator;
class SceneObject;
}
namespace Core::Entities {
class IOHospitalBed;
class IOWheelChair;
}
struct SceneNamesWithIsland;

namespace Core::Systems::TelePort {

// The hospital lift. Its doors open on a tap or a call button; while open it takes up to five
// riders, one hospital bed and two wheelchairs; a floor button closes the doors and a second later
// rides to the named scene of the lift's world, where the riders, bed and wheelchairs come out again,
// seated or lying as they left.
class IOLift : public Portal {
 public:
  static constexpr int MAX_RIDERS = 5;
  static constexpr const char* DEFAULT_SOUND = "lift sound";

  // Content fields (keys as named):
  engine::Vec3 standPoint;  // local point riders stand at (y and z used); default origin
  engine::Vec3 bedPos;      // local place of the bed aboard; default origin
  engine::Vec3 chairLeft;   // local place of the left wheelchair; default origin
  engine::Vec3 chairRight;  // local place of the right wheelchair; default origin
  engine::Ref<engine::SceneObject> leftLimit;   // riders stand 1 unit right of its local x; none: no bound
  engine::Ref<engine::SceneObject> rightLimit;  // riders stand 1 unit left of its local x; none: no bound
  engine::Ref<engine::Animator> animator;       // plays "anim0" (closed) and "anim1" (open); none: the lift's own
  std::string openSound;                        // door opening clip; "lift sound" when it names none
  std::string closeSound;                       // door closing clip; "lift sound" when it names none

  // Run-time state:
  bool teleporting = false;  // a ride started: buttons and drops are ignored until the scene unloads
  std::vector<engine::Ref<Core::Entities::IEntity>> childs;  // the riders that entered or came out and stayed
  engine::Ref<Core::Entities::IOHospitalBed> ioBed;           // the bed aboard, or none
  engine::Ref<Core::Entities::IOWheelChair> chairL, chairR;   // the wheelchairs aboard, or none
  int states = 0;            // 0 doors closed, 1 doors open
  bool isFromJSon = false;   // the riders came out of the lift on arrival
  bool isHandling = false;   // the arrival is seating a rider
  // Riders the arrival seated in a wheelchair or laid in the bed: taken out of the seat or the bed
  // they join the scene, as the riders standing in the lift do when they leave it.
  std::vector<engine::Ref<Palette::PaletteObject>> seated;

  void VisitFields(engine::FieldVisitor& v) override;
  // Id PORTAL, static, doors closed, door sounds resolved.
  void Init() override;
  // Opens closed doors (true); open doors: false.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // A seated or lying rider that was let go outside the lift joins the scene.
  void IUpdate() override;
  // The button of the lift's own floor: toggles the doors.
  void OnSameTap();
  // A floor button: ignored while travelling; opens closed doors; with open doors closes them and a
  // second later rides to the scene.
  void OnButtonTap(const std::string& scene);
  // Looks the scene up in the lift's world of the scene catalogue and rides there. A scene the
  // world lacks, or a lift whose world cannot be found, is logged and the lift stays usable.
  void SetSceneData(const std::string& scene);
  // Records the bed and wheelchairs aboard, then departs.
  void OpenRandomScene() override;
  // Open doors take characters and four-legged animals (up to five), one bed and two wheelchairs
  // whose bottom is not below the lift's.
  bool OnHandleInteractee(Core::Entities::IObject* interactee) override;
  // A leaving rider, bed or wheelchair joins the scene with whoever sits or lies in it; the doors
  // close when the last rider who came with the lift leaves an empty lift.
  void OnChildRemoved(Core::Entities::IEntity* child) override;
  // The "Objects" node of the "Portal" tab: the template GUIDs of the bed and wheelchairs aboard.
  void objToJSon() override;
  // Rebuilds the bed and wheelchairs the node names; GUIDs that name nothing are logged and skipped.
  void objFromJSon(const nlohmann::json& node) override;
  // One arriving rider: it stands in the lift, or sits or lies as its saved pose says when a free
  // wheelchair or the bed came along.
  void PortalOut(Palette::PaletteObject* character, const nlohmann::json& sceneState) override;
  // The arrival: the camera comes to the lift, the seated and lying riders take their poses, then
  // the doors open.
  engine::Routine OnSceneLoad(engine::Ref<Palette::PaletteObject> character) override;

  bool IsOpen() const { return states == 1; }

 private:
  void Open();
  void Close();
  void PlayLiftSound(const std::string& clip);
  void PlayDoors(const char* state);
  engine::Routine Wait(std::string scene);
  // The catalogue entry of the lift's world (entry 9's world for an unset one), logged when missing.
  const SceneNamesWithIsland* LiftWorld();
  void CharacterInPortal(Core::Entities::IObject* rider);
  // The bed or a wheelchair comes aboard at its place; false when there is no room for it.
  bool HandleObjects(Core::Entities::IObject* object);
  bool HasRoomFor(const Core::Entities::IObject* object) const;
  void HandleObj(const std::string& guid, const nlohmann::json& node);
  bool IsRider(const Core::Entities::IEntity* entity) const;
  // The characters sitting or lying in what leaves the lift join the scene.
  void JoinSceneFrom(Core::Entities::IEntity* place);
};

}  // namespace Core::Systems::TelePort
