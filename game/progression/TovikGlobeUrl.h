#pragma once

#include "engine/core/Component.h"

// The globe button: opens the store page of one of the maker's other apps, with the globe's
// referrer, behind the parental gate.
class TovikGlobeUrl : public engine::Component {
 public:
  static constexpr const char* STORE_PAGE = "https://play.google.com/store/apps/details?id=com.quillet.tovikglobe";
  static constexpr const char* REFERRER = "&referrer=utm_source%3DBrindlewoodNew%26utm_medium%3Dmoreapps%26utm_campaign%3Dglobe";

  void OnCreate() override;
  void OnDestroy() override;
  void OpenStorePage();
};
