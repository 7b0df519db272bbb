#pragma once

#include <string>

namespace QuilletPlugin::Modules::MoreApps {

// An older cross-promotion entry, kept for its text form only.
struct XmlContent {
  int priority = 0;
  float scale = 0;
  std::string align;
  std::string buttonDownloadLink;
  std::string buttonClickLink;
  // "priority = P scale = S align = A button = D click = C"
  std::string ToString() const;
};

// An older bottom-strip entry, kept for its text form only.
struct XmlContentBottom {
  std::string buttonDownloadLink;
  std::string buttonClickLink;
  // "button = D click = C"
  std::string ToString() const;
};

}  // namespace QuilletPlugin::Modules::MoreApps
