/*
 * Holds the pose logic that works on any rigged wearer, which subclasses supply through Wearer().
 * Saving writes the special animation, or the GUID of the seat or bed. Loading replays the
 * animation at once, while a seat or bed is searched for later by a routine on the wearer, which
 * then goes through SimulateInteractionWith. The picker path runs from OpenPicker through
 * ShowPicker to SetAnimation. Delayed steps and callbacks hold Refs and test them again before
 * use.
 */
#include "game/characters/PoseState.h"

#include <cctype>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/World.h"
#include "engine/physics/BoxCollider2D.h"
#include "engine/platform/Preferences.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/town/IOWrapper.h"
#include "game/characters/RiggedCharacter.h"
#include "game/core/entities/IEBed.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/util/Collider2DExtension.h"
#include "game/palette/AnimationSelector.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Entities::Character_2 {

namespace {

// A value of the wrong type gives "" just like an absent key, so a damaged record does not throw
// here.
std::string StringAt(const nlohmann::json& node, const char* key) {
  auto it = node.find(key);
  return it != node.end() && it->is_string() ? it->get<std::string>() : std::string();
}

}  // namespace

void PoseState::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, touchCollider); }

const std::string& PoseState::Name() const { return Owner().Name(); }

void PoseState::OnInit(Core::Entities::IObject*, bool) {
  // A collider named in the content wins over the box on the state object.
  if (!touchCollider) touchCollider = GetComponent<engine::BoxCollider2D>();
}

void PoseState::CopyTouchShape() {
  RiggedCharacter* wearer = Wearer();
  if (!wearer) return;
  if (engine::Collider2D* shape = touchCollider.Get())
    if (engine::Collider2D* touch = wearer->TouchCollider()) Library::Extensions::Collider2DExtension::CopyFrom(*touch, *shape);
}

void PoseState::PlayNamed(const std::string& name) {
  GetWorld().GetLog().Info("anim = " + name);
  if (RiggedCharacter* wearer = Wearer(); wearer && wearer->animator) wearer->animator->Play(name);
}

nlohmann::json PoseState::ToJSON() {
  nlohmann::json node = IState::ToJSON();
  RiggedCharacter* wearer = Wearer();
  if (!wearer) return node;
  const std::string& name = Name();
  if (name == STAND && !specialAnimationName.empty()) {
    node["animation"] = specialAnimationName;
  } else if (name == SIT) {
    // The seat is saved by template GUID, since a pointer would mean nothing after loading. A
    // sitting wearer without a parent gets no "chair" entry.
    if (Core::Entities::IEntity* seat = wearer->Parent()) node["chair"] = seat->GetTemplateGuidForStaticObject();
  } else if (name == SLEEP) {
    if (Core::Entities::IEBed* bed = wearer->currentBed()) node["bed"] = bed->GetTemplateGuidForStaticObject();
  }
  return node;
}

void PoseState::FromJSON(const nlohmann::json& node) {
  if (!node.is_object()) return;
  // The pose comes from the record, not from this state's own Name(): a wearer that stands when it
  // is placed may be reading a "Sit" record.
  const std::string name = StringAt(node, "name");
  std::string guid;
  if (name == STAND) SetAnimation(StringAt(node, "animation"));
  else if (name == SIT) guid = StringAt(node, "chair");
  else if (name == SLEEP) guid = StringAt(node, "bed");
  else {
    const std::string kind = WearerKind();
    std::string noun = kind;
    // Turns "Pet" into "pet" for the middle of the sentence. The cast to unsigned char is needed
    // because std::tolower is undefined for negative values.
    if (!noun.empty()) noun[0] = static_cast<char>(std::tolower(static_cast<unsigned char>(noun[0])));
    GetWorld().GetLog().Warningf("{} state \"{}\" is unknown; the {} stands", kind, name, noun);
  }
  RiggedCharacter* wearer = Wearer();
  if (guid.empty() || !wearer) return;
  // The routine finishes later, so it keeps a Ref to the wearer and looks it up again before
  // seating it.
  engine::Ref<RiggedCharacter> owner(wearer);
  wearer->StartRoutine(FindPlaceAgain(engine::Ref<Core::Entities::IObject>(wearer), guid,
                                      [owner](Core::Entities::IEntity* place) {
                                        if (RiggedCharacter* again = owner.Get()) again->SimulateInteractionWith(place);
                                      }));
}

std::string PoseState::CheckingWrapper(Core::Entities::IEntity* entity) {
  // An entity inside a wrapper group gives "", so FindPlaceAgain does not match it by its own
  // GUID.
  if (!entity || entity->GetComponent<IOWrapper>()) return {};
  if (!dynamic_cast<Core::Entities::IOChair*>(entity) && !dynamic_cast<Core::Entities::IEBed*>(entity)) return {};
  return entity->GetTemplateGuidForStaticObject();
}

engine::Routine PoseState::FindPlaceAgain(engine::Ref<Core::Entities::IObject> owner, std::string guid,
                                          std::function<void(Core::Entities::IEntity*)> takeAgain) {
  // The GUID must not be empty: CheckingWrapper returns "" for whatever is not a seat or bed, and
  // an empty GUID would match the first such entity. FromJSON returns before starting the routine
  // in that case.
  co_await engine::WaitSeconds(0.2);
  if (!owner) co_return;
  engine::Ref<Core::Entities::IEntity> place;
  for (Core::Entities::IEntity* entity : owner->GetCastedInteractors())
    if (CheckingWrapper(entity) == guid) {
      // The first match wins, so of two overlapped chairs with the same template GUID the one
      // listed earlier is taken.
      place = entity;
      break;
    }
  if (!place) co_return;
  co_await engine::WaitNextFrame();
  // Both Refs are tested again because the owner or the place may have gone during the frame just
  // waited.
  if (owner && place) takeAgain(place.Get());
}

void PoseState::OpenPicker(Core::Systems::Palette::AnimationSelector* picker) {
  RiggedCharacter* wearer = Wearer();
  if (!wearer) return;
  if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
  ShowPicker(picker);
  CountPickerOpened(*wearer);
}

void PoseState::ShowPicker(Core::Systems::Palette::AnimationSelector* picker) {
  RiggedCharacter* wearer = Wearer();
  if (!wearer || !picker) return;
  Core::Systems::InteractiveSystem* hub = wearer->GetISystem();
  // The player may answer long after the window opens; the Ref lets the callback do nothing if
  // this pose is gone by then.
  engine::Ref<PoseState> self(this);
  picker->ShowSelectorWindow(wearer->transform(), hub ? hub->Camera.Get() : nullptr, hub,
                             [self](const std::string& chosen) {
                               if (PoseState* state = self.Get()) state->SetAnimation(chosen);
                             });
}

void PoseState::CountPickerOpened(Core::Entities::IObject& owner) {
  Core::Systems::InteractiveSystem* hub = owner.GetISystem();
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Animation_selector_triggered")
      .Add("scene_id", hub && hub->sceneId ? *hub->sceneId : std::string())
      .Add("character_id", owner.TemplateGuid())
      .Send();
  engine::Preferences& prefs = owner.GetWorld().Prefs();
  const std::string key = "CharacterAnimationWindowOpened";
  // The first opening stores 1; a stored 4 becomes 5.
  prefs.SetInt(key, prefs.HasKey(key) ? prefs.GetInt(key) + 1 : 1);
}

}  // namespace Core::Entities::Character_2
