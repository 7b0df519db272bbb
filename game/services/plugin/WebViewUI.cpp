/*
 * Builds the browser's frame from plain scene objects and turns a close request into an event. The
 * parts nest, panel, strip, then button, and must be created in that order: the strip and button
 * builders return without making anything when their parent is missing. Opening shows the panel at
 * once, while CloseWebView sets a flag that OnFrame acts on.
 */
#include "game/services/plugin/WebViewUI.h"

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"

namespace QuilletPlugin::WebView {

void WebViewUI::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, stripHeight); }

void WebViewUI::OnCreate() { CreatePanel(); }

void WebViewUI::CreatePanel() {
  engine::World& world = GetWorld();
  engine::SceneObject* canvasObject = world.FindByName("Canvas");
  canvas = canvasObject ? canvasObject->GetComponent<engine::Canvas>() : nullptr;
  if (!canvasObject) world.GetLog().Warning("In-app browser frame: no \"Canvas\" in the scene; the panel stands alone");
  engine::SceneObject* panel = world.CreateObject("WebPanel", canvasObject);
  auto* rect = panel->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 0};
  rect->anchorMax = {1, 1};
  rect->anchoredPosition = {0, 0};
  rect->sizeDelta = {static_cast<float>(world.Device().screenWidth), static_cast<float>(world.Device().screenHeight)};
  rect->Stretch();
  panel->AddComponent<engine::Image>()->color = engine::Color(0, 243 / 255.f, 1, 1);
  panel->SetActive(false);
  webPanel = panel;
}

void WebViewUI::CreateButtonStrip() {
  if (!webPanel) return;
  engine::SceneObject* strip = GetWorld().CreateObject("ButtonStrip", webPanel.Get());
  auto* rect = strip->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {1, 1};
  rect->pivot = {0.5f, 1};
  rect->anchoredPosition = {0, 0};
  // Both anchors lie on the panel's top edge, so the offsets alone give the height: from -50 to 0
  // is 50 units, hanging down from the edge.
  rect->SetOffsetMin({0, -50});
  rect->SetOffsetMax({0, 0});
  strip->AddComponent<engine::Image>()->color = engine::Color(0, 0, 0, 1);
  buttonStrip = strip;
}

void WebViewUI::CreateCloseButton() {
  if (!buttonStrip) return;
  engine::SceneObject* close = GetWorld().CreateObject("CloseButton", buttonStrip.Get());
  auto* rect = close->AddComponent<engine::RectTransform>();
  rect->anchorMin = {0, 1};
  rect->anchorMax = {0, 1};
  rect->pivot = {0, 1};
  rect->anchoredPosition = {0, 0};
  close->AddComponent<engine::Image>();
  closeButton = close->AddComponent<engine::Button>();
  engine::Ref<WebViewUI> self(this);
  // The button is an object of its own, so the handler tests its Ref instead of relying on this
  // component still being there.
  closeButton->onClick.Add([self] {
    if (self) self->CloseWebView();
  });
}

void WebViewUI::OpenWebView() {
  if (webPanel) webPanel->SetActive(true);
}

void WebViewUI::OnFrame() {
  if (!webViewClose) return;
  // The panel is hidden and the flag cleared before the event goes out, so a handler that reopens
  // the panel or asks for another close is not undone. Several requests before one frame raise one
  // event.
  if (webPanel) webPanel->SetActive(false);
  webViewClose = false;
  webViewClosed.Invoke(true);
}

}  // namespace QuilletPlugin::WebView

ENGINE_REGISTER_TYPE(QuilletPlugin::WebView::WebViewUI, "WebViewUI");
