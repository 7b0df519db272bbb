/*
 * Making a screen and opening it are two steps: LoadScreen instantiates a template and remembers
 * the copy in loaded_, and SetScreen makes it current. The static calls go through the registry in
 * the service slot, so they do nothing or return none until Init has filled it. At most one
 * unopened screen is remembered, and the next LoadScreen or SetScreen gives it up.
 */
#include "game/progression/ScreenManager.h"

#include "engine/core/ServiceSlot.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/ui/Canvas.h"
#include "game/core/storage/AssetLoader.h"

void ScreenManager::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, screens); }

void ScreenManager::OnDestroy() {
  // Only the registry in use clears the slot, so the end of a second one leaves the first in
  // place.
  if (instance() == this) engine::ServiceSlot<ScreenManager>::Clear();
}

ScreenManager* ScreenManager::instance() { return engine::ServiceSlot<ScreenManager>::Get(); }

void ScreenManager::Init(engine::Canvas* canvas) {
  if (!instance()) engine::ServiceSlot<ScreenManager>::Set(this);
  canvas_ = canvas;
}

void ScreenManager::UIUpdate() {
  if (UIScreen* screen = currentScreen_.Get()) screen->UIUpdate();
}

UIScreen* ScreenManager::CurrentScreen() {
  ScreenManager* registry = instance();
  return registry ? registry->currentScreen_.Get() : nullptr;
}

bool ScreenManager::OnBack() {
  UIScreen* screen = CurrentScreen();
  return screen && screen->OnBack();
}

bool ScreenManager::CanLoadScreen(const std::string& name) {
  ScreenManager* registry = instance();
  AssetLoader* loader = AssetLoader::Instance();
  if (!registry || !loader) return false;
  // The first entry of that name decides; a later duplicate is not tried, even when the first has
  // no path. LoadScreen chooses in the same way.
  for (const ScreenTuple& entry : registry->screens)
    if (entry.name == name) return loader->GetPath(entry.guid, "guid").has_value();
  return false;
}

UIScreen* ScreenManager::LoadScreen(const std::string& name) {
  ScreenManager* registry = instance();
  engine::World* world = engine::World::Current();
  if (!registry || !world) return nullptr;
  for (const ScreenTuple& entry : registry->screens) {
    if (entry.name != name) continue;
    AssetLoader* loader = AssetLoader::Instance();
    engine::SceneObject* templ = loader ? loader->LoadAssetByGUID<engine::SceneObject>(entry.guid) : nullptr;
    if (!templ) {
      world->GetLog().Warning("Screen " + name + " has no template " + entry.guid);
      return nullptr;
    }
    engine::Canvas* canvas = registry->canvas_.Get();
    engine::SceneObject* copy = world->Instantiate(*templ, canvas ? &canvas->Owner() : nullptr);
    if (!copy) return nullptr;
    copy->SetSiblingIndex(0);
    UIScreen* screen = copy->GetComponent<UIScreen>();
    if (!screen) {
      world->GetLog().Warning("Screen " + name + " carries no screen component");
      // The copy is not yet remembered in loaded_, so DropLoaded would not find it later; it has
      // to be destroyed here.
      world->Destroy(copy);
      return nullptr;
    }
    // Only one screen a registry made but did not open is kept: the caller's next SetScreen either
    // opens it or drops it.
    registry->DropLoaded(nullptr);
    registry->loaded_ = screen;
    screen->Init();
    return screen;
  }
  return nullptr;
}

void ScreenManager::SetScreen(UIScreen* next) {
  ScreenManager* registry = instance();
  if (!registry) return;
  UIScreen* previous = registry->currentScreen_.Get();
  // Comes before the early return so that an unopened screen is dropped even when nothing changes:
  // with A open and B loaded, SetScreen(A) destroys B and leaves A alone.
  registry->DropLoaded(next);
  if (previous == next) return;
  // The old screen leaves before the new one enters, and currentScreen_ changes only after both
  // hooks, so CurrentScreen() asked from inside them still gives the old one. The old screen's
  // object is not destroyed here.
  if (previous) previous->OnExit(next);
  if (next) next->OnEnter(previous);
  registry->currentScreen_ = next;
}

void ScreenManager::DropLoaded(UIScreen* keep) {
  UIScreen* loaded = loaded_.Get();
  loaded_.Reset();
  if (loaded && loaded != keep && loaded != currentScreen_.Get()) GetWorld().Destroy(&loaded->Owner());
}

ENGINE_REGISTER_TYPE(ScreenManager, "ScreenManager");
