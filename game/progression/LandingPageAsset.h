#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/core/Ref.h"

namespace engine {
class Sprite;
}

// A landing page's pictures and the key of its description, as the content sets them.
class LandingPageAsset : public engine::DataAsset {
 public:
  // Content fields (keys as named):
  std::vector<engine::Ref<engine::Sprite>> images;  // the page's pictures; default none
  std::string descriptionKey;  // localization key of the page's text; default empty

  void VisitFields(engine::FieldVisitor& v) override;
};
