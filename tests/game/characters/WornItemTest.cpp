/*
 * Puts clothing, glasses, masks and a floating tube on a spawned kid and checks what their
 * renderers, ids and log lines show. Most items are built by hand: components and fields first,
 * then SetISystem, because ids, release filters, pattern layers and overlays are read right after
 * that call. An item goes on through the kid's OnHandleInteractee and comes off through
 * SetParent(nullptr), and delayed effects are reached by stepping time in between. The last two
 * tests turn from worn items to the kid's face tattoos and to the look record of its limbs and
 * body.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <type_traits>
#include <vector>

#include "CharacterFixture.h"
#include "engine/animation/Animator.h"
#include "engine/core/SceneObject.h"
#include "engine/render/Camera.h"
#include "engine/render/Material.h"
#include "engine/render/SortingGroup.h"
#include "engine/render/Sprite.h"
#include "engine/render/SpriteRenderer.h"
#include "game/bases/common/PhotoPuzzle.h"
#include "game/characters/BodyWear.h"
#include "game/characters/EyeWear.h"
#include "game/characters/Eyewear_PetS.h"
#include "game/characters/FacePart.h"
#include "game/characters/FaceTattooHandler.h"
#include "game/characters/FoldedWear.h"
#include "game/characters/IOFloatingTube.h"
#include "game/characters/Mask.h"
#include "game/characters/WearablesData.h"
#include "game/core/entities/ID.h"

namespace character_test {
namespace {

using ID = Core::ID;
using namespace Core::Entities::Character_2;
using namespace Core::Entities::Character_2::Wearable;

// Each loose worn item: its id and drop targets after Init, the order it keeps or takes back when
// parented, and that no wearer takes it by a drop.
TEST_F(CharacterTest, LooseWornItemsCarryTheirIdsFiltersAndOrderRules) {
  struct Case {
    const char* name;
    std::function<WornItem*(engine::SceneObject&)> make;
    int id;
    // Partner ids that onReleaseFilter must match, and ids it must not match. An empty list checks
    // nothing: Mouth accepts the hand as well, so its second list is empty.
    std::vector<int> takenBy, notTakenBy;
    bool keepsOrderOnCharacter;  // parented to the kid, the order it was given stays
    bool ownOrderOnNothing;      // parented to nothing, its order of Init comes back
  };
  // An empty std::type_identity tag carries the component type, since a type itself cannot be an
  // argument: make(std::type_identity<Nose>{}) returns a function that adds a Nose to the object
  // it is given. The inner lambda captures nothing, so the tag need not outlive the call.
  auto make = [](auto tag) {
    return [](engine::SceneObject& o) -> WornItem* { return o.AddComponent<typename decltype(tag)::type>(); };
  };
  const Case cases[] = {
      {"Eyebrow", make(std::type_identity<Eyebrow>{}), ID::HAIR_WEAR, {ID::CHARACTER}, {ID::CHARACTER_HAND}, true, true},
      {"Eyes", make(std::type_identity<Eyes>{}), ID::HAIR_WEAR, {ID::CHARACTER}, {ID::CHARACTER_HAND}, true, true},
      {"Nose", make(std::type_identity<Nose>{}), ID::HAIR_WEAR, {ID::CHARACTER}, {ID::CHARACTER_HAND}, true, true},
      {"Mouth", make(std::type_identity<Wearable::Mouth>{}), ID::EYE_WEAR, {ID::CHARACTER, ID::CHARACTER_HAND}, {}, true, true},
      {"BodyColor", make(std::type_identity<BodyColor>{}), ID::BODY_WEAR, {ID::CHARACTER}, {ID::CHARACTER_HAND}, true, false},
      {"BabyWear", make(std::type_identity<BabyWear>{}), ID::BABY_WEAR, {ID::BABY_CHARACTER}, {ID::CHARACTER_HAND}, true, false},
      {"BabyBodyWear", make(std::type_identity<BabyBodyWear>{}), ID::BABY_BODY_WEAR,
       {ID::CHARACTER, ID::BABY_CHARACTER, ID::HANGER}, {ID::CHARACTER_HAND}, true, false},
  };
  CharacterBehaviour* kid = SpawnKid();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    engine::SceneObject* object = world().CreateObject(c.name, &hub->Owner());
    object->transform().SetPosition({3, -3.5f, -2});
    object->AddComponent<engine::BoxCollider2D>()->SetSize({0.5f, 0.5f});
    // Given before the item exists, so 7 is the order it finds at Init. The 30 set further down
    // then tells a kept order from a restored one.
    object->AddComponent<engine::SpriteRenderer>()->SetSortingOrder(7);
    WornItem* item = c.make(*object);
    item->SetISystem(hub);
    EXPECT_EQ(item->id, c.id);
    for (int partner : c.takenBy) EXPECT_TRUE(item->onReleaseFilter.IsMatch(partner)) << partner;
    for (int partner : c.notTakenBy) EXPECT_FALSE(item->onReleaseFilter.IsMatch(partner)) << partner;
    EXPECT_FALSE(kid->OnHandleInteractee(item)) << "no slot of the kid wears it";
    EXPECT_EQ(item->Parent(), nullptr);

    auto* renderer = object->GetComponent<engine::SpriteRenderer>();
    // Traced for two rows: a Nose set to 30 stays at 30 on the kid and returns to 7 when parented
    // to nothing, while a BodyColor stays at 30 both times.
    item->SetSortingOrder(30);
    item->SetParent(kid);
    EXPECT_EQ(renderer->SortingOrder(), c.keepsOrderOnCharacter ? 30 : 7);
    item->SetParent(nullptr);
    EXPECT_EQ(renderer->SortingOrder(), c.ownOrderOnNothing ? 7 : 30);
  }
}

// A face part dragged about logs each proposed position.
TEST_F(CharacterTest, AFacePartLogsWhereItIsDragged) {
  auto* nose = Add<Nose>("Nose", {3, -3.5f, -2}, {0.3f, 0.3f});
  nose->SetISystem(hub);
  // Called directly instead of through a drag. Just the text before the position is matched, so
  // the coordinates themselves are not checked.
  nose->OnPositionUpdate({1.5f, -2, -3});
  EXPECT_TRUE(LogHas("PositionUpdate "));
}

// Clothing no slot takes lies folded, is held up while dragged and folded again when let go.
TEST_F(CharacterTest, FoldedClothingIsHeldUpWhileDragged) {
  engine::Sprite* lying = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  engine::Sprite* held = loader->LoadAssetByGUID<engine::Sprite>("sprite-ShirtSleeve");
  // Both sprites must have loaded, or the comparisons below could pass by matching null with null.
  ASSERT_NE(lying, nullptr);
  ASSERT_NE(held, nullptr);
  auto* colour = Add<BodyColor>("BodyColor", {3, -3.5f, -2}, {0.5f, 0.5f});
  auto* renderer = colour->Owner().AddComponent<engine::SpriteRenderer>();
  // Both sprites are assigned before SetISystem because the folded one is expected on the renderer
  // as soon as that call returns.
  colour->folded = lying;
  colour->hanged = held;
  colour->SetISystem(hub);
  EXPECT_EQ(renderer->GetSprite(), lying);
  colour->OnSelected();
  EXPECT_EQ(renderer->GetSprite(), held);
  // OnSelected and OnReleased are called by hand here, so the test itself moves the item to the
  // depth of a dragged one before letting go.
  colour->transform().SetPosition({3, -2, Core::Systems::InteractiveSystem::DRAG_Z_ORDER});
  colour->OnReleased();
  EXPECT_EQ(renderer->GetSprite(), lying);
}

// The animated glasses: a press plays "anim0"; worn, "anim1" with every part at order 22.
TEST_F(CharacterTest, AnimatedGlassesAnimateOnAPressAndWhenPutOn) {
  CharacterBehaviour* kid = SpawnKid();
  auto* glasses = Spawn<EyeWearAdvance>("demo-fun-glasses", {3, -3.5f, -2});
  ASSERT_NE(glasses, nullptr);
  ASSERT_NE(glasses->animator.Get(), nullptr);
  // The count also protects the last loop: with an empty list the check for order 22 would run
  // zero times and pass.
  ASSERT_EQ(glasses->spriteRenderers.size(), 3u) << "its own and the two lenses";
  glasses->OnPointerDown({3, -3.5f}, 0);
  EXPECT_TRUE(LogHas("checkings EyeWear =="));
  EXPECT_TRUE(glasses->animator->GetCurrentStateInfo(0).IsName("anim0"));
  // The press is finished before the kid gets the glasses, so the change from "anim0" to "anim1"
  // can be put down to wearing them.
  glasses->OnPointerUp({3, -3.5f}, 0);
  ASSERT_TRUE(kid->OnHandleInteractee(glasses));
  EXPECT_EQ(kid->wearablesData.eyeWearHandler.current.Get(), glasses);
  EXPECT_TRUE(glasses->animator->GetCurrentStateInfo(0).IsName("anim1"));
  for (const engine::SpriteRenderer* part : glasses->spriteRenderers) EXPECT_EQ(part->SortingOrder(), 22);
}

// 3D glasses on the kid light a glow before the camera that runs red, green, blue; one at a time,
// and gone when the glasses come off.
TEST_F(CharacterTest, ThreeDGlassesGlowBeforeTheCameraWhileWorn) {
  CharacterBehaviour* kid = SpawnKid();
  engine::SceneObject& camera = hub->Camera->Owner();
  // Counts every child with the effect's name, each match adding 1. FindChild returns a single
  // object and so could not show that a second glow had been made.
  auto glows = [&camera] {
    int n = 0;
    for (const auto& child : camera.Children()) n += child->Name() == EyeWear::EffectObjectName;
    return n;
  };
  auto* glasses = Spawn<EyeWear>("demo-glasses", {3, -3.5f, -2});
  ASSERT_NE(glasses, nullptr);
  // Both fields must be set before the kid takes the glasses, because putting them on starts the
  // effect, and AlphaSprite is the picture the glow shows.
  glasses->is3Dgoggle = true;
  glasses->AlphaSprite = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  ASSERT_TRUE(kid->OnHandleInteractee(glasses));
  EXPECT_EQ(glows(), 0) << "the glow waits 0.1 s";
  StepSeconds(0.2);
  engine::SceneObject* glow = camera.FindChild(EyeWear::EffectObjectName);
  ASSERT_NE(glow, nullptr);
  // The position is local to the camera, so the glow moves along with it, one unit away on its z
  // axis.
  EXPECT_EQ(glow->transform().LocalPosition(), (engine::Vec3{0, 0, 1}));
  EXPECT_EQ(glow->transform().LocalScale(), (engine::Vec3{2, 2, 2}));
  auto* look = glow->GetComponent<engine::SpriteRenderer>();
  ASSERT_NE(look, nullptr);
  EXPECT_EQ(look->GetSprite(), glasses->AlphaSprite.Get());
  // With the 0.2 s already stepped this is 0.7 s after putting on, and green and blue must still
  // be exactly zero. The further second below reaches 1.7 s, when green must have begun.
  StepSeconds(0.5);
  const engine::Color red = look->GetColor();
  EXPECT_GT(red.r, 0);
  EXPECT_EQ(red.g, 0);
  EXPECT_EQ(red.b, 0);
  StepSeconds(1);
  EXPECT_GT(look->GetColor().g, 0) << "the green phase follows";

  // Starts the same routine again by hand while the first still runs. The 0.2 s that follow are
  // longer than its 0.1 s wait, so a second glow would have appeared by the time of the count.
  kid->StartRoutine(glasses->RGBEffect3DGoggle(glasses->AlphaSprite.Get()));
  StepSeconds(0.2);
  EXPECT_EQ(glows(), 1) << "a second effect does not start while one runs";

  glasses->SetParent(nullptr);
  // The glow is counted one step later, so its removal may take until the next frame and need not
  // be complete inside SetParent.
  Step();
  EXPECT_EQ(glows(), 0) << "taken off, the glasses end the glow";
}

// Puzzle glasses put on the kid dim the screen and, a tenth of a second later, light every piece
// and show its slot (a piece without a slot is skipped); taken off, everything goes back at once
// and the overlay hides. Taken off before the pieces were lit, they stay unlit.
TEST_F(CharacterTest, PuzzleGlassesLightThePuzzleWhileWorn) {
  CharacterBehaviour* kid = SpawnKid();
  engine::Sprite* stripes = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  auto* glasses = Add<Eyewear_PetS>("PuzzleGlasses", {3, -3.5f, -2}, {0.9f, 0.5f});
  glasses->Owner().AddComponent<engine::SpriteRenderer>()->SetSprite(stripes);
  glasses->puzzleHighlight = true;
  // Must be set before SetISystem: when that call returns, the overlay already exists under the
  // camera and shows this sprite.
  glasses->alphaSprite = stripes;
  // Two instances of the same shader, so that comparing pointers tells lit from unlit even though
  // nothing else about the materials differs.
  glasses->defaultmat = engine::Material::Create(world(), "Sprites/Default");
  glasses->highlightMat = engine::Material::Create(world(), "Sprites/Default");
  glasses->SetISystem(hub);
  EXPECT_EQ(glasses->id, ID::EYE_WEAR);

  engine::SceneObject* overlay = hub->Camera->Owner().FindChild(Eyewear_PetS::OverlayName);
  ASSERT_NE(overlay, nullptr) << "made under the main camera";
  EXPECT_EQ(glasses->ToChangeSprite->GetSprite(), stripes);
  EXPECT_FALSE(overlay->ActiveSelf());
  EXPECT_EQ(overlay->transform().LocalPosition(), (engine::Vec3{0, 0, 0.51f}));
  EXPECT_FLOAT_EQ(overlay->transform().LocalScale().x, Eyewear_PetS::OverlayScale);
  EXPECT_FLOAT_EQ(glasses->ToChangeSprite->GetColor().r, Eyewear_PetS::OverlayColor.r);

  // Alpha starts at 0, so a slot that later reads 1 must have been faded in by the glasses.
  auto renderer = [&](const char* name) {
    auto* r = world().CreateObject(name, &hub->Owner())->AddComponent<engine::SpriteRenderer>();
    r->SetColor({1, 1, 1, 0});
    return r;
  };
  engine::SpriteRenderer* pieces[] = {renderer("Piece0"), renderer("Piece1")};
  engine::SpriteRenderer* slot = renderer("Slot0");
  slot->SetEnabled(false);
  // The lists are filled by hand, after SetISystem and before wearing. Two pieces stand against
  // one slot, so the piece at index 1 has no partner, and lighting must not read slots[1].
  glasses->ObjectsToHighlight = {pieces[0], pieces[1]};
  glasses->slots = {slot};

  ASSERT_TRUE(kid->OnHandleInteractee(glasses));
  EXPECT_TRUE(LogHas("Highlight"));
  EXPECT_TRUE(overlay->ActiveSelf());
  EXPECT_EQ(pieces[0]->SortingOrder(), 0) << "the pieces wait a tenth of a second";
  StepSeconds(0.2);
  for (auto* piece : pieces) {
    EXPECT_EQ(piece->SharedMaterial(), glasses->highlightMat.Get());
    EXPECT_EQ(piece->SortingOrder(), 1);
  }
  EXPECT_TRUE(slot->Enabled());
  // The slot is enabled first and its alpha grows afterwards: Enabled is checked 0.2 s after
  // putting on, full alpha at 1.2 s.
  StepSeconds(1);
  EXPECT_FLOAT_EQ(slot->GetColor().a, 1) << "the slot faded in";
  EXPECT_FLOAT_EQ(glasses->ToChangeSprite->GetColor().a, 1);

  glasses->SetParent(nullptr);
  // No time is stepped before these checks, so materials, orders and the slot must be restored
  // inside SetParent. The overlay gets another 0.2 s before it has to be hidden.
  for (auto* piece : pieces) {
    EXPECT_EQ(piece->SharedMaterial(), glasses->defaultmat.Get());
    EXPECT_EQ(piece->SortingOrder(), 0);
  }
  EXPECT_FALSE(slot->Enabled());
  StepSeconds(0.2);
  EXPECT_FALSE(overlay->ActiveSelf());

  // On and off without a step in between, so the tenth of a second is still running when the
  // glasses leave. The 0.5 s then pass the moment at which the lighting would have been due.
  ASSERT_TRUE(kid->OnHandleInteractee(glasses));
  glasses->SetParent(nullptr);
  StepSeconds(0.5);
  EXPECT_EQ(pieces[0]->SharedMaterial(), glasses->defaultmat.Get()) << "the late lighting does not come";
  EXPECT_FALSE(overlay->ActiveSelf());

  // Pieces, slots and materials are still in place from above, so this flag alone decides whether
  // wearing lights anything.
  glasses->puzzleHighlight = false;
  ASSERT_TRUE(kid->OnHandleInteractee(glasses));
  StepSeconds(0.5);
  EXPECT_FALSE(overlay->ActiveSelf()) << "plain glasses light nothing";
  EXPECT_EQ(pieces[0]->SortingOrder(), 0);
}

// On a character the glasses find the scene's own puzzle: every piece and slot, lit while worn and
// back to normal when taken off; found once, however often they are put on.
TEST_F(CharacterTest, PuzzleGlassesFindAndLightTheScenesPhotoPuzzle) {
  CharacterBehaviour* kid = SpawnKid();
  engine::Sprite* stripes = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  auto* frame = Add<Core::Entities::PuzzlePhotoFrame_BP>("Frame", {-4, 1, 1}, {3, 2});
  frame->SetISystem(hub);
  std::vector<engine::SpriteRenderer*> pieceLooks, slotLooks;
  // Slot and piece i share the number i. For i = 1 the slot lies at x = -3.5, near the frame's
  // centre at -4, and the piece at x = 3, so the pieces start well away from their slots.
  for (int i = 0; i < 2; ++i) {
    auto* slot = Add<Core::Entities::PuzzleSlot_BP>("Slot" + std::to_string(i), {-4.5f + i, 1, 0.5f});
    slot->slotID = i;
    slot->puzzle = frame;
    slotLooks.push_back(slot->Owner().AddComponent<engine::SpriteRenderer>());
    slotLooks.back()->SetEnabled(false);
    slotLooks.back()->SetColor({1, 1, 1, 0});
    slot->SetISystem(hub);
    auto* piece = Add<Core::Entities::PuzzlePiece_BP>("Piece" + std::to_string(i), {2.f + i, -3.5f, -1});
    piece->pieceID = i;
    pieceLooks.push_back(piece->Owner().AddComponent<engine::SpriteRenderer>());
    piece->SetISystem(hub);
  }
  auto* glasses = Add<Eyewear_PetS>("PuzzleGlasses", {3, -3.5f, -2}, {0.9f, 0.5f});
  glasses->Owner().AddComponent<engine::SpriteRenderer>()->SetSprite(stripes);
  glasses->puzzleHighlight = true;
  glasses->defaultmat = engine::Material::Create(world(), "Sprites/Default");
  glasses->highlightMat = engine::Material::Create(world(), "Sprites/Default");
  glasses->SetISystem(hub);
  EXPECT_TRUE(glasses->pieces.empty()) << "nothing is looked for before they are worn";

  // The second round catches a search that runs again and appends: the lists would then hold 4
  // entries instead of 2. It also shows that the restored pieces can be lit once more.
  for (int wearing = 0; wearing < 2; ++wearing) {
    SCOPED_TRACE(wearing);
    ASSERT_TRUE(kid->OnHandleInteractee(glasses));
    EXPECT_EQ(glasses->pieces.size(), 2u);
    EXPECT_EQ(glasses->ObjectsToHighlight.size(), 2u);
    EXPECT_EQ(glasses->slots.size(), 2u) << "found once";
    // Long enough for both the wait before the lighting and the slot's fade to full alpha.
    StepSeconds(1);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(pieceLooks[i]->SharedMaterial(), glasses->highlightMat.Get());
      EXPECT_EQ(pieceLooks[i]->SortingOrder(), 1);
      EXPECT_TRUE(slotLooks[i]->Enabled());
      EXPECT_FLOAT_EQ(slotLooks[i]->GetColor().a, 1);
    }
    glasses->SetParent(nullptr);
    StepSeconds(0.2);
    for (int i = 0; i < 2; ++i) {
      EXPECT_EQ(pieceLooks[i]->SharedMaterial(), glasses->defaultmat.Get());
      EXPECT_EQ(pieceLooks[i]->SortingOrder(), 0);
      EXPECT_FALSE(slotLooks[i]->Enabled());
    }
  }
}

// The mask slot logs whom it dresses and at which anchor.
TEST_F(CharacterTest, TheMaskSlotLogsTheCharacterAndItsAnchor) {
  CharacterBehaviour* kid = SpawnKid();
  auto* mask = Add<Mask_PC>("PatternMask", {3, -3.5f, -2}, {0.6f, 0.4f});
  mask->Owner().AddComponent<engine::SpriteRenderer>();
  mask->SetISystem(hub);
  ASSERT_TRUE(kid->OnHandleInteractee(mask));
  // Both names are looked for in one string, so they must be logged side by side and in this
  // order.
  EXPECT_TRUE(LogHas("Kid MaskWear"));
}

// A patterned mask's pattern layer is its first child's renderer, or one it makes; it draws just
// above the mask at the slot's order and goes to order 0 when the mask is parented.
TEST_F(CharacterTest, APatternedMaskDrawsItsPatternAboveItself) {
  for (const bool hasLayer : {true, false}) {
    SCOPED_TRACE(hasLayer ? "a pattern child" : "no child");
    auto* mask = Add<Mask_PC>("PatternMask", {3, -3.5f, -2}, {0.6f, 0.4f});
    mask->Owner().AddComponent<engine::SpriteRenderer>();
    engine::SpriteRenderer* given = nullptr;
    // The child has to exist before SetISystem, since the mask is expected to have settled on its
    // layer when that call returns.
    if (hasLayer) given = world().CreateObject("Dots", &mask->Owner())->AddComponent<engine::SpriteRenderer>();
    mask->SetISystem(hub);
    EXPECT_EQ(mask->id, ID::MASKWEAR);
    ASSERT_NE(mask->childRenderer.Get(), nullptr);
    if (hasLayer)
      EXPECT_EQ(mask->childRenderer.Get(), given);
    else
      EXPECT_EQ(mask->childRenderer->Owner().Name(), Mask_PC::PatternLayerName);
    // Counts the children that have a renderer. In the round with a given child, 2 would mean that
    // the mask had made a layer of its own beside it.
    int layers = 0;
    for (const auto& child : mask->Owner().Children()) layers += child->GetComponent<engine::SpriteRenderer>() != nullptr;
    EXPECT_EQ(layers, 1) << "one pattern layer, found or made";

    mask->SetSortingOrder(15);
    EXPECT_EQ(mask->_renderer->SortingOrder(), 15);
    EXPECT_EQ(mask->childRenderer->SortingOrder(), 16);
    // After parenting, both layers share order 0, so the gap of one comes from SetSortingOrder.
    // Code that parents a mask and wants the gap must set the order afterwards.
    mask->SetParent(ground);
    EXPECT_EQ(mask->_renderer->SortingOrder(), 0);
    EXPECT_EQ(mask->childRenderer->SortingOrder(), 0);
  }
}

// The floating tube at the waist: placed round it with its parts at their worn orders and its
// sorting group off; taken off, the group is on again and the slot free. Other props are refused.
TEST_F(CharacterTest, AFloatingTubeIsWornAtTheWaistAndTakenOffAgain) {
  CharacterBehaviour* kid = SpawnKid();
  auto* tube = Add<IOFloatingTube>("Tube", {3, -3.5f, -2});
  auto* group = tube->Owner().AddComponent<engine::SortingGroup>();
  tube->frontRenderer = world().CreateObject("Front", &tube->Owner())->AddComponent<engine::SpriteRenderer>();
  tube->backRenderer = world().CreateObject("Back", &tube->Owner())->AddComponent<engine::SpriteRenderer>();
  // The orders for wearing are fields of the tube, read back from the two renderers once the kid
  // has it on. They differ so that a swap of front and back would show.
  tube->frontSortingOrder = 24;
  tube->backSortingOrder = 2;
  tube->SetISystem(hub);
  EXPECT_EQ(tube->id, ID::FLOATINGTUBE);

  ASSERT_TRUE(kid->OnHandleInteractee(tube));
  WearableHandler& waist = kid->wearablesData.waistWearHandler;
  EXPECT_EQ(waist.current.Get(), tube);
  EXPECT_EQ(tube->Parent(), kid);
  EXPECT_FALSE(group->Enabled());
  EXPECT_EQ(tube->frontRenderer->SortingOrder(), 24);
  EXPECT_EQ(tube->backRenderer->SortingOrder(), 2);
  EXPECT_EQ(kid->wearablesData.ToJSON(kid)["waistWear"]["guid"], "none") << "a tube of no template saves none";

  // The slot's handler is not called here, yet its current item must become null: unparenting the
  // item is enough to free the slot.
  tube->SetParent(nullptr);
  EXPECT_EQ(waist.current.Get(), nullptr);
  EXPECT_TRUE(group->Enabled());

  auto* ball = Spawn<Core::Entities::IOSimple>("demo-ball", {3, -3.5f, -2});
  // The waist slot is empty again by now, so the refusal cannot come from its being taken. The id
  // matches too, which leaves the item's type as the ground for it.
  ball->id = ID::FLOATINGTUBE;
  EXPECT_FALSE(kid->OnHandleInteractee(ball)) << "a prop with the tube's id is no tube";
}

// The kid offers the tattoos of its face.
TEST_F(CharacterTest, TheKidOffersItsFaceTattoos) {
  CharacterBehaviour* kid = SpawnKid();
  Core::Entities::Character_2::FaceTattooHandler* tattoos = kid->FaceTattooHandler();
  ASSERT_NE(tattoos, nullptr);
  EXPECT_EQ(&tattoos->Owner(), kid->headTransform.Get()) << "they lie on its head";
  tattoos->AddNewTattoo(loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes"));
  EXPECT_EQ(tattoos->tattooRenderers.size(), 1u);
}

// The kid's arms, legs and upper body take a look option, and a restored kid keeps its record
// (what it shows then is the worn clothing's, drawn over the body).
TEST_F(CharacterTest, TheKidsLimbsAndBodyTakeALookAndKeepItsRecord) {
  CharacterBehaviour* kid = SpawnKid();
  SkinData& skin = kid->skinData;
  // The renderers are read once, up front, and checked for null inside the loop, where the trace
  // names the part that is not wired.
  const struct {
    const char* part;
    engine::SpriteRenderer* renderer;
  } parts[] = {{"right arm", skin.handHandler.RUHand.Get()}, {"left arm", skin.handHandler.LUHand.Get()},
               {"right leg", skin.legHandler.RightLeg.Get()}, {"left leg", skin.legHandler.LeftLeg.Get()},
               {"upper body", skin.upperBodyHandler.upperBody.Get()}};
  skin.handHandler.Apply("sprite-Stripes", "sprite-Stripes");
  skin.legHandler.Apply("sprite-Stripes", "sprite-Stripes");
  skin.upperBodyHandler.Apply("sprite-Stripes");
  engine::Sprite* stripes = loader->LoadAssetByGUID<engine::Sprite>("sprite-Stripes");
  for (const auto& p : parts) {
    SCOPED_TRACE(p.part);
    ASSERT_NE(p.renderer, nullptr) << "the kid's rig wires it";
    EXPECT_EQ(p.renderer->GetSprite(), stripes);
  }
  const nlohmann::json look = skin.ToJSON();
  CharacterBehaviour* again = RestoreKid({{"skin", look}});
  const nlohmann::json restored = again->skinData.ToJSON();
  for (const char* key : {"handHandler", "legHandler", "upperBodyHandler"}) {
    SCOPED_TRACE(key);
    // An empty or null entry on both sides would compare equal, so the saved option must be shown
    // to be there first. Both records are const, and nlohmann's const operator[] needs the key to
    // exist, so these names must stay in step with the keys SkinData writes.
    EXPECT_FALSE(look[key].empty());
    EXPECT_EQ(restored[key], look[key]);
  }
}

}  // namespace
}  // namespace character_test
