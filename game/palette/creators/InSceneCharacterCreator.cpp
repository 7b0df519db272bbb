/*
 * Lets the player dress a character standing in the scene and save it as a new one. A table maps
 * each category name to an action that finds the option behind a pressed button and applies it to
 * the character. Choosing a category lays out the panels, and the colour swatches and slider then
 * recolour the part of the chosen category. Saving runs as a routine: it waits, writes the
 * character under a new id, stands the copy on the spawn point, and records it last. References
 * are tested again after a wait or inside a stored action.
 */
#include "game/palette/creators/InSceneCharacterCreator.h"
#include <algorithm>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/RoutineScheduler.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/math/ColorHsv.h"
#include "engine/platform/Guid.h"
#include "engine/render/Material.h"
#include "engine/render/Shader.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Slider.h"
#include "game/characters/CharacterBehaviour.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/core/storage/StorageManager.h"
#include "game/palette/CharacterDatabase.h"
#include "game/palette/CharacterPalette.h"
#include "game/palette/ISystemTab.h"
#include "game/palette/creators/BeardAsset.h"
#include "game/palette/creators/BodyTextureAsset_2Legged.h"
#include "game/palette/creators/BodyWearAsset.h"
#include "game/palette/creators/CharacterAssetManagerBase.h"
#include "game/palette/creators/DrapeAsset.h"
#include "game/palette/creators/EarAsset.h"
#include "game/palette/creators/EyeAsset.h"
#include "game/palette/creators/EyeWearAsset.h"
#include "game/palette/creators/EyebrowsAsset.h"
#include "game/palette/creators/FaceAsset.h"
#include "game/palette/creators/FootWearAsset.h"
#include "game/palette/creators/HairAsset.h"
#include "game/palette/creators/HairColorAsset.h"
#include "game/palette/creators/HandsAsset.h"
#include "game/palette/creators/HeadPatternAsset_2Legged.h"
#include "game/palette/creators/HeadWearAsset.h"
#include "game/palette/creators/HornAsset.h"
#include "game/palette/creators/LegAsset.h"
#include "game/palette/creators/MaskAsset_2legged.h"
#include "game/palette/creators/MouthAsset.h"
#include "game/palette/creators/NeckWearAsset.h"
#include "game/palette/creators/NoseAsset.h"
#include "game/palette/creators/PantAsset.h"
#include "game/palette/creators/ShirtAsset.h"
#include "game/palette/creators/SkinColorAsset.h"
#include "game/palette/creators/TailAsset.h"
#include "game/palette/creators/TattooAsset.h"
#include "game/palette/creators/TwoLegLeftHandAsset.h"
#include "game/palette/creators/TwoLegLeftLegAsset.h"
#include "game/palette/creators/TwoLegRightHandAsset.h"
#include "game/palette/creators/TwoLegRightLegAsset.h"
#include "game/palette/creators/UpperBodyAsset.h"
#include "game/palette/creators/WingAsset.h"

namespace Character::Creator {

using Core::Entities::Character_2::CharacterBehaviour;
using Core::Systems::Palette::CharacterPalette;

ENGINE_REGISTER_TYPE(InSceneCharacterCreator, "InSceneCharacterCreator");

// Set in OnStart, so it points at the creator that started last.
engine::Ref<InSceneCharacterCreator> InSceneCharacterCreator::Instance;

namespace {

// The categories whose parts take the swatch colour.
bool ShowsColourPanel(const std::string& category) {
  // This list is kept apart from the swatch flag of the rows: hair and Skin open the panel without
  // that flag, and Tattoo has the flag but is not listed.
  static const char* const kNames[] = {"HeadPattern", "MaleHair", "FemaleHair", "Face",
                                       "Skin",        "BodyPattern", "Beard", "Eyebrows"};
  return std::any_of(std::begin(kNames), std::end(kNames), [&](const char* name) { return category == name; });
}

// The image of the option button's first child: the swatch that colours beards, eyebrows, patterns.
engine::Image* FirstChildImage(engine::SceneObject* button) {
  // A null or childless button gives null, which callers take as no swatch.
  if (!button || button->ChildCount() == 0) return nullptr;
  return button->Child(0)->GetComponent<engine::Image>();
}

}  // namespace

// The shader property ids are looked up once here and reused each time a swatch repaints the
// slider's gradient.
InSceneCharacterCreator::InSceneCharacterCreator()
    : leftColor(engine::Shader::PropertyToID("_LeftColor")), rightColor(engine::Shader::PropertyToID("_RightColor")) {}

void InSceneCharacterCreator::VisitFields(engine::FieldVisitor& v) {
  CharacterCreatorBase::VisitFields(v);
  ENGINE_FIELD(v, subCategory);
  ENGINE_FIELD(v, itemViewport);
  ENGINE_FIELD(v, colorPanel);
  ENGINE_FIELD(v, slider);
  ENGINE_FIELD(v, spawnPoint);
  ENGINE_FIELD(v, poof);
  ENGINE_FIELD(v, subCategoryExpandValue);
  ENGINE_FIELD(v, itemViewportShrinkXValue);
  ENGINE_FIELD(v, itemViewPortShrinkYValue);
  ENGINE_FIELD(v, toggleSubCategory);
  ENGINE_FIELD(v, sliderBackground);
  ENGINE_FIELD(v, subCategoryDefaultXValue);
  ENGINE_FIELD(v, itemViewportDefaultXValue);
  ENGINE_FIELD(v, ChangeItemColor);
}

// Wraps a typed apply function in an untyped row. The stored action looks up the option of type T
// behind the pressed button when it runs, so one table can hold categories with different asset
// classes.
template <class T, class Apply>
InSceneCharacterCreator::Row InSceneCharacterCreator::MakeRow(Apply apply, bool swatch, std::string animation) {
  // The action is stored and run later, so it holds a Ref that it tests instead of a bare this.
  engine::Ref<InSceneCharacterCreator> self = this;
  Row row;
  row.swatch = swatch;
  row.animation = std::move(animation);
  row.apply = [self, apply](Core::Entities::Character_2::CharacterBehaviour& dressed, engine::SceneObject* button,
                            const ButtonList& buttons, engine::Color colour) {
    auto* catalogue = self ? self->characterAssetManager.Get() : nullptr;
    // With no creator, no catalogue or no option of type T for the button, the press changes
    // nothing.
    if (T* option = catalogue ? catalogue->template GetWearableAsset<T>(button, buttons) : nullptr)
      apply(dressed, *option, colour);
  };
  return row;
}

// Maps a category name to its asset class and apply call. Several names may share one row kind:
// "Shirt", "MaleShirt" and "FemaleShirt" all use ShirtAsset and ApplyShirt. Rows made with true
// pass the swatch colour on to the character; the others ignore the colour argument.
InSceneCharacterCreator::Row InSceneCharacterCreator::StandardRow(const std::string& key, std::string animation) {
  using B = CharacterBehaviour;
  using C = engine::Color;
  std::string a = std::move(animation);
  if (key == "Shirt" || key == "MaleShirt" || key == "FemaleShirt")
    return MakeRow<ShirtAsset>([](B& c, const ShirtAsset& o, C) { c.ApplyShirt(o); }, false, a);
  if (key == "Pant" || key == "MalePant" || key == "FemalePant")
    return MakeRow<PantAsset>([](B& c, const PantAsset& o, C) { c.ApplyPant(o); }, false, a);
  if (key == "MaleHair" || key == "FemaleHair")
    return MakeRow<HairAsset>([](B& c, const HairAsset& o, C) { c.ApplyHair(o); }, false, a);
  if (key == "Eyewear") return MakeRow<EyeWearAsset>([](B& c, const EyeWearAsset& o, C) { c.ApplyEyeWear(o); }, false, a);
  if (key == "HeadWear") return MakeRow<HeadWearAsset>([](B& c, const HeadWearAsset& o, C) { c.ApplyHeadWear(o); }, false, a);
  if (key == "Shoes") return MakeRow<FootWearAsset>([](B& c, const FootWearAsset& o, C) { c.ApplyShoes(o); }, false, a);
  if (key == "NeckWear") return MakeRow<NeckWearAsset>([](B& c, const NeckWearAsset& o, C) { c.ApplyNeckWear(o); }, false, a);
  if (key == "Beard") return MakeRow<BeardAsset>([](B& c, const BeardAsset& o, C s) { c.ApplyBeard(o, s); }, true, a);
  if (key == "Tattoo") return MakeRow<TattooAsset>([](B& c, const TattooAsset& o, C s) { c.ApplyTattoo(o, s); }, true, a);
  if (key == "Mouth") return MakeRow<MouthAsset>([](B& c, const MouthAsset& o, C) { c.ApplyMouth(o); }, false, a);
  if (key == "Nose") return MakeRow<NoseAsset>([](B& c, const NoseAsset& o, C) { c.ApplyNose(o); }, false, a);
  if (key == "Eyes") return MakeRow<EyeAsset>([](B& c, const EyeAsset& o, C) { c.ApplyEyes(o); }, false, a);
  if (key == "Eyebrows")
    return MakeRow<EyebrowsAsset>([](B& c, const EyebrowsAsset& o, C s) { c.ApplyEyebrows(o, s); }, true, a);
  if (key == "Skin") return MakeRow<SkinColorAsset>([](B& c, const SkinColorAsset& o, C) { c.ApplySkinColor(o); }, false, a);
  if (key == "HairColor")
    return MakeRow<HairColorAsset>([](B& c, const HairColorAsset& o, C) { c.ApplyHairColor(o); }, false, a);
  if (key == "Tail") return MakeRow<TailAsset>([](B& c, const TailAsset& o, C) { c.ApplyTail(o); }, false, a);
  if (key == "BodyPattern")
    return MakeRow<BodyTextureAsset_2Legged>(
        [](B& c, const BodyTextureAsset_2Legged& o, C s) { c.ApplyBodyTextureWithColor(o, s); }, true, a);
  if (key == "MaskWear")
    return MakeRow<MaskAsset_2legged>([](B& c, const MaskAsset_2legged& o, C) { c.ApplyMaskWear(o); }, false, a);
  if (key == "HeadPattern")
    return MakeRow<HeadPatternAsset_2Legged>(
        [](B& c, const HeadPatternAsset_2Legged& o, C s) { c.ApplyHeadPattern(o, s); }, true, a);
  if (key == "Outfits") return MakeRow<BodyWearAsset>([](B& c, const BodyWearAsset& o, C) { c.ApplyBodyWear(o); }, false, a);
  if (key == "Drape") return MakeRow<DrapeAsset>([](B& c, const DrapeAsset& o, C) { c.ApplyDrape(o); }, false, a);
  if (key == "Wings") return MakeRow<WingAsset>([](B& c, const WingAsset& o, C) { c.ApplyWings(o); }, false, a);
  if (key == "Face") return MakeRow<FaceAsset>([](B& c, const FaceAsset& o, C s) { c.ApplyFacePart(o, s); }, true, a);
  if (key == "Hand") return MakeRow<HandsAsset>([](B& c, const HandsAsset& o, C) { c.ApplyHands(o); }, false, a);
  if (key == "Leg") return MakeRow<LegAsset>([](B& c, const LegAsset& o, C) { c.ApplyLegs(o); }, false, a);
  if (key == "UpperBody")
    return MakeRow<UpperBodyAsset>([](B& c, const UpperBodyAsset& o, C) { c.ApplyUpperBody(o); }, false, a);
  if (key == "Horn") return MakeRow<HornAsset>([](B& c, const HornAsset& o, C) { c.ApplyHorn(o); }, false, a);
  if (key == "Ear") return MakeRow<EarAsset>([](B& c, const EarAsset& o, C) { c.ApplyEar(o); }, false, a);
  if (key == "LeftHand")
    return MakeRow<TwoLegLeftHandAsset>([](B& c, const TwoLegLeftHandAsset& o, C) { c.ApplyLeftHands(o); }, false, a);
  if (key == "RightHand")
    return MakeRow<TwoLegRightHandAsset>([](B& c, const TwoLegRightHandAsset& o, C) { c.ApplyRightHands(o); }, false, a);
  if (key == "LeftLeg")
    return MakeRow<TwoLegLeftLegAsset>([](B& c, const TwoLegLeftLegAsset& o, C) { c.ApplyLeftLeg(o); }, false, a);
  if (key == "RightLeg")
    return MakeRow<TwoLegRightLegAsset>([](B& c, const TwoLegRightLegAsset& o, C) { c.ApplyRighttLeg(o); }, false, a);
  // An unknown name gives a row without an action, which MakeTable leaves out.
  return {};
}

// Keeps only rows that have an action, so every entry in the table can be called. If a name is
// listed twice, the later row replaces the earlier one.
InSceneCharacterCreator::Table InSceneCharacterCreator::MakeTable(const std::vector<std::pair<std::string, std::string>>& rows) {
  Table table;
  for (const auto& [key, animation] : rows)
    if (Row row = StandardRow(key, animation); row.apply) table[key] = std::move(row);
  return table;
}

// StandardRow knows more names than are listed here. Drape, Wings, Face or LeftHand, for example,
// stay unavailable until a derived creator lists them.
InSceneCharacterCreator::Table InSceneCharacterCreator::BuildTable() {
  return MakeTable({{"Shirt", ""},      {"Pant", ""},          {"Eyewear", ""},        {"HeadWear", ""},
                    {"Shoes", ""},      {"NeckWear", ""},      {"MaleHair", "Looking Hair"}, {"FemaleHair", "Looking Hair"},
                    {"Beard", "Looking Beard"}, {"Tattoo", "Looking Beard"}, {"Mouth", ""}, {"Nose", ""},
                    {"Eyes", ""},       {"Eyebrows", ""},      {"Skin", ""},           {"HairColor", ""},
                    {"Tail", ""},       {"BodyPattern", ""},   {"MaskWear", ""},       {"HeadPattern", ""},
                    {"Outfits", ""}});
}

// Returns plain rows, so a caller can extend them before passing them to MakeTable. Compared with
// the table above, FemaleHair, Tattoo, Skin and HairColor are left out, and Face, Hand, Leg,
// UpperBody, Horn and Ear are added.
std::vector<std::pair<std::string, std::string>> InSceneCharacterCreator::MonsterRows() {
  return {{"Shirt", ""},     {"Pant", ""},        {"Eyewear", ""},     {"HeadWear", ""},   {"Shoes", ""},
          {"NeckWear", ""},  {"MaleHair", "Looking Hair"}, {"Beard", "Looking Beard"}, {"Mouth", ""},
          {"Nose", ""},      {"Eyes", ""},        {"Eyebrows", ""},    {"Face", ""},       {"Hand", ""},
          {"Leg", ""},       {"UpperBody", ""},   {"Horn", ""},        {"Ear", ""},        {"Tail", ""},
          {"BodyPattern", ""}, {"MaskWear", ""},  {"HeadPattern", ""}, {"Outfits", ""}};
}

const InSceneCharacterCreator::Table& InSceneCharacterCreator::Categories() {
  // Built on first use, not in the constructor, because BuildTable is virtual and a derived
  // override would not be reached during base construction.
  if (table_.empty()) table_ = BuildTable();
  return table_;
}

bool InSceneCharacterCreator::CanApply(const std::string& category) { return Categories().count(category) > 0; }

void InSceneCharacterCreator::OnStart() {
  CharacterCreatorBase::OnStart();
  Instance = this;
  // A creator without a first category is fine: the null button is ignored.
  OnCategorySelected(firstCategory.Get());
  if (engine::Slider* saturation = slider.Get()) saturation->onValueChanged.Add(this, [this](float value) { OnColorSliderChange(value); });
  if (engine::RectTransform* panel = colorPanel.Get())
    for (engine::Button* swatch : panel->Owner().GetComponentsInChildren<engine::Button>(true)) {
      // Each listener keeps its own reference to its swatch, so the press reports the button it
      // was added to.
      engine::Ref<engine::SceneObject> pressed = &swatch->Owner();
      engine::Ref<InSceneCharacterCreator> self = this;
      swatch->onClick.Add([self, pressed] {
        if (self && pressed) self->OnColorButtonPressed(pressed.Get());
      });
    }
  if (auto* catalogue = characterAssetManager.Get()) catalogue->SetCharacter(character.Get());
}

// Refreshes the mouth and eyebrows each late frame, for as long as there is a character.
void InSceneCharacterCreator::OnLateFrame() {
  CharacterBehaviour* dressed = character.Get();
  if (!dressed) return;
  dressed->skinData.mouthHandler.UpdateMouth();
  dressed->skinData.eyebrowHandler.UpdateEyebrows();
}

// Routes messages by name to the handlers, which accept a null object themselves. The result tells
// the sender whether the name was known here.
bool InSceneCharacterCreator::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "OnCategorySelected") {
    OnCategorySelected(engine::AsSceneObject(arg.object));
  } else if (name == "GreenButtonClicked") {
    GreenButtonClicked();
  } else if (name == "ToggleSubCategory") {
    // Any integer but zero counts as true.
    ToggleSubCategory(arg.integer != 0);
  } else if (name == "Reset") {
    Reset();
  } else if (name == "OnColorButtonPressed") {
    OnColorButtonPressed(engine::AsSceneObject(arg.object));
  } else {
    return false;
  }
  return true;
}

void InSceneCharacterCreator::OnCategorySelected(engine::SceneObject* categoryButton) {
  if (!categoryButton) return;
  // The button's object name is the category key, so renaming a tab in the scene cuts it off from
  // its row.
  if (CanApply(categoryButton->Name())) {
    CharacterCreatorBase::OnCategorySelected(categoryButton);
  } else {
    // An option this creator cannot apply is never offered: the tab is marked, the row stays empty.
    GetWorld().GetLog().Infof("In-scene creator: {} is not a category of this creator; no options shown",
                              categoryButton->Name());
    ToggleSelectedItemUI(categoryButton);
    RemoveChildren(itemContent.Get());
    // The removed options may include the selected one, so the selection is dropped with them.
    lastSelectedItem.Reset();
  }
  // Runs for refused categories too, so the panel follows the tab that is marked.
  ToggleColorPanel(categoryButton->Name());
}

// Returns the option buttons of a category together with the action for a press on one of them.
std::pair<ButtonListRef, ApplyAction> InSceneCharacterCreator::GetSelectedItemsList(const std::string& category) {
  auto* catalogue = characterAssetManager.Get();
  auto row = Categories().find(category);
  // The list is empty but not null here, so a caller can walk it; the action is null and must be
  // tested before a call.
  if (!catalogue || row == Categories().end()) return {std::make_shared<ButtonList>(), nullptr};
  ButtonListRef buttons = catalogue->GetWearableCategorySceneObjects(category);
  // A row without an animation leaves the previous one in place: Beard followed by Nose keeps
  // "Looking Beard".
  if (!row->second.animation.empty()) wearAnimation = row->second.animation;
  // The row is copied so that the action does not depend on a reference into the table.
  const Row apply = row->second;
  // Held weakly, so the action does not keep the buttons' list alive; once the list is released, a
  // press does nothing.
  std::weak_ptr<ButtonList> list = buttons;
  engine::Ref<InSceneCharacterCreator> self = this;
  return {buttons, [self, apply, list](engine::SceneObject* button) {
            ButtonListRef held = list.lock();
            CharacterBehaviour* dressed = self ? self->character.Get() : nullptr;
            if (!held || !dressed) return;
            // White is passed on when the row takes no swatch or the button's first child has no
            // image.
            engine::Color colour = engine::Color::White();
            if (apply.swatch)
              if (engine::Image* swatch = FirstChildImage(button)) {
                colour = swatch->color;
                self->OnSwatchOption(swatch);
              }
            apply.apply(*dressed, button, *held, colour);
          }};
}

// Shows or hides the colour panel and slides the item viewport's lower edge to suit. With an
// offset of (40, 0) and a shrink value of 120, a colour category tweens it to (40, 120), and a
// plain one brings y back to 0.
void InSceneCharacterCreator::ToggleColorPanel(const std::string& category) {
  const bool shown = ShowsColourPanel(category);
  if (engine::RectTransform* panel = colorPanel.Get()) panel->Owner().SetActive(shown);
  engine::RectTransform* viewport = itemViewport.Get();
  if (!viewport) return;
  // The start is captured once, and its x is also the end value, so this tween moves only y.
  const engine::Vec2 from = viewport->OffsetMin();
  const float y = shown ? itemViewPortShrinkYValue : 0;
  // The tween runs on after this call, so its setter tests a Ref before touching the viewport.
  engine::Ref<engine::RectTransform> target = viewport;
  GetWorld()
      .System<engine::Tweens>()
      .To([from] { return from; }, [target](engine::Vec2 at) { if (target) target->SetOffsetMin(at); },
          engine::Vec2{from.x, y}, kTweenSeconds)
      .SetTarget(viewport);
}

// Slides the left edges of the viewport and colour panel together. Both take the x that starts
// from the viewport's offset, or from 0 when there is no viewport.
void InSceneCharacterCreator::TweenOffsetX(float to) {
  engine::RectTransform* viewport = itemViewport.Get();
  engine::RectTransform* panel = colorPanel.Get();
  const float from = viewport ? viewport->OffsetMin().x : 0;
  engine::Ref<engine::RectTransform> view = viewport, colours = panel;
  auto tween = GetWorld().System<engine::Tweens>().To(
      [from] { return from; },
      [view, colours](float x) {
        // The current y is read at each step, so a vertical change made meanwhile is kept.
        if (view) view->SetOffsetMin({x, view->OffsetMin().y});
        if (colours) colours->SetOffsetMin({x, colours->OffsetMin().y});
      },
      to, kTweenSeconds);
  tween.SetTarget(this);
}

// The argument does not mean open or closed: true flips the present state, false forces it closed.
// From closed, a first true slides the panel to subCategoryExpandValue and the viewport to
// itemViewportShrinkXValue; a second true returns them to subCategoryDefaultXValue and 0.
void InSceneCharacterCreator::ToggleSubCategory(bool shouldToggle) {
  engine::RectTransform* panel = subCategory.Get();
  auto& tweens = GetWorld().System<engine::Tweens>();
  if (shouldToggle) {
    // Read before the flip, since both targets below depend on the old state.
    const bool wasOpen = toggleSubCategory;
    toggleSubCategory = !toggleSubCategory;
    if (panel)
      tweens.MoveAnchored(*panel, {wasOpen ? subCategoryDefaultXValue : subCategoryExpandValue, panel->anchoredPosition.y},
                          kTweenSeconds);
    TweenOffsetX(wasOpen ? 0 : itemViewportShrinkXValue);
    return;
  }
  toggleSubCategory = false;
  if (panel) tweens.MoveAnchored(*panel, {subCategoryDefaultXValue, panel->anchoredPosition.y}, kTweenSeconds);
  // On a forced close the viewport and colour panel jump to x 0 at once, while the sub-category
  // panel still slides.
  for (engine::RectTransform* rect : {itemViewport.Get(), colorPanel.Get()})
    if (rect) rect->SetOffsetMin({0, rect->OffsetMin().y});
}

void InSceneCharacterCreator::Reset() {
  if (!character) return;
  // The reference is passed by value, so the routine keeps its own copy across the wait.
  StartRoutine(MakeStatic(character));
}

engine::Routine InSceneCharacterCreator::MakeStatic(engine::Ref<CharacterBehaviour> dressed) {
  co_await engine::WaitSeconds(0.2);
  // Tested after the wait, because the character may be gone 0.2 seconds later.
  if (dressed) dressed->SetIsStatic(true);
}

// Makes the pressed swatch the current colour and sets up the slider for it. Null, or an object
// without an image, clears the current swatch, after which slider moves have no effect.
void InSceneCharacterCreator::OnColorButtonPressed(engine::SceneObject* swatch) {
  currentColorObject.Reset(swatch ? swatch->GetComponent<engine::Image>() : nullptr);
  engine::Slider* saturation = slider.Get();
  if (engine::Image* image = currentColorObject.Get()) {
    const engine::Hsv hsv = engine::ToHsv(image->color);
    if (engine::Image* gradient = sliderBackground.Get())
      if (engine::Material* material = gradient->material.Get()) {
        // The gradient runs from no saturation to full at the swatch's own hue and value: for pure
        // red, the left end is white and the right end red.
        material->SetColor(leftColor, engine::FromHsv(hsv.h, 0, hsv.v));
        material->SetColor(rightColor, engine::FromHsv(hsv.h, 1, hsv.v));
      }
    if (saturation) saturation->SetValue(hsv.s);
  }
  // Called directly so that the colour reaches the character on the press itself, even if the
  // slider already stood at this value.
  if (saturation) OnColorSliderChange(saturation->Value());
}

// Recolours the current swatch and the chosen part with a new saturation, keeping hue and value.
// Pure red at 0.5 becomes (1, 0.5, 0.5).
void InSceneCharacterCreator::OnColorSliderChange(float saturation) {
  engine::Image* swatch = currentColorObject.Get();
  if (!swatch) return;
  const engine::Hsv hsv = engine::ToHsv(swatch->color);
  const engine::Color colour = engine::FromHsv(hsv.h, saturation, hsv.v);
  // Written back to the swatch, which is therefore the starting colour for the next slider move.
  swatch->color = colour;
  if (ChangeItemColor)
    if (engine::Image* item = itemtoChangeColor.Get()) item->color = colour;
  CharacterBehaviour* dressed = character.Get();
  engine::SceneObject* shown = lastSelectedCategoryObject.Get();
  // Without a character or a chosen category, only the interface colours above have changed.
  if (!dressed || !shown) return;
  const std::string& category = shown->Name();
  // The chosen tab's name decides which part is tinted; a name without a branch leaves the
  // character as it is.
  if (category == "HeadPattern") dressed->ApplyHeadPatternColor(colour);
  else if (category == "MaleHair" || category == "FemaleHair") dressed->ApplyHairColor(colour);
  else if (category == "Face") dressed->ApplyFaceColor(colour);
  else if (category == "BodyPattern") dressed->ApplyBodyTextureColor(colour);
  else if (category == "Beard") dressed->ApplyBeardColor(colour);
  else if (category == "Eyebrows") dressed->ApplyEyebrowColor(colour);
}

// Finds the last saved character by searching under the spawn point, where SaveData parents it.
// Once it is moved out from under that object, or if no spawn point is set, the place counts as
// free.
CharacterBehaviour* InSceneCharacterCreator::CharacterOnSpawnPoint() const {
  engine::SceneObject* spawn = spawnPoint.Get();
  return spawn ? spawn->GetComponentInChildren<CharacterBehaviour>() : nullptr;
}

void InSceneCharacterCreator::GreenButtonClicked() { InSceneSave(); }

void InSceneCharacterCreator::InSceneSave() {
  // This sees a new character only after SaveData has placed it; the time before that is covered
  // by the routine check below.
  if (CharacterOnSpawnPoint()) {
    GetWorld().GetLog().Info("In-scene creator: the last new character still stands on the spawn point");
    return;
  }
  // A second press while a save runs would stand two new characters on the spawn point.
  if (GetWorld().Routines().IsRunning(saving)) return;
  if (CharacterBehaviour* dressed = character.Get())
    if (engine::Animator* animator = dressed->animator.Get()) animator->Play("Save Mode Animation");
  // The handle is kept because the running check above tests it on the next press.
  saving = StartRoutine(SaveData());
}

// Saves the dressed character as a new one. The order matters: the file must exist before the play
// list, the scene tab or the palette's custom list refers to the character.
engine::Routine InSceneCharacterCreator::SaveData() {
  if (!character) co_return;
  if (engine::ParticleSystem* effect = poof.Get()) effect->Play(false);
  co_await engine::WaitSeconds(kSaveDelay);
  // Fetched after the delay, since the character or palette may have gone meanwhile, and changes
  // made during the delay are saved too.
  CharacterBehaviour* dressed = character.Get();
  CharacterPalette* palette = CharacterPalette::Current();
  if (!dressed || !palette || !palette->database) {
    GetWorld().GetLog().Warning("In-scene creator: no stand character or no palette; nothing saved");
    co_return;
  }
  // The same string serves as the character's id and as the name under which its file is checked.
  const std::string slotId = SaveFolder + engine::NewGuid(GetWorld().Rand());
  const nlohmann::json node = dressed->GetCustomizableNode();
  // The custom file is written here, before the scene tab or the island's list names the character.
  CharacterBehaviour* made = palette->database->GetEmptyCustomCharacter(slotId, &Owner(), creatorType, node);
  if (!made || !StorageManager::IsFileExist(slotId)) {
    // Nothing may name a character whose file is missing: it is dropped before anything records it.
    GetWorld().GetLog().Warning("In-scene creator: the new character " + slotId + " could not be saved");
    if (made) {
      // Taken out of the cache before it is destroyed, so that the database is not left holding a
      // dead object.
      palette->database->RemoveCharacterFromCache(slotId);
      GetWorld().Destroy(&made->Owner());
    }
    co_return;
  }
  Core::Systems::GameSystemHandler* play = palette->CurrentGameSystem;
  if (play) play->paletteObjects.emplace_back(made);
  // With no spawn point, the character stays where it was created but is still recorded.
  if (engine::SceneObject* spawn = spawnPoint.Get()) {
    // Detached first, then parented to the spawn point; scale and position are set afterwards, so
    // they do not depend on the old parent.
    made->SetParent(nullptr);
    made->transform().SetParent(&spawn->transform(), true);
    made->transform().SetLocalScale({1, 1, 1});
    const engine::Vec3 at = spawn->transform().Position();
    // A world position 1.5 above the spawn point and 1 less in z: a spawn at (2, 0, 5) puts the
    // character at (2, 1.5, 4).
    made->transform().SetPosition({at.x, at.y + 1.5f, at.z - 1});
  }
  made->skinData.Init(made);
  made->skinData.OnInstantiatedByCreator();
  if (play)
    if (Core::Systems::Palette::ISystemTab* tab = play->Tab().get()) {
      Core::Systems::Palette::ISystemTab::AddObjectTo(made, tab);
      // Comes after the placement and skin setup above, so the tab saves the finished character.
      tab->SaveObjectData(made);
    }
  // The last step, reached only when the file was found.
  palette->database->AddCustomCharacterGuid(slotId);
  GetWorld().GetLog().Info("In-scene creator: saved " + slotId);
}

}  // namespace Character::Creator
