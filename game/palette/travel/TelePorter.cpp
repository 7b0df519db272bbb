/*
 * Shrinks a dropped character into a particle portal, zooms the camera in and loads a scene drawn
 * at random; on arrival the zoom and the scaling run the other way. A departure passes from
 * OnHandleInteractee through CharacterInPortal and FadeOut to OpenRandomScene, which either loads
 * or undoes everything in GiveBack. portalCall is the lock shared by the opening and closing
 * effects and the departure: while it is set, neither the view check nor a drop starts anything.
 * Arrivals come out one at a time, with arriving_ marking the whole run and waiting holding the
 * rest.
 */
#include "game/palette/travel/TelePorter.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "game/core/entities/ID.h"
#include "game/core/entities/LerpFunction.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/core/scenes/SceneBuilder.h"
#include "game/core/util/GameRandom.h"
#include "game/palette/PaletteObject.h"
#include "game/progression/GameSceneDataAsset.h"

namespace Core::Systems::TelePort {

using Core::Entities::IObject;
using Palette::PaletteObject;

ENGINE_REGISTER_TYPE(TelePorter, "TelePorter");

namespace {

// Where the history leads back to from a teleported scene: the level selection of the build.
constexpr const char* kLevelSelection = "Level Selection Scene";
constexpr float kStepSeconds = 0.05f;
// Added once per frame, so a zoom takes about 20 frames whatever the frame rate.
constexpr float kFadeStep = 0.05f;

// Does not limit t itself; a value above 1 would overshoot, which is why the callers clamp it.
engine::Vec3 Toward(engine::Vec3 from, engine::Vec3 to, float t) { return from + (to - from) * t; }

}  // namespace

void TelePorter::VisitFields(engine::FieldVisitor& v) {
  Portal::VisitFields(v);
  ENGINE_FIELD(v, particleEffect);
  ENGINE_FIELD(v, particleEffectClosed);
  ENGINE_FIELD(v, openParticleEffect);
  ENGINE_FIELD(v, scensList);
  ENGINE_FIELD(v, isExitPortal);
}

void TelePorter::SetActive(engine::ParticleSystem* effect, bool active) {
  if (effect) effect->Owner().SetActive(active);
}

void TelePorter::SetSizeCurve(engine::ParticleSystem* effect, float from, float at, float to) {
  if (!effect) return;
  effect->sizeOverLifetime.enabled = true;
  // Two keys shape the size: opening passes 0, 0.025 and 1, so the particles swell from nothing
  // within the first fortieth of the curve, and closing runs from 1 down to 0 by 0.03.
  effect->sizeOverLifetime.curve = {{0, from}, {at, to}};
  effect->sizeOverLifetime.multiplier = 9;
}

void TelePorter::Init() {
  Portal::Init();
  // With all three effects off the portal counts as closed, and the view check decides when it
  // opens.
  SetActive(particleEffect.Get(), false);
  SetActive(particleEffectClosed.Get(), false);
  SetActive(openParticleEffect.Get(), false);
  // The normal camera size is taken here, before any zoom, because FadeIn and GiveBack both return
  // to it.
  if (Core::Systems::InteractiveSystem* hub = GetISystem())
    if (engine::Camera* camera = hub->Camera.Get()) openSize = camera->OrthographicSize();
  // A destination the build lacks would take a traveller to nowhere: it is left out here, once.
  std::erase_if(scensList, [this](const ScenesList& entry) {
    if (InBuild(entry.sceneName)) return false;
    GetWorld().GetLog().Warningf("{}: the destination '{}' is not in the build; it is left out", Owner().Name(),
                                 entry.sceneName);
    return true;
  });
}

bool TelePorter::IsOpen() const {
  engine::ParticleSystem* open = openParticleEffect.Get();
  // There is no separate open flag: the active state of the open effect is the state, so a portal
  // without that effect never counts as open.
  return open && open->Owner().ActiveSelf();
}

void TelePorter::SetCameraSize(float size) {
  if (Core::Systems::InteractiveSystem* hub = GetISystem())
    if (engine::Camera* camera = hub->Camera.Get()) camera->SetOrthographicSize(size);
}

// Nothing of its own is saved: the node is returned as it came, and reading ignores its input.
nlohmann::ordered_json TelePorter::ToJSON(nlohmann::ordered_json node) { return node; }

void TelePorter::FromJSON(const nlohmann::json&) {}

// --- Opening and closing with the view ---------------------------------------------------------------

void TelePorter::IUpdate() {
  IObject::IUpdate();
  Core::Systems::InteractiveSystem* hub = GetISystem();
  // The lock keeps a new routine from starting on each frame while an effect is still running.
  // Exit portals do not react to the view at all; their opening is started by the arrival.
  if (portalCall || isExitPortal || !hub) return;
  const bool inView = hub->IsInsideCamera(transform().Position());
  if (inView && !IsOpen()) StartRoutine(PortalEnable());
  else if (!inView && IsOpen()) StartRoutine(PortalDisable());
}

// The open effect appears after three seconds and the lock is released with it; the opening effect
// overlaps for one more second before it is switched off.
engine::Routine TelePorter::PortalEnable() {
  portalCall = true;
  SetActive(particleEffectClosed.Get(), false);
  SetActive(particleEffect.Get(), true);
  SetSizeCurve(particleEffect.Get(), 0, 0.025f, 1);
  co_await engine::WaitSeconds(3);
  SetActive(openParticleEffect.Get(), true);
  portalCall = false;
  co_await engine::WaitSeconds(1);
  SetActive(particleEffect.Get(), false);
}

engine::Routine TelePorter::PortalDisable() {
  portalCall = true;
  GetWorld().GetLog().Info("Disabling Portal");
  SetActive(particleEffectClosed.Get(), true);
  SetSizeCurve(particleEffectClosed.Get(), 1, 0.03f, 0);
  co_await engine::WaitSeconds(1);
  SetActive(openParticleEffect.Get(), false);
  SetActive(particleEffect.Get(), false);
  // The lock is held two seconds beyond the switch-off, so coming back into view cannot start an
  // opening in the middle of the closing effect.
  co_await engine::WaitSeconds(2);
  portalCall = false;
}

// --- Departure ---------------------------------------------------------------------------------------

bool TelePorter::OnHandleInteractee(IObject* interactee) {
  if (!interactee || portalCall || isExitPortal) return false;
  // Unlike the lift, this takes only the CHARACTER id, so four-legged animals are refused.
  if (interactee->Bottom() < Bottom() || interactee->id != Core::ID::CHARACTER) return false;
  if (scensList.empty()) {
    GetWorld().GetLog().Warning(Owner().Name() + ": no destination in its scene list; it takes nobody");
    return false;
  }
  // Taken before the routine starts, so a second character cannot enter and the portal does not
  // close during the departure. Of the departure steps, only GiveBack releases it.
  portalCall = true;
  // Kept before the shrinking overwrites it, so that GiveBack can restore it.
  travellerScale = interactee->LocalScale();
  interactee->SetParent(this);
  StartRoutine(CharacterInPortal(engine::Ref<IObject>(interactee)));
  return true;
}

engine::Routine TelePorter::CharacterInPortal(engine::Ref<IObject> character) {
  auto shrink = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0, std::nullopt);
  while (IObject* inside = character.Get()) {
    // Each pass covers only a share of the remaining distance, so zero would not normally be
    // reached and a threshold ends the loop. At a frame time of 0.02 the share is 0.2: the scale
    // goes 1, 0.8, 0.64 and falls below 0.1 on the eleventh pass. The clamp prevents overshooting
    // when a frame takes longer than 0.1 seconds.
    if (inside->LocalScale().x <= 0.1f) break;
    const float dt = static_cast<float>(GetWorld().DeltaTime());
    inside->SetLocalScale(Toward(inside->LocalScale(), {0, 0, 1}, std::clamp(10 * dt, 0.0f, 1.0f)));
    shrink->step = 7 * dt;
    inside->MoveTo({0, 0, 0}, shrink, true);
    co_await engine::WaitSeconds(kStepSeconds);
  }
  co_await engine::WaitSeconds(kStepSeconds);
  StartRoutine(FadeOut());
}

engine::Routine TelePorter::FadeOut() {
  float t = 0;
  while (t < 1) {
    // Capping at 1 makes the last frame land exactly on the zoomed size.
    t = std::min(t + kFadeStep, 1.0f);
    SetCameraSize(openSize - (openSize - ZOOMED_SIZE) * t);
    co_await engine::WaitNextFrame();
  }
  OpenRandomScene();
}

void TelePorter::OpenRandomScene() {
  if (scensList.empty()) {
    GetWorld().GetLog().Warning(Owner().Name() + ": no destination in its scene list; nothing opens");
    return;
  }
  // Passing the size as upper bound relies on Range leaving that bound out, or the index could run
  // past the list.
  const ScenesList& entry = scensList[Library::Extensions::GameRandom().Range(0, static_cast<int>(scensList.size()))];
  // CanLoad tests sceneName, so the drawn target has to be stored before asking.
  sceneName = sceneID = entry.sceneName;
  islanName = entry.islandName;
  if (!CanLoad()) {
    GiveBack();
    return;
  }
  // The history is changed only once the load is known to be possible; a refused one leaves it
  // alone.
  if (GameManager_2* shell = GameManager_2::Existing()) shell->ChangeStack(kLevelSelection);
  Portal::OpenRandomScene();
}

void TelePorter::GiveBack() {
  GetWorld().GetLog().Warningf("{}: '{}' cannot be loaded now; the traveller is given back", Owner().Name(), sceneName);
  SetCameraSize(openSize);
  // One stored scale is enough because the lock lets in a single traveller at a time.
  for (PaletteObject* traveller : CarriedCharacters()) {
    traveller->SetParent(nullptr);
    traveller->SetLocalScale(travellerScale);
  }
  portalCall = false;
}

void TelePorter::OpenAllRandomScene() {
  GameManager_2* shell = GameManager_2::Existing();
  GameSceneDataAsset* catalogue = shell ? shell->GameSceneData() : nullptr;
  engine::Log& log = GetWorld().GetLog();
  if (!catalogue) {
    log.Warning(Owner().Name() + ": no scene catalogue to draw a world from; it stays");
    return;
  }
  SceneBuilder* loader = SceneBuilder::Instance();
  // Without a loader or a configuration the current world is None, so no named world is excluded
  // as the current one.
  const IslandNames current = loader && loader->currentConfigData
                                  ? FW_JSONHelper::GetWorldName(*loader->currentConfigData)
                                  : IslandNames::None;
  // Only the entries that qualify are drawn from: a draw until one qualifies never ends without one.
  std::vector<const SceneNamesWithIsland*> candidates;
  // With worlds A, B and C, A being current and B the last visited, only C can be drawn. Entries
  // without scenes are left out too, so the scene draw below has at least one to choose from.
  for (const SceneNamesWithIsland& entry : catalogue->scenesData)
    if (entry.islandName != current && entry.islandName != catalogue->lastVisitIsland && !entry.sceneName.empty())
      candidates.push_back(&entry);
  if (candidates.empty()) {
    log.Warning(Owner().Name() + ": every world of the catalogue is the current or the last visited one; it stays");
    return;
  }
  engine::Random& random = Library::Extensions::GameRandom();
  const SceneNamesWithIsland& chosen = *candidates[random.Range(0, static_cast<int>(candidates.size()))];
  islanName = chosen.islandName;
  sceneName = sceneID = chosen.sceneName[random.Range(0, static_cast<int>(chosen.sceneName.size()))].sceneName;
  // Updated after the draw, which still needed the old value. The world being left is thereby
  // barred from the next draw.
  catalogue->lastVisitIsland = current;
  // Calls the base version explicitly: the override would draw again from scensList and replace
  // the target just chosen.
  Portal::OpenRandomScene();
}

// --- Arrival -----------------------------------------------------------------------------------------

void TelePorter::PortalOut(PaletteObject* character, const nlohmann::json& sceneState) {
  if (!character) return;
  // loadRoutine cannot serve as this guard, since the base routine empties it while the zoom and
  // the growing are still to come.
  if (arriving_) {
    // Parked like the first one; it comes out once the one before it is out.
    character->SetParent(this);
    character->SetLocalPosition({0, 0, -11});
    character->Owner().SetActive(false);
    waiting.emplace_back(character);
    return;
  }
  arriving_ = true;
  Portal::PortalOut(character, sceneState);
  // Starts the new scene zoomed in, so FadeIn continues from that size without a jump.
  SetCameraSize(ZOOMED_SIZE);
}

engine::Routine TelePorter::OnSceneLoad(engine::Ref<PaletteObject> character) {
  co_await Portal::OnSceneLoad(character);
  // Started without waiting, so the portal opens while the camera zooms out; CharacterOutPortal
  // then waits for the open effect.
  StartRoutine(PortalEnable());
  co_await FadeIn();
  co_await CharacterOutPortal(character);
  // Each entry is copied and removed before the waits, during which PortalOut may add more; those
  // are served in the same run, in order of arrival. Entries whose character is gone are skipped.
  while (!waiting.empty()) {
    engine::Ref<PaletteObject> next = waiting.front();
    waiting.erase(waiting.begin());
    if (!next) continue;
    co_await Portal::OnSceneLoad(next);
    co_await CharacterOutPortal(next);
  }
  arriving_ = false;
  // Done last, because the routines up to this point run on the object being destroyed.
  if (isExitPortal) GetWorld().Destroy(&Owner());
}

engine::Routine TelePorter::FadeIn() {
  float t = 0;
  while (t < 1) {
    t = std::min(t + kFadeStep, 1.0f);
    SetCameraSize(ZOOMED_SIZE + (openSize - ZOOMED_SIZE) * t);
    co_await engine::WaitNextFrame();
  }
}

engine::Routine TelePorter::CharacterOutPortal(engine::Ref<PaletteObject> character) {
  while (!IsOpen() && openParticleEffect) co_await engine::WaitNextFrame();
  // The wait above is skipped when there is no open effect, since IsOpen would then stay false for
  // good.
  co_await engine::WaitSeconds(kStepSeconds);
  PaletteObject* out = character.Get();
  if (!out) co_return;
  // Shrunk before it is activated, so it does not appear at full size before growing.
  out->SetLocalScale({0, 0, 1});
  out->Owner().SetActive(true);
  // The character was unparented at the portal, so this is a step away from it: from (10, 5, 0) it
  // walks to (8, 3, -1).
  const engine::Vec3 target = out->LocalPosition() - engine::Vec3{2, 2, 1};
  auto grow = Library::LerpFunction::GetLerpFunction(engine::easing::Linear, 0, std::nullopt);
  // The reference is resolved again on each pass because the character may vanish during a wait.
  // Growth slows towards 1, so it stops at 0.95, after 14 passes at a frame time of 0.02, and the
  // exact scale is set below.
  while ((out = character.Get()) && out->LocalScale().x < 0.95f) {
    const float dt = static_cast<float>(GetWorld().DeltaTime());
    out->SetLocalScale(Toward(out->LocalScale(), {1, 1, 1}, std::clamp(10 * dt, 0.0f, 1.0f)));
    grow->step = 7 * dt;
    out->MoveTo(target, grow, true);
    co_await engine::WaitSeconds(kStepSeconds);
  }
  if (!out) co_return;
  out->SetLocalScale({1, 1, 1});
  out->OnReleased();
}

}  // namespace Core::Systems::TelePort
