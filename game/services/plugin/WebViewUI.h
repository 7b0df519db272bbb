#pragma once

#include "engine/core/Component.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {
class Button;
class Canvas;
class SceneObject;
}  // namespace engine

namespace QuilletPlugin::WebView {

// The engine-side frame of the in-app browser: a full-screen panel under the scene's "Canvas", with a
// close strip along its top edge. A close request is taken as a flag and raised as webViewClosed
// in the next frame, on the main thread.
class WebViewUI : public engine::Component {
 public:
  // Content fields (keys as named):
  int stripHeight = 50;  // kept, not read; the strip is 50 units high

  // Run-time state:
  engine::Ref<engine::Canvas> canvas;         // the canvas of the scene object "Canvas"
  engine::Ref<engine::SceneObject> webPanel;  // the full-screen panel, inactive until opened
  engine::Ref<engine::SceneObject> buttonStrip;
  engine::Ref<engine::Button> closeButton;
  bool webViewClose = false;                  // a close was asked for
  engine::Event<bool> webViewClosed;          // raised with true once the panel closed

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  void OnFrame() override;

  void OpenWebView();
  void CloseWebView() { webViewClose = true; }
  void CreatePanel();
  void CreateButtonStrip();
  void CreateCloseButton();
};

}  // namespace QuilletPlugin::WebView
