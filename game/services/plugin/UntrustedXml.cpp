/*
 * Parses XML text and leaves the document empty when the text is malformed or declares a DOCTYPE.
 */
#include "game/services/plugin/UntrustedXml.h"

#include <pugixml.hpp>

#include "engine/log/Log.h"

namespace QuilletPlugin {

bool LoadUntrustedXml(pugi::xml_document& doc, std::string_view xml, engine::Log& log, std::string_view what) {
  // By default pugixml discards DOCTYPE nodes while parsing; without parse_doctype the loop below
  // would have none to find.
  const pugi::xml_parse_result parsed =
      doc.load_buffer(xml.data(), xml.size(), pugi::parse_default | pugi::parse_doctype);
  if (!parsed) {
    log.Warningf("{} unreadable: {}", what, parsed.description());
    doc.reset();
    return false;
  }
  for (pugi::xml_node node = doc.first_child(); node; node = node.next_sibling()) {
    if (node.type() == pugi::node_doctype) {
      log.Warningf("{} refused: it carries a DOCTYPE", what);
      doc.reset();
      return false;
    }
  }
  return true;
}

}  // namespace QuilletPlugin
