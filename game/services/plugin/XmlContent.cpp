/*
 * Writes an entry as one line of labelled values; strings go in unquoted, so an empty align leaves
 * nothing but spaces after its equals sign.
 */
#include "game/services/plugin/XmlContent.h"

#include <fmt/format.h>

namespace QuilletPlugin::Modules::MoreApps {

std::string XmlContent::ToString() const {
  return fmt::format("priority = {} scale = {} align = {} button = {} click = {}", priority, scale, align,
                     buttonDownloadLink, buttonClickLink);
}

std::string XmlContentBottom::ToString() const {
  return fmt::format("button = {} click = {}", buttonDownloadLink, buttonClickLink);
}

}  // namespace QuilletPlugin::Modules::MoreApps
