/*
 * Runs an oven as a cycle of states in which 0 is closed and the others are open. Food handed
 * over, a tap and the end of cooking all go through TryPlayAnimation, which steps the state, and
 * ApplyState then sets the colliders and looks and starts cooking if food is inside a closed oven.
 * The finished dish arrives as a new child, and OnChildAttached puts it on a plate made from the
 * template. The created flag links these steps: it is set when cooking starts and lets the oven
 * open once on the served dish.
 */
#include "game/objects/common/IOOven.h"

#include <limits>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/json/JsonUtil.h"
#include "engine/physics/BoxCollider2D.h"
#include "game/bases/common/IOChair.h"
#include "game/bases/common/IOEatableAdvanced.h"
#include "game/core/entities/ID.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/objects/common/IOPlateSimple.h"

namespace Core::Entities {

namespace {
// How long the oven waits, after the cooking time, for the dish to arrive before it opens anyway.
constexpr double kDishArrivalSeconds = 1;

// Null for an empty plate; a plate's first child stands for its content.
IOEatableAdvanced* FirstFood(const IOPlateSimple& plate) {
  return plate.Child().empty() ? nullptr : plate.Child().front().Get();
}
}  // namespace

void IOOven::VisitFields(engine::FieldVisitor& v) {
  IObject::VisitFields(v);
  ENGINE_FIELD(v, holdPoint);
  ENGINE_FIELD(v, states);
  ENGINE_FIELD(v, animObject);
  ENGINE_FIELD(v, stillObject);
  ENGINE_FIELD(v, plateTemplate);
  ENGINE_FIELD(v, currentState);
  ENGINE_FIELD(v, openColliderOffset);
  ENGINE_FIELD(v, openColliderSize);
}

void IOOven::Init() {
  id = Core::ID::OVEN;
  if (engine::BoxCollider2D* own = MainCollider()) own->SetEnabled(false);
  if (engine::SceneObject* look = animObject.Get()) anim = look->GetComponent<engine::Animator>();
  if (auto* box = dynamic_cast<engine::BoxCollider2D*>(TouchCollider())) {
    // The box as authored is the closed shape. It must be read before SetTouchBox first changes
    // it, since that method goes back to these values.
    closeColliderOffset = box->Offset();
    closeColliderSize = box->Size();
  }
}

IOEatableAdvanced* IOOven::FoodInside() const {
  for (const auto& child : Owner().Children())
    if (auto* food = child ? child->GetComponent<IOEatableAdvanced>() : nullptr) return food;
  return nullptr;
}

IOPlateSimple* IOOven::PlateInside() const {
  for (const auto& child : Owner().Children())
    if (auto* plate = child ? child->GetComponent<IOPlateSimple>() : nullptr) return plate;
  return nullptr;
}

void IOOven::Hold(IObject& object) {
  object.SetParent(this);
  object.MoveTo(holdPoint, nullptr, true);
}

bool IOOven::OnHandleInteractee(IObject* interactee) {
  // One thing at a time: the oven refuses while it holds food or a plate, and below it also
  // refuses food that is already prepared and plates without food.
  if (!interactee || FoodInside() || PlateInside()) return false;
  if (auto* food = dynamic_cast<IOEatableAdvanced*>(interactee)) {
    if (food->Prepared()) return false;
    eatable = food;
    Hold(*food);
    // Taking the food also steps the state: with two states an open oven (1) goes to 0, closes and
    // starts cooking.
    TryPlayAnimation();
    return true;
  }
  auto* plate = interactee->id == Core::ID::SIMPLE_PLATE ? dynamic_cast<IOPlateSimple*>(interactee) : nullptr;
  IOEatableAdvanced* food = plate ? FirstFood(*plate) : nullptr;
  if (!food || food->Prepared()) return false;
  eatable = food;
  // The food moves to the oven before the plate is dumped, so the plate leaves without it.
  food->SetParent(this);
  // The plate goes as a thrown-away plate goes: one the oven made is destroyed, one the player
  // placed comes back at its start, so a placed plate never vanishes from the room.
  plate->OnDump();
  food->MoveTo(holdPoint, nullptr, true);
  TryPlayAnimation();
  return true;
}

bool IOOven::OnTap(engine::Vec2, int) {
  TryPlayAnimation();
  return true;
}

// Steps to the next state, except over a plate with a prepared dish: there the first call after
// cooking clears created and opens the oven, and later calls do nothing, so a tap cannot close the
// oven on the dish until it is taken.
void IOOven::TryPlayAnimation() {
  if (IOPlateSimple* plate = PlateInside()) {
    IOEatableAdvanced* dish = FirstFood(*plate);
    if (dish && dish->Prepared()) {
      if (!created) return;
      created = false;
    }
  }
  if (states.empty()) {
    GetWorld().GetLog().Warningf("{}: no states to cycle through", Owner().Name());
    return;
  }
  const int count = static_cast<int>(states.size());
  // Adding count after the first remainder keeps the index in range for a negative currentState
  // too: with 3 states, 2 goes to 0, and -5 gives -4 % 3 = -1, then 2.
  currentState = ((currentState + 1) % count + count) % count;
  ApplyState(true);
}

void IOOven::ApplyState(bool cook) {
  for (size_t i = 0; i < states.size(); ++i)
    if (engine::SceneObject* state = states[i].Get()) state->SetActive(static_cast<int>(i) == currentState);
  engine::BoxCollider2D* own = MainCollider();
  if (currentState != 0) {
    SetTouchBox(true);
    if (own) own->SetEnabled(true);
    if (engine::SceneObject* still = stillObject.Get()) still->SetActive(true);
    if (engine::SceneObject* cooking = animObject.Get()) cooking->SetActive(false);
    return;
  }
  SetTouchBox(false);
  if (own) own->SetEnabled(false);
  // Closing an oven without food directly inside cooks nothing; food on a plate does not count, as
  // FoodInside looks at the oven's own children.
  if (IOEatableAdvanced* food = FoodInside(); food && cook) StartCooking(*food);
}

void IOOven::StartCooking(IOEatableAdvanced& food) {
  eatable = &food;
  created = true;
  // Touch stays off while the food cooks; OnChildRemoved turns it on again when the food leaves
  // the oven.
  if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(false);
  if (engine::SceneObject* still = stillObject.Get()) still->SetActive(false);
  if (engine::SceneObject* cooking = animObject.Get()) cooking->SetActive(true);
  SetTouchBox(true);
  // The length of the cooking state is the cooking time; without an animator it stays 0 and the
  // food is prepared with no delay.
  float seconds = 0;
  if (engine::Animator* cooker = anim.Get()) {
    cooker->Play("Fryingmachine");
    seconds = cooker->GetCurrentStateInfo(0).length;
  }
  GetWorld().GetLog().Info(fmt::format("{} cooks {} for {}s", Owner().Name(), food.Owner().Name(), seconds));
  // Read before the food is prepared and passed on as a plain flag, so the waiting routine needs
  // no reference to the food.
  const bool dishComing = static_cast<bool>(food.preparedEatableTemplate);
  food.PrepareEatable(seconds);
  StartRoutine(OpenAfterCooking(seconds, dishComing));
}

engine::Routine IOOven::OpenAfterCooking(float seconds, bool dishComing) {
  co_await engine::WaitSeconds(seconds);
  // The dish joins the oven a frame after its cooking time: the oven opens on it once it is served.
  if (dishComing) {
    const double deadline = GetWorld().Time() + kDishArrivalSeconds;
    // Ends as soon as a plate is inside. For a 4 s cooking time the oven opens at the latest about
    // 5 s after the start, even if no dish came.
    co_await engine::WaitUntil([this, deadline] { return PlateInside() || GetWorld().Time() >= deadline; });
  }
  TryPlayAnimation();
}

void IOOven::SetTouchBox(bool open) {
  auto* box = dynamic_cast<engine::BoxCollider2D*>(TouchCollider());
  if (!box) return;
  box->SetOffset(open ? openColliderOffset : closeColliderOffset);
  box->SetSize(open ? openColliderSize : closeColliderSize);
}

void IOOven::OnChildAttached(IEntity* child) {
  auto* plateTempl = plateTemplate.Get();
  if (!plateTempl || !child) return;
  // Plates get no plate of their own, which also covers the one this method attaches to the oven
  // below.
  if (dynamic_cast<IOPlateSimple*>(child)) return;
  auto* dish = dynamic_cast<IObject*>(child);
  if (!dish) return;
  // Raw food stays bare until it is cooked; a prepared food or another object is served on a
  // plate.
  if (auto* food = dynamic_cast<IOEatableAdvanced*>(child); food && !food->Prepared()) return;
  Core::Systems::InteractiveSystem* hub = GetISystem();
  engine::SceneObject* copy = GetWorld().Instantiate(plateTempl->Owner(), &Owner(), transform().TransformPoint(holdPoint),
                                                     transform().Rotation());
  auto* plate = copy ? copy->GetComponent<IOPlateSimple>() : nullptr;
  if (!plate) {
    GetWorld().GetLog().Warningf("{}: its plate template is no plate; the dish stays as it is", Owner().Name());
    return;
  }
  copy->SetName(plateTempl->Owner().Name());
  plate->isSpawned = true;
  plate->SetParent(this);
  plate->SetLocalPosition(holdPoint);
  plate->SetISystem(hub);
  plate->PlaceEatable(dish);
  GetWorld().GetLog().Info(fmt::format("{} serves {} on {}", Owner().Name(), dish->Owner().Name(), copy->Name()));
}

void IOOven::OnChildRemoved(IEntity* child) {
  if (!child) return;
  if (dynamic_cast<IOEatableAdvanced*>(child)) {
    if (engine::Collider2D* touch = TouchCollider()) touch->SetEnabled(true);
    // Forgets the food only if it is the one remembered, so removing another food leaves the
    // reference alone.
    if (eatable.Get() == child) eatable.Reset();
  }
  // With the plate gone no served dish is left to open on, so the flag must not carry over to a
  // plate placed later.
  if (dynamic_cast<IOPlateSimple*>(child)) created = false;
}

nlohmann::ordered_json IOOven::ToJSON(nlohmann::ordered_json node) {
  if (!node.is_object()) node = nlohmann::ordered_json::object();
  node = IObject::ToJSON(std::move(node));
  node["name"] = Owner().Name();
  node["state"] = std::to_string(currentState);
  IObject* held = PlateInside();
  // The plate comes first, because food lying on it is not a direct child of the oven and is left
  // to the plate's own record.
  if (!held) held = FoodInside();
  if (held) {
    nlohmann::ordered_json record = held->ToJSON(nullptr);
    // Content whose record has no guid is left out, and the oven is then saved as empty.
    if (record.is_object() && record.contains("guid")) node["child"] = std::move(record);
  }
  return node;
}

void IOOven::FromJSON(const nlohmann::json& node) {
  IObject::FromJSON(node);
  if (!node.is_object()) return;
  engine::Log& log = GetWorld().GetLog();
  if (node.contains("state")) {
    // Stands for a value that could not be read. It is reported like one out of range: with 2
    // states a saved 0 or 1 is taken, while 2 keeps the present state.
    constexpr int unread = std::numeric_limits<int>::min();
    const int saved = engine::GetInt(node, "state", unread);
    if (saved == unread || saved < 0 || saved >= static_cast<int>(states.size()))
      log.Warningf("{}: saved state {} is not one of its {} states; it stays in state {}", Owner().Name(),
                   node["state"].dump(), states.size(), currentState);
    else
      currentState = saved;
  }
  auto saved = node.find("child");
  Core::Systems::InteractiveSystem* hub = GetISystem();
  if (saved != node.end()) {
    IObject* rebuilt = saved->is_object() && hub ? hub->GenerateIObject(*saved) : nullptr;
    if (!rebuilt) {
      log.Warningf("{}: the saved content is skipped: {}", Owner().Name(), saved->dump());
    } else if (IOChair::IsCharacter(*rebuilt)) {
      log.Warningf("{}: a character saved in the oven is skipped; the palette brings characters back", Owner().Name());
      // The object already exists at this point, so skipping it means destroying it as well.
      rebuilt->DestroySceneObject();
    } else {
      // Restored before it is held, so that checks made on attaching, such as Prepared() in
      // OnChildAttached, see the saved values.
      rebuilt->FromJSON(*saved);
      if (dynamic_cast<IOPlateSimple*>(rebuilt) || dynamic_cast<IOEatableAdvanced*>(rebuilt)) {
        Hold(*rebuilt);
        rebuilt->FinishMove();
      } else {
        log.Warningf("{}: {} is neither food nor a plate; it stays where it landed", Owner().Name(),
                     rebuilt->Owner().Name());
      }
    }
  }
  // Comes last, when the content is in place: a closed oven saved with food directly inside starts
  // its cooking again from the beginning.
  ApplyState(true);
}

}  // namespace Core::Entities

ENGINE_REGISTER_TYPE(Core::Entities::IOOven, "IOOven");
