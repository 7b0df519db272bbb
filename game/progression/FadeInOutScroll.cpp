/*
 * Runs a carousel whose pages change on a swipe. The pointer handlers track the last movement,
 * OnPointerUp turns its direction into a page step, and ChangePage starts the PageChange routine,
 * which swaps the content at once and then fades it in. currentIndex selects the page data,
 * background colour and marker slot alike, so the three lists must be in the same order. changing_
 * keeps a second change from starting while one runs.
 */
#include "game/progression/FadeInOutScroll.h"

#include <algorithm>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/PointerEvent.h"
#include "engine/render/Sprite.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/progression/LocalizedText.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"

namespace {

// Takes a pointer to a config member, so the config is read only once the plugin is known to
// exist.
void OpenBehindGate(std::string QuilletPlugin::QuilletPluginConfig::*page) {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (plugin && plugin->UI()) plugin->UI()->OpenLinkAfterGate(plugin->Config().*page);
}

constexpr engine::Color kClearWhite{1, 1, 1, 0};

}  // namespace

void FadeInOutScroll::DisplayData::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, displayImage);
  ENGINE_FIELD(v, displayText);
  ENGINE_FIELD(v, textLocalizationKey);
}

void FadeInOutScroll::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, scrollBg);
  ENGINE_FIELD(v, displayImage);
  ENGINE_FIELD(v, displayText);
  ENGINE_FIELD(v, selectedPage);
  ENGINE_FIELD(v, lerpSpeed);
  ENGINE_FIELD(v, unselectedPageTransforms);
  ENGINE_FIELD(v, displayData);
  ENGINE_FIELD(v, bgColors);
}

// Returns null outside the list, which lets callers keep the old content when there are more
// colours than pages.
const FadeInOutScroll::DisplayData* FadeInOutScroll::Page(int index) const {
  return index >= 0 && index < static_cast<int>(displayData.size()) ? &displayData[index] : nullptr;
}

void FadeInOutScroll::OnStart() {
  panelLength = static_cast<int>(bgColors.size());
  currentIndex = 0;
  if (scrollBg && !bgColors.empty()) scrollBg->color = bgColors.front();
  if (const DisplayData* page = Page(0)) {
    if (displayImage) displayImage->sprite = page->displayImage;
    if (displayText) displayText->text = GetDisplayText(*page);
  }
  PlaceMarker();
}

bool FadeInOutScroll::OnMessage(std::string_view name, const engine::MessageArg&) {
  if (name == "OpenPrivacyPolicyLink") {
    OpenPrivacyPolicyLink();
  } else if (name == "OpenTermsOfServicesLink") {
    OpenTermsOfServicesLink();
  } else {
    return false;
  }
  return true;
}

std::string FadeInOutScroll::GetDisplayText(const DisplayData& page) {
  constexpr std::string_view separator = " ~ ";
  std::string out;
  std::string_view keys = page.textLocalizationKey;
  // Splits at the separator: "a ~ b" looks up "a", then "b", and gives both texts, each with a
  // blank after it. Without a separator, find returns npos and substr takes the whole rest as the
  // last key.
  while (true) {
    const size_t cut = keys.find(separator);
    const std::string key(keys.substr(0, cut));
    // The key is also the fallback text, so a missing translation shows the key itself.
    out += Fablewick::UI::LocalizedText::Get(key, key) + " ";
    if (cut == std::string_view::npos) break;
    keys.remove_prefix(cut + separator.size());
  }
  return out;
}

void FadeInOutScroll::PlaceMarker() {
  if (!selectedPage || currentIndex >= static_cast<int>(unselectedPageTransforms.size())) return;
  engine::SceneObject* slot = unselectedPageTransforms[currentIndex].Get();
  if (!slot) return;
  // The marker becomes a child of the page's slot and sits at its origin, so it follows the slot's
  // layout.
  selectedPage->Owner().SetParent(slot, false);
  selectedPage->Owner().transform().SetLocalPosition({0, 0, 0});
}

void FadeInOutScroll::OnPointerDown(const engine::PointerEvent& e) { lastPosition = e.position; }

void FadeInOutScroll::OnDrag(const engine::PointerEvent& e) {
  movement = e.position - lastPosition;
  lastPosition = e.position;
}

void FadeInOutScroll::OnPointerUp(const engine::PointerEvent& e) {
  movement = e.position - lastPosition;
  lastPosition = e.position;
  // Only the step since the last pointer event counts, not the whole swipe: a positive x goes back
  // a page, zero or a negative x goes forward.
  ChangePage(movement.x > 0 ? -1 : 1);
}

bool FadeInOutScroll::ChangePage(int d) {
  // The page count must be positive, as PageChange divides by it.
  if (changing_ || panelLength <= 0) return false;
  StartRoutine(PageChange(d));
  return true;
}

engine::Routine FadeInOutScroll::PageChange(int d) {
  changing_ = true;
  const engine::Color oldBg = scrollBg ? scrollBg->color : engine::Color::White();
  // Adding panelLength keeps the sum from going negative: with 4 pages, -1 from page 0 gives (0 +
  // 4 - 1) % 4 = 3, and +1 from page 3 gives 0.
  currentIndex = (currentIndex + panelLength + d) % panelLength;
  PlaceMarker();
  const engine::Color targetBg = currentIndex < static_cast<int>(bgColors.size()) ? bgColors[currentIndex] : oldBg;
  // Read before the text is cleared below, since the fade must end in the text's own colour; the
  // picture and marker end in plain white.
  engine::Color textColor = displayText ? displayText->color : engine::Color::White();
  engine::Color clearText = textColor;
  clearText.a = 0;
  if (displayImage) displayImage->color = kClearWhite;
  if (displayText) displayText->color = kClearWhite;
  if (selectedPage) selectedPage->color = kClearWhite;
  // The new picture and text go in while both are transparent, so the swap itself is not seen.
  if (const DisplayData* page = Page(currentIndex)) {
    if (displayImage) displayImage->sprite = page->displayImage;
    if (displayText) displayText->text = GetDisplayText(*page);
  }
  float s = 0;
  while (true) {
    // s grows by lerpSpeed per second, so a speed of 3 fades in about a third of a second; it must
    // be positive for the loop to end.
    s += static_cast<float>(GetWorld().DeltaTime()) * lerpSpeed;
    const float c = std::clamp(s, 0.0f, 1.0f);
    if (scrollBg) scrollBg->color = engine::Color::Lerp(oldBg, targetBg, c);
    const engine::Color shown = engine::Color::Lerp(kClearWhite, engine::Color::White(), c);
    if (displayImage) displayImage->color = shown;
    if (selectedPage) selectedPage->color = shown;
    if (displayText) displayText->color = engine::Color::Lerp(clearText, textColor, c);
    // Tested after the colours are set, so the last pass has c at exactly 1 and leaves the final
    // colours in place.
    if (s >= 1) break;
    co_await engine::WaitNextFrame();
  }
  changing_ = false;
}

void FadeInOutScroll::OpenPrivacyPolicyLink() { OpenBehindGate(&QuilletPlugin::QuilletPluginConfig::PRIVACY_POLICY_URL); }

void FadeInOutScroll::OpenTermsOfServicesLink() {
  OpenBehindGate(&QuilletPlugin::QuilletPluginConfig::TERMS_OF_SERVICE_URL);
}

ENGINE_REGISTER_TYPE(FadeInOutScroll, "FadeInOutScroll");
