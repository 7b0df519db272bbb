#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"
#include "engine/math/Color.h"
#include "engine/math/Vec2.h"
#include "engine/ui/PointerHandlers.h"

namespace engine {
class Camera;
class Image;
class SceneObject;
class Sprite;
class Text;
}

// The info carousel: a swipe pages through its pages, each with a picture, a localized text and a
// background colour, cross-fading into the new page; the page marker moves to the page's slot.
// Its two link buttons open the privacy-policy and terms pages behind the parental gate.
class FadeInOutScroll : public engine::Component,
                        public engine::PointerDownHandler,
                        public engine::DragHandler,
                        public engine::PointerUpHandler {
 public:
  // One page.
  struct DisplayData {
    engine::Ref<engine::Sprite> displayImage;  // the page's picture
    std::string displayText;  // the page's text as the content wrote it
    std::string textLocalizationKey;  // one or more keys separated by " ~ "

    void VisitFields(engine::FieldVisitor& v);
  };

  // Content fields (keys as named):
  engine::Ref<engine::Image> scrollBg;  // the background, tinted by the page's colour
  engine::Ref<engine::Image> displayImage;  // shows the page's picture
  engine::Ref<engine::Text> displayText;  // shows the page's text
  engine::Ref<engine::Image> selectedPage;  // the current-page marker
  float lerpSpeed = 3;  // cross-fades per second; default 3
  std::vector<engine::Ref<engine::SceneObject>> unselectedPageTransforms;  // a marker slot per page
  std::vector<DisplayData> displayData;  // a page each
  std::vector<engine::Color> bgColors;  // a background colour per page; their number is the page count

  // Run-time state:
  int currentIndex = 0;
  int panelLength = 4;  // the number of pages, set from bgColors at start
  engine::Vec2 lastPosition;  // the pointer's last position, screen pixels
  engine::Vec2 movement;  // the pointer's last movement

  void VisitFields(engine::FieldVisitor& v) override;
  void OnStart() override;
  // The link buttons send "OpenPrivacyPolicyLink" and "OpenTermsOfServicesLink".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  void OnPointerDown(const engine::PointerEvent& e) override;
  void OnDrag(const engine::PointerEvent& e) override;
  void OnPointerUp(const engine::PointerEvent& e) override;

  // The page's text: each key's localized text followed by one blank.
  static std::string GetDisplayText(const DisplayData& page);
  // Pages by d (-1 previous, +1 next) unless a change runs; false when it does.
  bool ChangePage(int d);
  bool Changing() const { return changing_; }
  void OpenPrivacyPolicyLink();
  void OpenTermsOfServicesLink();

 private:
  engine::Routine PageChange(int d);
  void PlaceMarker();
  const DisplayData* Page(int index) const;

  bool changing_ = false;
};
