/*
 * Toggles a toy camera between a closed object that drops like others and an open viewfinder.
 * Opening binds the shutter, and a press runs one chain: timed capture of the viewfinder's
 * texture, a PNG written to the store, a photo copied from the template, and a slide that ends in
 * a drop. One routine handle spans the chain and blocks a second shot until it is cleared.
 * Remaining photos are counted through scene-wide Click and Dump events, which keeps cameras in
 * step. Limits measured at set-up from the hub's box and camera decide where an open camera may
 * rest.
 */
#include "game/objects/common/IOCamera.h"

#include <algorithm>
#include <set>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/render/Camera.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Texture.h"
#include "engine/tween/Easing.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractionStatics.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/storage/StorageManager.h"
#include "game/core/util/ComponentExtension.h"
#include "game/objects/common/IOPhoto.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core {

using Core::Entities::IEntity;
using Core::Entities::IObject;
using Core::Entities::IOPhoto;
using Core::Systems::InteractionStatics;
using Core::Systems::InteractiveSystem;

namespace {

// The closed camera's partners besides its own kind, repeats as they stand.
constexpr int kClosedPartners[] = {Core::ID::DELETE,   Core::ID::GROUND, Core::ID::WALL,   Core::ID::GROUNDSURFACE,
                                   Core::ID::CHARACTER_HAND, Core::ID::BOUNDARIES, Core::ID::BASKET, Core::ID::CHAIR,
                                   Core::ID::BASKET,   Core::ID::DUSTBIN, Core::ID::DELETE, Core::ID::GAP};

}  // namespace

void IOCamera::VisitFields(engine::FieldVisitor& v) {
  IOSimpleTap::VisitFields(v);
  ENGINE_FIELD(v, photo);
  ENGINE_FIELD(v, waitTime);
  ENGINE_FIELD(v, focus);
  ENGINE_FIELD(v, photoRestPoint);
}

// The open branch of OnReleased resets the filter to cameras alone, so a closed release must put
// these partners back before the base drop runs.
void IOCamera::AddClosedInteractors() {
  onReleaseFilter.AddInteractors({Core::ID::CAMERA});
  onReleaseFilter.AddInteractors(kClosedPartners);
}

void IOCamera::Init() {
  id = Core::ID::CAMERA;
  onReleaseFilter.AddInteractors({Core::ID::CAMERA});
  if (engine::SceneObject* finder = focus.Get()) {
    // Camera and box are fetched first and the viewfinder is hidden after; from then on its active
    // state is what IsOpen reads.
    cam = finder->GetComponentInChildren<engine::Camera>(true);
    boxCollider2D = finder->GetComponent<engine::BoxCollider2D>();
    finder->SetActive(false);
  }
  InteractionStatics& statics = InteractionStatics::Of(GetWorld());
  // Old handlers go before new ones are added, so a repeated Init can't make one shot count twice.
  statics.Click.RemoveOwner(this);
  statics.Dump.RemoveOwner(this);
  statics.Click.Add(this, [this] { DecreasePhotoCount(); });
  statics.Dump.Add(this, [this] { IncreasePhotoCount(); });

  particle = Owner().GetComponentInChildren<engine::ParticleSystem>(true);
  InteractiveSystem* hub = GetISystem();
  getphoto.clear();
  if (hub)
    for (IOCamera* other : hub->Owner().GetComponentsInChildren<IOCamera>(true)) getphoto.emplace_back(other);
  if (engine::SceneObject* canvas = Owner().FindChild("Canvas")) {
    button = canvas->GetComponentInChildren<engine::Button>(true);
    quad = canvas->FindChild("quad");
    photoNumberText = canvas->GetComponentInChildren<engine::Text>(true);
  }
  if (!button) GetWorld().GetLog().Warningf("{}: no shutter button under its \"Canvas\"; it takes no photo", Owner().Name());
  if (engine::Text* text = photoNumberText.Get()) {
    // Only a starting text: CheckPhotoCountInScene replaces it once the photos present can be
    // counted.
    text->text = std::to_string(kMaxPhotos);
    text->Owner().SetActive(false);
  }
  if (engine::SceneObject* screen = quad.Get()) screen->SetActive(false);

  sceneName = hub && hub->sceneId ? *hub->sceneId : std::string();
  if (hub) {
    if (auto* extent = hub->Owner().GetComponent<engine::BoxCollider2D>()) {
      const engine::Bounds2D bounds = extent->Bounds();
      // The limits lie inside the hub's box: a box from x -20 to 20 gives -15 and 15. OnReleased
      // adds the same 5 back to find the true side, so change both together.
      leftLimit = bounds.min.x + 5;
      rightLimit = bounds.max.x - 5;
    }
    if (engine::Camera* view = hub->Camera.Get()) {
      const float y = view->Owner().transform().Position().y, half = view->OrthographicSize();
      // A view centred on y 0 with a half height of 10 gives -7 and 7; OnReleased undoes this
      // inset of 3 as well.
      bottomLimit = y - half + 3;
      topLimit = y + half - 3;
    }
  }
  AddClosedInteractors();
  StartRoutine(CheckPhotoCountInScene());
  IObject::OnReleased();
}

// The event handlers capture this camera's bare pointer, so they must be gone before the object
// is.
void IOCamera::OnDestroy() {
  if (auto* statics = GetWorld().FindSystem<InteractionStatics>()) {
    statics->Click.RemoveOwner(this);
    statics->Dump.RemoveOwner(this);
  }
  if (engine::Button* shutter = button.Get()) shutter->onClick.RemoveOwner(this);
  IOSimpleTap::OnDestroy();
}

// Polls once per frame until loading ends, because photos still being loaded would be missed.
// Without a loader it counts at once. Three photos present leave 7.
engine::Routine IOCamera::CheckPhotoCountInScene() {
  while (SceneBuilder* loader = SceneBuilder::Instance()) {
    if (!loader->IsSceneLoading()) break;
    co_await engine::WaitNextFrame();
  }
  photoCount = kMaxPhotos - static_cast<int>(PhotosInScene().size());
  ShowCount();
}

// Without a hub the list is empty, so the counter reads 10 and no picture number looks taken.
std::vector<IOPhoto*> IOCamera::PhotosInScene() const {
  InteractiveSystem* hub = GetISystem();
  return hub ? hub->Owner().GetComponentsInChildren<IOPhoto>() : std::vector<IOPhoto*>{};
}

void IOCamera::ShowCount() {
  if (engine::Text* text = photoNumberText.Get()) text->text = std::to_string(photoCount);
}

void IOCamera::DecreasePhotoCount() {
  --photoCount;
  ShowCount();
}

void IOCamera::IncreasePhotoCount() {
  ++photoCount;
  ShowCount();
}

// There is no separate flag, so a camera without a viewfinder object counts as closed at every
// call.
bool IOCamera::IsOpen() const {
  engine::SceneObject* finder = focus.Get();
  return finder && finder->ActiveSelf();
}

// --- Tap and shutter --------------------------------------------------------------------------------

bool IOCamera::OnTap(engine::Vec2, int) {
  engine::Text* text = photoNumberText.Get();
  if (IsOpen()) {
    focus->SetActive(false);
    if (engine::SceneObject* screen = quad.Get()) screen->SetActive(false);
    if (text) text->Owner().SetActive(false);
    // Opening adds the handler again, so it is dropped here to keep handlers from piling up with
    // each open and close.
    if (engine::Button* shutter = button.Get()) shutter->onClick.RemoveAll();
    return true;
  }
  // Tested after the closing branch, so a camera that is already open can still be closed whatever
  // the counter says.
  if (photoCount > kMaxPhotos) return true;
  if (Parent()) SetParent(nullptr);
  const engine::Vec3 p = Position();
  SetPosition({p.x, p.y, kOpenDepth});
  if (engine::SceneObject* finder = focus.Get()) finder->SetActive(true);
  if (engine::SceneObject* screen = quad.Get()) screen->SetActive(true);
  if (text) text->Owner().SetActive(true);
  if (engine::Button* shutter = button.Get()) shutter->onClick.Add(this, [this] { TakePhoto(); });
  return true;
}

// Refuses at zero photos or while an earlier shot is still under way. The capture waits first, so
// Click has already lowered the counter in the listening cameras, this one included, when
// FreePhotoNumber reads it: the first shot of an empty scene sees 9, not 10.
void IOCamera::TakePhoto() {
  if (photoCount <= 0 || screenshotRoutine) return;
  screenshotRoutine = StartRoutine(TakeScreenshot());
  if (engine::ParticleSystem* flash = particle.Get()) flash->Play();
  InteractionStatics::Of(GetWorld()).Click.Invoke();
}

std::string IOCamera::PhotoFileName(const std::string& scene, int number) {
  return fmt::format("{}{}SavedScreen.png", scene, number);
}

// Example: photos 9, 8 and 7 exist and 9 is thrown away, so the counter rises to 8. The next shot
// lowers it to 7, which is still shown, so the search from the top returns 9.
int IOCamera::FreePhotoNumber() {
  std::set<std::string> shown;
  for (IOPhoto* present : PhotosInScene()) shown.insert(present->photoUrl);
  auto free = [&](int number) { return !shown.contains(PhotoFileName(sceneName, number)); };
  // The range test matters because 10 is a valid counter value but not a valid number; numbers run
  // from 0 to 9.
  if (photoCount >= 0 && photoCount < kMaxPhotos && free(photoCount)) return photoCount;
  for (int number = kMaxPhotos - 1; number >= 0; --number)
    if (free(number)) return number;
  return -1;
}

void IOCamera::BorderColorHorizontal(int xStart, int row, int endX, engine::Texture2D& texture) {
  for (int x = xStart; x < endX; ++x) texture.SetPixel32(x, row, {0, 0, 0, 255});
}

void IOCamera::BorderColorVertical(int column, int yStart, int endY, engine::Texture2D& texture) {
  for (int y = yStart; y < endY; ++y) texture.SetPixel32(column, y, {0, 0, 0, 255});
}

// In a picture of 100 by 80 this blackens rows 0 to 4 and 75 to 79, and columns 0 to 5 and 95 to
// 99. The picture must be at least six pixels wide and five high for these indices to lie inside
// it.
void IOCamera::PaintFrame(engine::Texture2D& texture) {
  // Whole rows and columns, corners included.
  const int w = texture.Width(), h = texture.Height();
  for (int row = 0; row < 5; ++row) {
    BorderColorHorizontal(0, row, w, texture);
    BorderColorHorizontal(0, h - 1 - row, w, texture);
  }
  for (int column = 0; column < 6; ++column) BorderColorVertical(column, 0, h, texture);
  for (int column = 0; column < 5; ++column) BorderColorVertical(w - 1 - column, 0, h, texture);
}

// Each early exit has to clear screenshotRoutine, or TakePhoto would refuse every later press. On
// success the handle passes on to GetPhoto uncleared.
engine::Routine IOCamera::TakeScreenshot() {
  co_await engine::WaitSeconds(waitTime);
  co_await engine::WaitEndOfFrame();
  engine::World& world = GetWorld();
  engine::Camera* view = cam.Get();
  engine::RenderTexture* target = view ? view->TargetTexture() : nullptr;
  if (!target) {
    world.GetLog().Warningf("{}: its viewfinder has no camera drawing into a texture; no photo", Owner().Name());
    screenshotRoutine = {};
    co_return;
  }
  // ReadPixels copies from the active render target, so the viewfinder's texture is made active
  // for the copy and the former target is put back afterwards.
  engine::RenderTexture* previous = engine::RenderTexture::Active(world);
  engine::RenderTexture::SetActive(world, target);
  view->Render();
  const int w = target->Width(), h = target->Height();
  engine::Texture2D shot(w, h);
  shot.ReadPixels({0, 0, static_cast<float>(w), static_cast<float>(h)}, 0, 0);
  // Painted before encoding, so the frame is part of the stored file and not an overlay on the
  // photo.
  PaintFrame(shot);
  shot.Apply();
  engine::RenderTexture::SetActive(world, previous);
  const std::vector<uint8_t> png = shot.EncodeToPNG();

  // Read again at each shot; with no hub or no scene id the last known name stays in use.
  sceneName = GetISystem() && GetISystem()->sceneId ? *GetISystem()->sceneId : sceneName;
  const int number = FreePhotoNumber();
  if (number < 0 || png.empty()) {
    world.GetLog().Warningf("{}: no photo number is free (or the picture could not be encoded); no photo",
                            Owner().Name());
    screenshotRoutine = {};
    co_return;
  }
  const std::string file = PhotoFileName(sceneName, number);
  if (!StorageManager::Write(file, std::span<const uint8_t>(png))) {
    world.GetLog().Warningf("{}: the picture '{}' could not be written; no photo", Owner().Name(), file);
    screenshotRoutine = {};
    co_return;
  }
  GetPhoto(file);
}

// The file is already stored here, so a failure only means that no photo appears. Failures clear
// the handle, while success replaces it with the slide's routine, keeping the shutter blocked
// until the photo is out.
void IOCamera::GetPhoto(const std::string& file) {
  engine::World& world = GetWorld();
  InteractiveSystem* hub = GetISystem();
  IOPhoto* templ = photo.Get();
  if (!hub || !templ) {
    world.GetLog().Warningf("{}: no photo template (or no hub); the picture '{}' stays in the store", Owner().Name(),
                            file);
    screenshotRoutine = {};
    return;
  }
  // The copy becomes a child of the hub, which is where PhotosInScene looks for photos when
  // counting and when choosing numbers.
  engine::SceneObject* copy =
      world.Instantiate(templ->Owner(), &hub->Owner(), Position() + photoRestPoint, engine::Quat::Identity());
  IOPhoto* printed = copy ? copy->GetComponent<IOPhoto>() : nullptr;
  if (!printed) {
    screenshotRoutine = {};
    return;
  }
  copy->SetName(templ->Owner().Name());
  printed->SetISystem(hub);
  // Set even if loading then fails, since FreePhotoNumber compares this name to keep the file from
  // being overwritten.
  printed->photoUrl = file;
  const bool loaded = printed->LoadPicture();
  if (!loaded) world.GetLog().Info("image load failed");
  world.GetLog().Infof("Image load success: {}", loaded ? "True" : "False");
  // Depth follows the viewfinder's screen, or the camera itself when there is none: a screen at
  // -47 puts the photo at -46.8.
  const float screenDepth = quad ? quad->transform().Position().z : Position().z;
  const engine::Vec3 at = printed->Position();
  printed->SetPosition({at.x, at.y, screenDepth + 0.2f});
  // A photo without its picture still comes out, so the shutter is free again.
  screenshotRoutine = StartRoutine(DisplayPhoto(printed));
}

// The progress a grows by 0.2 a second and stops past 0.37, after about 1.85 seconds. With the
// usual quartic ease that is some 15 percent of the way to y -20, so a photo starting at y 5 ends
// near 1.25. It is then released to settle like a dropped object. A photo destroyed on the way
// makes the reference empty and ends the loop; every way out reaches the line that frees the
// shutter.
engine::Routine IOCamera::DisplayPhoto(engine::Ref<IOPhoto> printed) {
  const float startY = printed ? printed->Position().y : 0;
  float a = 0;
  while (IOPhoto* p = printed.Get()) {
    // Picked up on its way out, the photo is the player's: the slide ends there.
    if (p->IsSelected()) break;
    const engine::Vec3 at = p->Position();
    p->SetPosition({at.x, engine::easing::EaseInOutQuart(startY, -20, a), at.z});
    a += 0.2f * static_cast<float>(GetWorld().DeltaTime());
    if (a > 0.37f) {
      p->OnReleased();
      break;
    }
    co_await engine::WaitNextFrame();
  }
  screenshotRoutine = {};
}

// --- Pick-up and drop -------------------------------------------------------------------------------

IObject* IOCamera::OnPointerDown(engine::Vec2 point, int pointerId) {
  // While standing on something, the press is only noted and the base class is not told. A second
  // pointer gets null as long as one is dragging or held.
  if (Parent()) {
    if (draggingPointerId != EMPTY || heldInPlace_ != EMPTY) return nullptr;
    heldInPlace_ = pointerId;
    return this;
  }
  return IOSimpleTap::OnPointerDown(point, pointerId);
}

IObject* IOCamera::OnPointerDrag(engine::Vec2 point, int pointerId) {
  // The first drag makes up for the withheld press: the base needs its pointer-down before it gets
  // the drag. Clearing heldInPlace_ first makes this happen once per press.
  if (Parent() && heldInPlace_ == pointerId) {
    heldInPlace_ = EMPTY;
    IOSimpleTap::OnPointerDown(point, pointerId);
  }
  return IOSimpleTap::OnPointerDrag(point, pointerId);
}

IObject* IOCamera::OnPointerUp(engine::Vec2 point, int pointerId) {
  // No drag came, so the base never saw this press and must not be given its release.
  if (heldInPlace_ == pointerId) {
    heldInPlace_ = EMPTY;
    return this;
  }
  return IOSimpleTap::OnPointerUp(point, pointerId);
}

void IOCamera::OnSelected() {
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Object_Selected")
      .Add("Name", Owner().Name())
      .Add("Hierarchy", Library::Extensions::ComponentExtension::GetAnalyticsName(*this))
      .Send();
  GetWorld().GetLog().Infof("selected {}", Owner().Name());
  transformName = &Owner();
  SetParent(nullptr);
  // A move still running would go on shifting the camera while the player holds it.
  if (moveRoutine) StopRoutine(moveRoutine);
  moveRoutine = {};
}

bool IOCamera::OnHover(IEntity* entity) {
  if (entity && entity->id == Core::ID::CAMERA) {
    engine::Transform& other = entity->transform();
    const engine::Vec3 p = other.Position();
    other.SetPosition({p.x, p.y, kHoverDepth});
  }
  return true;
}

bool IOCamera::OnHandleInteractor(IEntity* entity) {
  const bool taken = entity && entity->OnHandleInteractee(this);
  GetWorld().GetLog().Info(taken ? "True" : "False");
  return taken;
}

// When open, corners are tested before sides so that both axes are corrected in one go, and a
// camera within the limits is left alone. With limits of -15 and 15 and a viewfinder 8 wide, left
// is -20 + 4 = -16 and right is 16. Without a box the size is zero, and left becomes -20.
void IOCamera::OnReleased() {
  if (!IsOpen()) {
    AddClosedInteractors();
    IObject::OnReleased();
    return;
  }
  onReleaseFilter.Reset();
  onReleaseFilter.AddInteractors({Core::ID::CAMERA});
  engine::Vec2 size{0, 0};
  if (engine::BoxCollider2D* box = boxCollider2D.Get()) size = box->Size();
  const float w = size.x, h = size.y;
  const engine::Vec3 finder = focus->transform().Position();
  engine::Vec3 p = Position();
  const float left = leftLimit - 5 + w / 2, right = rightLimit + 5 - w / 2;
  const float top = topLimit + 3 - h / 2, bottom = bottomLimit - 3 + h / 2;
  if (finder.x < leftLimit && finder.y > topLimit) p = {left, top, p.z};
  else if (p.x > rightLimit && p.y > topLimit) p = {right, top, p.z};
  else if (p.x > rightLimit && p.y < bottomLimit) p = {right, bottom, p.z};
  else if (p.x < leftLimit && p.y < bottomLimit) p = {left, bottom, p.z};
  else if (finder.x < leftLimit) p.x = left;
  else if (p.x > rightLimit) p.x = right;
  else if (p.y > topLimit) p.y = top;
  else if (p.y < bottomLimit) p.y = bottom;
  else return;
  SetPosition(p);
}

}  // namespace Core

ENGINE_REGISTER_TYPE(Core::IOCamera, "IOCamera");
