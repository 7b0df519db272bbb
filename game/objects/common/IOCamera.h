#pragma once

#include <string>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Vec3.h"
#include "game/bases/common/IOSimpleTap.h"

namespace engine {
class BoxCollider2D;
class Button;
class Camera;
class ParticleSystem;
class SceneObject;
class Text;
class Texture2D;
}  // namespace engine
namespace Core::Entities {
class IOPhoto;
}

namespace Core {

// The toy camera: a tap opens its viewfinder, which the player drags over the scene; the shutter
// button photographs what the viewfinder's own camera frames, writes the picture as a PNG into the
// file store and prints it as a photo that slides out of the camera. A scene holds at most 10
// photos; every camera of the scene counts them down on a shot and up when a photo is thrown away
// (the scene-wide events Click and Dump). It keeps the tap-state record but none of its states.
// Partial: the photo booth that shares its shutter is not built, so it has no photoBooth field yet.
class IOCamera : public IOSimpleTap {
 public:
  static constexpr int kMaxPhotos = 10;
  // The depth of the open camera, and of another camera it hovers over.
  static constexpr float kOpenDepth = -47;
  static constexpr float kHoverDepth = -44;
  static constexpr float kPixelsPerUnit = 150;

  // Content fields (keys as named):
  engine::Ref<Core::Entities::IOPhoto> photo;  // template of the printed photo; none: the shutter writes no photo
  float waitTime = 0.088f;  // seconds between the shutter press and the capture
  engine::Ref<engine::SceneObject> focus;  // the viewfinder: its camera renders into a texture; hidden while closed
  engine::Vec3 photoRestPoint;  // where a printed photo appears, relative to the camera; (0, 0, 0)

  // Run-time state:
  engine::Ref<engine::Camera> cam;  // the viewfinder's camera (on focus or below it)
  engine::Ref<engine::BoxCollider2D> boxCollider2D;  // the viewfinder's box: its size holds it on screen
  engine::Ref<engine::Text> photoNumberText;  // photos left, shown while the viewfinder is open
  engine::Ref<engine::SceneObject> transformName;  // the camera's own object, noted when picked up
  std::string sceneName;  // the hub's scene id: the first part of every photo file name
  std::vector<engine::Ref<IOCamera>> getphoto;  // every camera of the scene at set-up
  engine::Ref<engine::Button> button;  // the shutter (under the child "Canvas")
  float leftLimit = 0, rightLimit = 0, bottomLimit = 0, topLimit = 0;  // where the open camera stays
  engine::Ref<engine::SceneObject> quad;  // "Canvas"/"quad", shown with the viewfinder
  int photoCount = kMaxPhotos;  // photos the scene can still take: 10 less the photos present
  engine::RoutineHandle screenshotRoutine;  // set from a shutter press until its photo has slid out
  engine::Ref<engine::ParticleSystem> particle;  // the flash: the first particle system below the camera
  bool isChildCharacter = false;  // set by a photo booth

  void VisitFields(engine::FieldVisitor& v) override;

  // The camera's own set-up (the tap-state one does not run): ids, viewfinder, counter, limits;
  // then it settles on what lies under it.
  void Init() override;
  // Lets go of the scene-wide events however the camera goes, saved or not.
  void OnDestroy() override;
  // Opens the viewfinder (taking the camera off what it stands on) or closes it; always handled.
  bool OnTap(engine::Vec2 point, int pointerId) override;
  // A camera standing on something keeps the pointer without lifting: a tap opens it where it
  // stands, a drag lifts it off first.
  Core::Entities::IObject* OnPointerDown(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerDrag(engine::Vec2 point, int pointerId) override;
  Core::Entities::IObject* OnPointerUp(engine::Vec2 point, int pointerId) override;
  // Off its parent without rising or changing depth.
  void OnSelected() override;
  // Another camera under it comes to the hover depth.
  bool OnHover(Core::Entities::IEntity* entity) override;
  // Open: it floats where it is let go, pushed back inside the limits; closed: the drop protocol.
  void OnReleased() override;
  // Asks the target once and logs the answer; the tap object's basket rule does not apply.
  bool OnHandleInteractor(Core::Entities::IEntity* entity) override;

  // Captures, stores and prints one photo; the caller keeps it in screenshotRoutine.
  engine::Routine TakeScreenshot();
  // Prints the photo of the file just written and starts its slide out.
  void GetPhoto(const std::string& file);
  engine::Routine DisplayPhoto(engine::Ref<Core::Entities::IOPhoto> printed);
  void DecreasePhotoCount();
  void IncreasePhotoCount();
  // Sets the counter once the scene has loaded.
  engine::Routine CheckPhotoCountInScene();
  // The shutter button's handler.
  void TakePhoto();

  // Black pixels on one row from xStart up to, not including, endX; on one column likewise.
  static void BorderColorHorizontal(int xStart, int row, int endX, engine::Texture2D& texture);
  static void BorderColorVertical(int column, int yStart, int endY, engine::Texture2D& texture);
  // The black frame of every photo: five pixels at the bottom, top and right, six at the left.
  static void PaintFrame(engine::Texture2D& texture);

  // The picture file of a photo: the scene id, the photo number and "SavedScreen.png".
  static std::string PhotoFileName(const std::string& scene, int number);
  // The number the next picture is written under: the counter when no photo of the scene shows
  // that file, else the highest number no photo shows; -1 when every number is taken. So a shot
  // never writes over the picture of a photo still in the scene.
  int FreePhotoNumber();
  bool IsOpen() const;

 private:
  // The photos of the hub, active ones only.
  std::vector<Core::Entities::IOPhoto*> PhotosInScene() const;
  void ShowCount();
  void AddClosedInteractors();
  int heldInPlace_ = -999;  // the pointer kept without a drag while the camera stands on something
};

}  // namespace Core
