/*
 * Fills a window with animation buttons and carries a click back to the character that opened it.
 * AnimationSelector owns the lists, the templates and the current callback, while
 * AnimationSelectorUI builds the buttons and places itself beside the character.
 * AnimationSelector::Init must have found a window before ShowSelectorWindow can show one. A click
 * passes through OnAnimationSelected to a relay and on to Choose, which looks up the callback at
 * that moment, so buttons built earlier still reach the latest character.
 */
#include "game/palette/AnimationSelector.h"

#include <algorithm>

#include "engine/animation/ParticleSystem.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/render/Camera.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "game/core/interaction/InteractiveSystem.h"
#include "game/palette/CharacterPalette.h"
#include "game/progression/ScreenManager.h"
#include "game/services/analytics/AnalyticsManager.h"

namespace Core::Systems::Palette {

ENGINE_REGISTER_TYPE(AnimationSelectorUI, "AnimationSelectorUI");
ENGINE_REGISTER_TYPE(AnimationSelector, "AnimationSelector");

namespace {

// Shared by all windows and not owning: a later start overwrites it.
AnimationSelectorUI* g_instance = nullptr;

}  // namespace

void AnimationInfo::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, clip);
  ENGINE_FIELD(v, thumbnail);
}

// --- The window -----------------------------------------------------------------------------------

AnimationSelectorUI* AnimationSelectorUI::Instance() { return g_instance; }

void AnimationSelectorUI::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, content);
  ENGINE_FIELD(v, forPet);
}

void AnimationSelectorUI::OnStart() { g_instance = this; }

void AnimationSelectorUI::OnDestroy() {
  // A window that has already been superseded must not clear the pointer to its successor.
  if (g_instance == this) g_instance = nullptr;
}

bool AnimationSelectorUI::IsVisible() const { return Owner().ActiveSelf(); }

void AnimationSelectorUI::EnableCanvas(bool enable) { Owner().SetActive(enable); }

void AnimationSelectorUI::Init(std::vector<AnimationInfo>& list, engine::SceneObject* buttonTemplate,
                               AnimationCallback onChosen, bool enable) {
  EnableCanvas(enable);
  engine::SceneObject* parent = content.Get() ? content.Get() : &Owner();
  // Old buttons are removed before the new ones are made, so repeated openings do not pile them
  // up.
  for (const auto& child : parent->Children()) GetWorld().Destroy(child.get());
  for (AnimationInfo& info : list) {
    engine::SceneObject* button = buttonTemplate ? GetWorld().Instantiate(*buttonTemplate, parent) : nullptr;
    // Without a button the entry is skipped but stays in the list, so the data survives a missing
    // template.
    if (!button) continue;
    button->SetActive(true);
    button->SetName(info.clip.empty() ? std::string("Animation") : ReplaceDotIfAny(info.clip));
    std::vector<engine::Image*> images;
    button->GetComponentsInChildren(images, true);
    // The thumbnail goes to the second image found, inactive ones included; a template with fewer
    // than two images keeps its look.
    if (images.size() >= 2) images[1]->sprite = info.thumbnail;
    info.uiButton = button;
    if (auto* click = button->GetComponent<engine::Button>()) {
      // The handler keeps its own copy of the entry, because the list may be a local of ShowDialog
      // that is gone by the time of the click.
      AnimationInfo chosen = info;
      click->onClick.Add([chosen, onChosen] { OnAnimationSelected(chosen, onChosen); });
    }
  }
  // Copied after the loop so that the kept entries carry their new buttons.
  selectedAnimationList = list;
}

void AnimationSelectorUI::ShowDialog(bool showToRight, engine::Transform& parent, engine::Camera*) {
  // Read before Init changes the active state; its opposite is passed on below, which makes a
  // second call close the window.
  const bool wasOpen = IsVisible();
  shownToRight = showToRight;
  // A pivot outside 0 to 1 leaves a gap of a quarter of the width beside the character: at width
  // 400, -0.25 puts the left edge 100 to the right, and 1.25 puts the right edge 100 to the left.
  if (auto* rect = Owner().GetComponent<engine::RectTransform>()) rect->pivot = {showToRight ? -0.25f : 1.25f, 0};
  // Detached first, so that the scale of 1 set below is not multiplied by a former parent's scale.
  Owner().SetParent(nullptr);
  transform().SetPosition(parent.Position());
  transform().SetLocalScale({1, 1, 1});
  CharacterPalette* palette = CharacterPalette::Current();
  AnimationSelector* picker = palette ? (forPet ? palette->petAnimationSelector.Get() : palette->animationSelector.Get())
                                      : nullptr;
  engine::SceneObject* buttons = picker ? picker->buttonTemplate.Get() : nullptr;
  // The relay holds a reference and resolves it on each click, so a click after the picker is gone
  // does nothing.
  AnimationCallback relay = [picker = engine::Ref<AnimationSelector>(picker)](const std::string& name) {
    if (AnimationSelector* owner = picker.Get()) owner->Choose(name);
  };
  // A copy, so the button references written by Init do not end up in the picker's own entries.
  std::vector<AnimationInfo> list = picker ? picker->danceAnimations : selectedAnimationList;
  Init(list, buttons, relay, !wasOpen);
}

std::string AnimationSelectorUI::ReplaceDotIfAny(std::string text) {
  std::replace(text.begin(), text.end(), '.', '_');
  return text;
}

void AnimationSelectorUI::OnAnimationSelected(const AnimationInfo& info, const AnimationCallback& onChosen) {
  // An entry without a clip keeps its button, but clicking it neither calls back nor sends the
  // event.
  if (info.clip.empty()) return;
  // The callback and the event receive the same converted name, for example "dance.one" as
  // "dance_one".
  const std::string name = ReplaceDotIfAny(info.clip);
  if (onChosen) onChosen(name);
  ScreenManager::SetScreen(nullptr);
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Animation_selected").Add("animation_name", name).Send();
}

// --- The picker -----------------------------------------------------------------------------------

void AnimationSelector::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, danceAnimations);
  ENGINE_FIELD(v, exerciseAnimations);
  ENGINE_FIELD(v, expressionAnimations);
  ENGINE_FIELD(v, fightAnimations);
  ENGINE_FIELD(v, musicalAnimations);
  ENGINE_FIELD(v, superHeroAnimations);
  ENGINE_FIELD(v, photograpyPoseAnimations);
  ENGINE_FIELD(v, staticPoseAnimations);
  ENGINE_FIELD(v, animationSelectorUI);
  ENGINE_FIELD(v, buttonTemplate);
  ENGINE_FIELD(v, poofEffect);
  ENGINE_FIELD(v, selector);
}

AnimationCallback AnimationSelector::Relay() {
  return [self = engine::Ref<AnimationSelector>(this)](const std::string& name) {
    if (AnimationSelector* picker = self.Get()) picker->Choose(name);
  };
}

void AnimationSelector::Init(engine::Transform* parent) {
  if (engine::SceneObject* templ = animationSelectorUI.Get()) {
    // A window made from the template replaces the placed one in selector; if the instantiation
    // yields nothing, the placed one stays in use.
    if (engine::SceneObject* made = GetWorld().Instantiate(*templ, parent ? &parent->Owner() : nullptr))
      selector = made->GetComponent<AnimationSelectorUI>();
  }
  AnimationSelectorUI* window = selector.Get();
  if (!window) return;
  if (parent) window->Owner().SetParent(&parent->Owner(), false);
  window->transform().SetLocalPosition({0, 0, 0});
  // Passes the picker's own list by reference, so these entries do receive their button
  // references, unlike those copied in ShowDialog.
  window->Init(danceAnimations, buttonTemplate.Get(), Relay(), false);
}

bool AnimationSelector::IsVisible() const {
  const AnimationSelectorUI* window = selector.Get();
  return window && window->IsVisible();
}

void AnimationSelector::HideUI() {
  if (IsVisible()) selector->EnableCanvas(false);
}

void AnimationSelector::ShowSelectorWindow(engine::Transform& character, engine::Camera* camera,
                                           Core::Systems::InteractiveSystem* owner, AnimationCallback onChosen) {
  // Stored before the window is touched and also on the call that closes it, so the last caller's
  // callback is the one in force.
  callback = std::move(onChosen);
  hub = owner;
  AnimationSelectorUI* window = selector.Get();
  if (!window) return;
  // A character at x 2 with the camera at x 5 gets the window on its right; equal positions or no
  // camera give the left.
  const bool showToRight = camera && character.Position().x < camera->transform().Position().x;
  window->ShowDialog(showToRight, character, camera);
  // Visibility is asked after the toggle, so the log tells the resulting state.
  GetWorld().GetLog().Infof("Animation picker {} {} of {}", window->IsVisible() ? "opened" : "closed",
                            showToRight ? "right" : "left", character.Owner().Name());
}

void AnimationSelector::Choose(const std::string& animationName) {
  // A choice made before any character has opened the window finds no callback and is dropped.
  if (callback) callback(animationName);
}

}  // namespace Core::Systems::Palette
