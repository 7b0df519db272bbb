#pragma once

#include <string>
#include <vector>

#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Component.h"
#include "game/progression/UIScreen.h"

namespace engine {
class Canvas;
}

// One registry entry: the name callers use and the asset GUID of the screen's template.
struct ScreenTuple {
  std::string name;
  std::string guid;

  void VisitFields(engine::FieldVisitor& v) {
    ENGINE_FIELD(v, name);
    ENGINE_FIELD(v, guid);
  }
};

// The UI screen registry: makes screens from their templates under the app's canvas and keeps
// exactly one current. The first registry initialised is the one in use. It sits on an object kept
// with the shell, so it outlives scenes.
class ScreenManager : public engine::Component {
 public:
  // Content fields (keys as named):
  std::vector<ScreenTuple> screens;  // name -> screen template GUID; the first entry of a name counts

  void VisitFields(engine::FieldVisitor& v) override;
  void OnDestroy() override;

  // The registry in use, or none.
  static ScreenManager* instance();
  // Becomes the instance when there is none; keeps the canvas screens are created under.
  void Init(engine::Canvas* canvas);
  // Runs the current screen's per-frame update.
  void UIUpdate();

  // The open screen of the registry in use, or none.
  static UIScreen* CurrentScreen();
  // False without an open screen, else the screen's own answer.
  static bool OnBack();
  // A new screen from the first entry named `name`, made as the canvas's first child and initialised;
  // none when no entry (or no template) fits. It does not become current.
  static UIScreen* LoadScreen(const std::string& name);
  // Whether the screen's template can be found now (its bundle's catalogue has loaded).
  static bool CanLoadScreen(const std::string& name);
  // Exits the current screen and enters next (none closes); nothing when next is already current. A
  // screen LoadScreen made that does not become current here is destroyed (the caller took it as
  // another class), so no screen object is left behind under the canvas.
  static void SetScreen(UIScreen* next);

 private:
  void DropLoaded(UIScreen* keep);

  engine::Ref<engine::Canvas> canvas_;
  engine::Ref<UIScreen> currentScreen_;
  engine::Ref<UIScreen> loaded_;
};
