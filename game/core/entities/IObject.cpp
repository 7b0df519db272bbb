/*
 * Carries an object from touch to landing. A press records the pointer in draggingPointerId and,
 * unless the object is static or in water, detaches and raises it; IUpdate then pulls it towards
 * the pointer, and a release hands it to the drop resolver. Moves made through SetPosition are
 * held within the scene's height and refresh bubbles and hover on the way. Water, drops and timed
 * moves are left to water_, drop_ and mover_. Routine handles are kept as fields so that a new
 * movement can stop the one it replaces.
 */
#include "game/core/entities/IObject.h"

#include <algorithm>
#include <cmath>

#include <nlohmann/json.hpp>

#include "engine/content/BuildList.h"
#include "engine/content/Content.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/Scene.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Preferences.h"
#include "engine/platform/Random.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Easing.h"
#include "game/core/entities/HiddenSceneTrigger.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/Layer.h"
#include "game/core/interaction/FrameTable.h"
#include "game/core/interaction/IInputSystem.h"
#include "game/core/interaction/IOScrollingObject.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/interaction/SceneFile.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/core/util/ComponentExtension.h"
#include "game/core/util/TransformExtension.h"
#include "game/palette/IETrash.h"
#include "game/progression/CatDataManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Entities {

using Core::Systems::InteractiveSystem;
using Core::Systems::SceneFile;
using QuilletPlugin::Modules::Analytics::AnalyticsManager;

IObject::~IObject() {
  // The tables must let go of the seats before the object's memory is gone. Vacate must not lead
  // back to LeaveFrameSeat, which would erase from the vector being walked.
  for (const FrameSeat& seat : frameSeats_) seat.table->Vacate(seat.index);
}

void IObject::LeaveFrameSeat(Core::Systems::FrameTable* table) {
  // Only this side forgets the seat; the table is not called back.
  std::erase_if(frameSeats_, [table](const FrameSeat& seat) { return seat.table == table; });
}

void IObject::WakeFrameSeats() {
  for (const FrameSeat& seat : frameSeats_) seat.table->Wake(seat.index);
}

IObject::PointerOwner& IObject::PointerOwner::operator=(int pointerId) {
  // The id is stored before the seats are woken, so whatever reacts to the wake already finds the
  // new owner. Setting EMPTY wakes nothing.
  id_ = pointerId;
  if (pointerId != EMPTY) object_.WakeFrameSeats();
  return *this;
}

// A held object may lie in water and then needs its update, so gaining a parent wakes its seats.
void IObject::OnParentAttached() { WakeFrameSeats(); }

void IObject::VisitFields(engine::FieldVisitor& v) {
  IEntity::VisitFields(v);
  ENGINE_FIELD(v, Category);
  ENGINE_FIELD(v, isWallMount);
  ENGINE_FIELD(v, isStatic);
  ENGINE_FIELD(v, sceneTopAfterBanner);
  ENGINE_FIELD(v, IsUnlockable);
  ENGINE_FIELD(v, canSink);
  ENGINE_FIELD(v, speedMultiplier);
  ENGINE_FIELD(v, contactFilter);
  ENGINE_FIELD(v, touchCollider);
  ENGINE_FIELD(v, interacteeCollider);
  ENGINE_FIELD(v, characterAnimNameOnHandleByCharacter);
  ENGINE_FIELD(v, PetCharacterAnimName);
  ENGINE_FIELD(v, disableOnCharacterInteraction);
  ENGINE_FIELD(v, disableOnPetInteraction);
  ENGINE_FIELD(v, characterAnimDurationOnHandleByCharacter);
  ENGINE_FIELD(v, spriteRenderersList);
  ENGINE_FIELD(v, waterData);
  ENGINE_FIELD(v, waterHeightOffset);
}

void IObject::OnCreate() {
  IEntity::OnCreate();
  // Called for its side effect: it creates the interactee collider and, on the way, the touch
  // collider whose shape it copies.
  InteracteeCollider();
  // IOSimple::Respawn brings a dumped prop back to this place.
  StartPosition = transform().Position();
}

// --- Colliders and registration --------------------------------------------------------------------

engine::Collider2D* IObject::FetchCollider(const char* childName, const engine::Collider2D* shapeFrom,
                                           std::string_view layerName) {
  engine::SceneObject* child = Library::Extensions::TransformExtension::FindOrCreateChild(transform(), childName);
  // A collider already on the child is used as it is: neither its shape nor its layer is changed.
  if (engine::Collider2D* found = child->GetComponent<engine::Collider2D>()) return found;
  // The new collider is of the shape's own registered kind (made without looking its name up), else a box.
  const engine::TypeRegistry& types = engine::TypeRegistry::Global();
  std::unique_ptr<engine::Component> made = shapeFrom && !types.NameOf(*shapeFrom).empty()
                                                ? types.CreateComponentLike(*shapeFrom)
                                                : types.CreateComponent("BoxCollider2D");
  // The plain pointer is taken before AddComponent receives ownership, so that its result can be
  // compared with it. A component that could not be made, or is no collider, ends here with none.
  engine::Collider2D* collider = dynamic_cast<engine::Collider2D*>(made.get());
  if (!collider) return nullptr;
  // Its hooks may have destroyed it: then it is not set up.
  if (child->AddComponent(std::move(made)) != collider) return nullptr;
  int layer = GetWorld().GetContent().Build().LayerIndex(layerName);
  if (layer >= 0) collider->Owner().SetLayer(layer);
  if (shapeFrom) Library::Extensions::Collider2DExtension::CopyFrom(*collider, *shapeFrom);
  return collider;
}

engine::Collider2D* IObject::TouchCollider() {
  // The shapes form a chain, main to touch to interactee, each copied once at creation. A later
  // change of the main collider's size does not reach a copy already made.
  if (!touchCollider) touchCollider = FetchCollider("TouchCollider", MainCollider(), Layer::Touchable);
  return touchCollider.Get();
}

engine::Collider2D* IObject::InteracteeCollider() {
  if (!interacteeCollider)
    interacteeCollider = FetchCollider("InteracteeCollider", TouchCollider(), Layer::Interactable);
  return interacteeCollider.Get();
}

void IObject::ToggleAllColliders(bool enabled) {
  // The cast gives the list a single element type. The getters create missing child colliders, so
  // even switching off may add them first.
  for (engine::Collider2D* c : {static_cast<engine::Collider2D*>(MainCollider()), TouchCollider(), InteracteeCollider()})
    if (c) c->SetEnabled(enabled);
}

void IObject::OnRegistered() {
  InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  hub->RegisterIObject(this);
  if (engine::Collider2D* touch = TouchCollider()) hub->RegisterTouchCollider(touch, this);
  contactFilter.useTriggers = true;
}

void IObject::OnUnRegistered() {
  InteractiveSystem* hub = GetISystem();
  if (!hub) return;
  hub->UnRegisterIObject(this);
  if (engine::Collider2D* touch = TouchCollider()) hub->UnRegisterTouchCollider(touch);
}

int IObject::GetTouchableInstanceID() {
  engine::Collider2D* touch = TouchCollider();
  return touch ? touch->InstanceId() : EMPTY;
}

int IObject::CompareTo(IObject& other) {
  // The result is 1 when the other object has the greater z, so an ascending sort puts the
  // greatest z first. With z 2 here and 5 there it is 1; equal depths give 0.
  float mine = transform().Position().z, theirs = other.transform().Position().z;
  if (theirs > mine) return 1;
  if (theirs < mine) return -1;
  return 0;
}

// --- Position ----------------------------------------------------------------------------------------

engine::Vec3 IObject::OnPositionUpdate(engine::Vec3 position) {
  InteractiveSystem* hub = GetISystem();
  const std::string& sceneName = GetWorld().ActiveSceneName();
  // In these two scenes, and for an object without a hub, neither the floor nor the top limit
  // applies.
  if (hub && sceneName != "HospitalSceneSelect" && sceneName != "HomeScreen") {
    if (IOScrollingObject* scroll = hub->ScrollingListner()) {
      AdsHandler* ads = AdsHandler::Instance();
      float banner = ads ? ads->GetBannerHeightInUnits(AdPlacements::Default) : 0;
      // Worked out anew on each call, because the scroller's top, the banner's height and the
      // object's own size all enter it. With LowestY at -4 and a limit of 6, a y of 9 becomes 6
      // and -7 becomes -4; a limit of -5 puts every y at -4.
      sceneTopAfterBanner = PositionAfterSettingTop(scroll->Top() - banner).y;
      // The floor wins over the top: a scene whose top lies below the floor must not form an
      // empty range that throws objects above the top.
      position.y = std::max(LowestY, std::min(position.y, sceneTopAfterBanner));
    } else {
      position.y = std::max(LowestY, position.y);
    }
  }
  engine::Vec3 current = transform().Position();
  // SetPosition writes the transform only after this returns, so hover tests and bubbles still see
  // the place the object is leaving. The step is measured from the limited position, not from the
  // requested one.
  OnMoved({position.x - current.x, position.y - current.y});
  return position;
}

void IObject::OnMoved(engine::Vec2 step) {
  if (isStatic) return;
  dragVector = step;
  InteractiveSystem* hub = GetISystem();
  if (hub && hub->IsUnderwaterScene) {
    // The count starts at 0, so the first movement under water already gives a bubble.
    distanceCount -= step.x * step.x + step.y * step.y;
    // Squared step lengths are taken off the count, so long steps use it up faster than many short
    // ones over the same way. A count of 1 lasts four steps of 0.5 (0.25 each) and the fifth gives
    // the bubble and a new random count.
    if (distanceCount < 0) {
      distanceCount = GetWorld().Rand().Range(0.5f, 1.5f);
      hub->SpawnBubble(Position());
    }
  }
  if (IsSelected()) UpdateHover();
}

engine::Vec3 IObject::Position() { return transform().Position(); }

// The way in for ordinary moves, with limits, bubbles and hover. Code that must place the object
// outside the limits writes the transform directly, as IOSimple::Respawn does.
void IObject::SetPosition(engine::Vec3 position) { transform().SetPosition(OnPositionUpdate(position)); }

engine::Vec3 IObject::LocalPosition() { return transform().LocalPosition(); }

// Goes past OnPositionUpdate: no limits, no hover refresh.
void IObject::SetLocalPosition(engine::Vec3 position) { transform().SetLocalPosition(position); }

void IObject::SetLocalRotation(engine::Quat value) { transform().SetLocalRotation(value); }

engine::Vec3 IObject::LocalScale() { return transform().LocalScale(); }

void IObject::SetLocalScale(engine::Vec3 value) {
  // A scaling still under way would overwrite the new value on its next frame, so it is stopped
  // first.
  if (localScaleRoutine) StopRoutine(localScaleRoutine);
  localScaleRoutine = {};
  transform().SetLocalScale(value);
}

void IObject::SetLocalScaleLerped(engine::Vec3 value) {
  if (localScaleRoutine) StopRoutine(localScaleRoutine);
  localScaleRoutine = {};
  // An inactive object takes the final scale at once instead of through a routine.
  if (!Owner().ActiveInHierarchy()) {
    transform().SetLocalScale(value);
    return;
  }
  engine::RoutineHandle started = StartRoutine(ScaleTo(value));
  // A long frame can finish the scaling inside StartRoutine, after ScaleTo has already cleared the
  // field. Storing the handle then would leave a dead one behind.
  if (GetWorld().Routines().IsRunning(started)) localScaleRoutine = started;
}

engine::Routine IObject::ScaleTo(engine::Vec3 target) {
  engine::Vec3 start = transform().LocalScale();
  float alpha = 0;
  while (alpha < 1) {
    // Progress is capped at 1, so the last step lands on the target. With a speed of 4 and frames
    // of 0.1 s it runs 0.4, 0.8, 1.
    alpha = std::min(1.0f, alpha + scalingLerpSpeed * static_cast<float>(GetWorld().DeltaTime()));
    transform().SetLocalScale(start + (target - start) * alpha);
    if (alpha < 1) co_await engine::WaitNextFrame();
  }
  localScaleRoutine = {};
}

void IObject::SetLocalRotationLerped(engine::Quat value) {
  if (localRotationRoutine) StopRoutine(localRotationRoutine);
  localRotationRoutine = {};
  // An inactive object keeps its present rotation; the target is not stored for later.
  if (!Owner().ActiveInHierarchy()) return;
  engine::RoutineHandle started = StartRoutine(RotateTo(value));
  // Stored only while still running, for the same reason as the scale handle.
  if (GetWorld().Routines().IsRunning(started)) localRotationRoutine = started;
}

engine::Routine IObject::RotateTo(engine::Quat target) {
  engine::Quat start = transform().LocalRotation();
  float alpha = 0;
  while (alpha < 1) {
    alpha = std::min(1.0f, alpha + LerpSpeed * static_cast<float>(GetWorld().DeltaTime()));
    // Interpolates from the rotation held at the start, not from the current one, so changes made
    // by others meanwhile are overwritten.
    transform().SetLocalRotation(engine::Quat::Slerp(start, target, alpha));
    if (alpha < 1) co_await engine::WaitNextFrame();
  }
  localRotationRoutine = {};
}

// --- Pointer ------------------------------------------------------------------------------------------

IObject* IObject::OnPointerDown(engine::Vec2 point, int pointerId) {
  // The first pointer keeps the object: a second finger gets nullptr and alters neither offset nor
  // owner.
  if (draggingPointerId != EMPTY) return nullptr;
  touchPoint = point;
  engine::Vec3 p = transform().Position();
  // Remembers where the object was gripped, so that it does not jump to the finger. An object at x
  // = 5 touched at 4.2 keeps 0.8 and is later steered to pointer x + 0.8.
  offset = {p.x - point.x, p.y - point.y};
  prevPos = currPos = {p.x, p.y};
  draggingPointerId = pointerId;
  // A static object still records its pointer and returns itself, but is not picked up.
  if (!isStatic) OnSelected();
  return this;
}

void IObject::OnSelected() {
  AnalyticsManager::Builder("Object_Selected")
      .Add("Name", Owner().Name())
      .Add("Hierarchy", Library::Extensions::ComponentExtension::GetAnalyticsName(*this))
      .Send();
  // An object in water only stops floating: it keeps its parent and depth and gets no lift or pick
  // sound.
  if (isInsideWater) {
    StopFloating();
    return;
  }
  // Detaching comes before the move, so the old parent is told while the object is still in place,
  // and the new depth is set in an object that no longer follows that parent.
  SetParent(nullptr);
  engine::Vec3 p = Position();
  SetPosition({p.x, p.y, InteractiveSystem::DRAG_Z_ORDER});
  // A fall or move still running would pull against the pointer.
  if (moveRoutine) StopRoutine(moveRoutine);
  moveRoutine = {};
  if (lift_) StopRoutine(lift_);
  lift_ = StartRoutine(Lift());
  PlayPickSound();
}

engine::Routine IObject::Lift() {
  co_await engine::WaitSeconds(0.2);
  // A tap that ended within the delay must not raise the object.
  if (!IsSelected()) co_return;
  float from = offset.y;
  for (int update = 0; update <= 10; ++update) {
    // Raises the offset, not the object; IUpdate then carries the object up with its usual pull.
    // From 0.5 the offset reaches 2 at update 10, after ten waits of one frame, which makes the
    // duration depend on the frame rate.
    offset.y = engine::easing::EaseOutCirc(from, from + 1.5f, std::min(1.0f, update * 0.1f));
    if (update < 10) co_await engine::WaitNextFrame();
  }
}

IObject* IObject::OnPointerDrag(engine::Vec2 point, int pointerId) {
  if (isInsideWater) water_.Drag();
  if (pointerId != draggingPointerId) return nullptr;
  // Only the touch point is noted here; the object itself follows in IUpdate, or in AutoScrolled.
  touchPoint = point;
  if (!isStatic)
    if (InteractiveSystem* hub = GetISystem(); hub && hub->iInputSystem()) hub->iInputSystem()->AutoScroll();
  return this;
}

void IObject::AutoScrolled() {
  engine::Vec3 p = Position();
  engine::Vec2 target = touchPoint + offset;
  // Each call closes 30 percent of the remaining gap: from 10 units away it moves 3, then 2.1,
  // leaving 4.9. Depth is kept.
  SetPosition({p.x + (target.x - p.x) * 0.3f, p.y + (target.y - p.y) * 0.3f, p.z});
}

IObject* IObject::OnPointerUp(engine::Vec2, int pointerId) {
  if (isInsideWater) water_.Splash();
  if (pointerId != draggingPointerId) return nullptr;
  // Ownership ends before OnReleased, so the object is already free for a new press while its drop
  // is resolved.
  draggingPointerId = EMPTY;
  if (!isStatic) OnReleased();
  return this;
}

// --- Following ----------------------------------------------------------------------------------------

void IObject::IUpdate() {
  // Most objects are neither held nor in water: the cheap tests come first.
  InteractiveSystem* hub = !isStatic && IsSelected() ? GetISystem() : nullptr;
  if (hub && hub->iInputSystem()) {
    engine::Vec2 w = hub->iInputSystem()->GetCurrentWorldPosition(draggingPointerId);
    touchPoint = w;
    currPos = w + offset;
    // Despite its name this is a distance, from the last recorded position to the target. With a
    // gap of 5, a multiplier of 10 and a frame of 0.02 s the object moves 5 * 10 * 0.02 = 1 unit.
    speed = currPos - prevPos;
    engine::Vec3 p = Position();
    // Taken before this frame's step, so the next gap is measured from where the object stood now,
    // not from where the step puts it.
    prevPos = {p.x, p.y};
    float dt = static_cast<float>(GetWorld().DeltaTime());
    SetPosition({p.x + speed.x * speedMultiplier.x * dt, p.y + speed.y * speedMultiplier.y * dt, p.z});
  }
  // Only an object held by an entity can lie in water: the test spares most objects the call.
  if (Parent() && water_.InsideWaterEntity()) water_.Update();
}

void IObject::UpdateHover() {
  if (IEntity* partner = hoverInteractor.Get()) {
    // The partner is kept as long as the boxes overlap and OnHover agrees. It is told of the exit
    // before the reference is dropped.
    if (!IsOverlapAABB(*partner) || !OnHover(partner)) {
      OnHoverExit(partner);
      hoverInteractor.Reset();
    }
  }
  // While one partner holds, no other is looked for, so there is at most one at a time and the
  // colliders are cast only when there is none.
  if (hoverInteractor) return;
  DropResolver::Casts casts;
  int count = drop_.CastColliders(casts);
  for (int i = 0; i < count; ++i) {
    IEntity* candidate = drop_.CandidateAt(casts, i);
    // The id filter comes first, so OnHoverEnter, which may already act on the partner, runs only
    // for accepted ids. The first candidate in cast order that agrees wins.
    if (candidate && onReleaseFilter.IsMatch(candidate->id) && OnHoverEnter(candidate)) {
      hoverInteractor = candidate;
      return;
    }
  }
}

bool IObject::OnHoverEnter(IEntity* entity) {
  // Only the decorate-mode trash bin takes a hover.
  auto* bin = dynamic_cast<IETrash*>(entity);
  return bin && bin->id == Core::ID::TRASH && bin->OnHoverInteractee(this);
}

void IObject::OnHoverExit(IEntity* entity) {
  if (auto* bin = dynamic_cast<IETrash*>(entity); bin && bin->id == Core::ID::TRASH) bin->OnHoverInteracteeExit(this);
}

// --- Water --------------------------------------------------------------------------------------------

void IObject::StartFloating(float height) { water_.StartFloating(height); }

void IObject::StopFloating() { water_.StopFloating(); }

void IObject::SetWaterMaterial(engine::Color color) { water_.SetWaterMaterial(color); }

void IObject::SetDefaultMaterial() { water_.SetDefaultMaterial(); }

// --- Drop protocol ------------------------------------------------------------------------------------

std::vector<IEntity*> IObject::GetCastedInteractors() { return drop_.GetCastedInteractors(); }

void IObject::OnReleased() {
  // The counterpart of the early return in OnSelected: an object let go in water floats again, and
  // no new drop is resolved.
  if (isInsideWater) {
    StartFloating(0.1f);
    return;
  }
  if (isStatic) return;
  if (!drop_.Resolve()) return;
  // Asked only after a successful drop, because resolving it may have given the object a water
  // entity as its holder. From then on presses and releases take the water branches.
  if (water_.InsideWaterEntity()) isInsideWater = true;
}

// Turns the question round so that the partner decides; a missing partner counts as a refusal.
bool IObject::OnHandleInteractor(IEntity* entity) { return entity && entity->OnHandleInteractee(this); }

// --- Moves --------------------------------------------------------------------------------------------

void IObject::MoveTo(float x, float y, float z, std::shared_ptr<Library::LerpFunction> description, bool isLocal) {
  mover_.MoveTo({x, y, z}, std::move(description), isLocal);
}

void IObject::FinishMove() { mover_.FinishMove(); }

void IObject::DropTo(float bottom, float z) { mover_.DropTo(bottom, z); }

float IObject::EaseOutSingleBounce(float start, float end, float v) { return ObjectMover::EaseOutSingleBounce(start, end, v); }

engine::Routine IObject::ResetPosition(float seconds) { return mover_.ResetPosition(seconds); }

void IObject::StopAllRoutinesOnObject() {
  // Stopped routines never reach the lines where they clear their own handles, so the fields are
  // emptied by hand. A new handle field needs a line here too.
  StopAllRoutines();
  moveRoutine = {};
  localRotationRoutine = {};
  localScaleRoutine = {};
  floatRoutine = {};
  lift_ = {};
}

// --- Other --------------------------------------------------------------------------------------------

void IObject::DestroySceneObject() { GetWorld().Destroy(&Owner()); }

void IObject::PlayGroundHitSound() {
  PlayOneShot("groundHit", 1);
}

void IObject::PlayPickSound() {
  PlayOneShot("pick up", 1);
}

void IObject::UpdateCoinsEarned(int coins) {
  if (CatDataManager* keeper = CatDataManager::Instance()) keeper->UpdateCoins(coins);
}

bool IObject::IsUnlocked() {
  // The key is built from the template, so all objects of one template are unlocked together. A
  // missing entry reads as 0, which means locked; objects that are not unlockable skip the lookup.
  return !IsUnlockable || GetWorld().Prefs().GetInt(templateGuid + "_unlockable", 0) == 1;
}

void IObject::SetIsUnlocked(bool value) {
  GetWorld().Prefs().SetInt(templateGuid + "_unlockable", value ? 1 : 0);
  GetWorld().Prefs().Save();
}

nlohmann::ordered_json IObject::ToJSON(nlohmann::ordered_json node) {
  InteractiveSystem* hub = GetISystem();
  // An object without a template directly under the hub adds no record: the node comes back as it
  // was given.
  if (templateGuid.empty() && hub && transform().Parent() == &hub->transform()) return node;
  // get_ref below throws unless the node holds an object, so anything else, null included, is
  // replaced first.
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  engine::Vec3 p = transform().Position();
  engine::Quat r = transform().Rotation();
  if (recordPose_) {
    // Turning a local pose back into a world pose can round differently. When the recorded pose
    // maps to exactly the present local one, the object has not moved and the recorded numbers are
    // written again, so repeated saving does not make it drift. Position and rotation are tested
    // separately: a turned object still keeps its recorded position.
    if (transform().LocalPositionFor(recordPose_->position) == transform().LocalPosition()) p = recordPose_->position;
    if (transform().LocalRotationFor(recordPose_->rotation) == transform().LocalRotation()) r = recordPose_->rotation;
  }
  engine::Log& log = GetWorld().GetLog();
  // Room for the seven keys at once: a growing ordered record copies what it holds.
  auto& fields = node.get_ref<nlohmann::ordered_json::object_t&>();
  fields.reserve(fields.size() + 7);
  node["name"] = Owner().Name();
  node["guid"] = templateGuid;
  node["path"] = path;
  node["pos_x"] = SceneFile::WritePosition(p.x, "pos_x", log);
  node["pos_y"] = SceneFile::WritePosition(p.y, "pos_y", log);
  node["pos_z"] = SceneFile::WritePosition(p.z, "pos_z", log);
  node["rot"] = SceneFile::WriteRotation(r, log);
  return node;
}

void IObject::FromJSON(const nlohmann::json&) {}

void IObject::SetRecordPose(engine::Vec3 position, engine::Quat rotation) { recordPose_ = {position, rotation}; }

void IObject::ReturnToRecordPose() {
  if (!recordPose_) return;
  // A move still running is ended first, or it would carry the object away from the restored pose.
  // The pose then goes straight to the transform, without the height limits.
  FinishMove();
  transform().SetPose(recordPose_->position, recordPose_->rotation);
}

void IObject::OnDestroy() { water_.Release(); }

// --- Hidden scenes ------------------------------------------------------------------------------------

void IObject::TriggerHiddenScene(IslandNames world, const std::string& sceneName, const std::string& sceneId,
                                 const std::string& bundleName) {
  HiddenSceneTrigger::Trigger(world, sceneName, sceneId, bundleName);
}

SceneConfig IObject::HiddenSceneConfiguration(IslandNames world, const std::string& sceneId,
                                              const std::string& bundleName) {
  return HiddenSceneTrigger::Configuration(world, sceneId, bundleName);
}

bool IObject::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  return HiddenSceneTrigger::OnMessage(*this, name, arg);
}

}  // namespace Core::Entities
