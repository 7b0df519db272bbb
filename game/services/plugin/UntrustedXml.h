#pragma once

#include <string_view>

namespace engine {
class Log;
}
namespace pugi {
class xml_document;
}

namespace QuilletPlugin {

// Loads downloaded XML into doc. Refuses (logging what and why) a document that cannot be read or
// that carries a DOCTYPE, and with it any entity.
bool LoadUntrustedXml(pugi::xml_document& doc, std::string_view xml, engine::Log& log, std::string_view what);

}  // namespace QuilletPlugin
