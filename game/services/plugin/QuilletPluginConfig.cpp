/*
 * Holds the plugin's addresses and decides by host name which links may be opened and which files
 * may be fetched. Both decisions rest on one host comparison, and fetching additionally accepts
 * the storage host.
 */
#include "game/services/plugin/QuilletPluginConfig.h"

#include <algorithm>
#include <cctype>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/services/Http.h"

namespace QuilletPlugin {

void QuilletPluginConfig::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, STORAGE_URL);
  ENGINE_FIELD(v, VERSION_URL);
  ENGINE_FIELD(v, XML_URL);
  ENGINE_FIELD(v, VIDEO_XML_URL);
  ENGINE_FIELD(v, MORE_APP_BANNER_REF);
  ENGINE_FIELD(v, APP_STORE_URL);
  ENGINE_FIELD(v, FEEDBACK_URL);
  ENGINE_FIELD(v, FEEDBACK_MAIL);
  ENGINE_FIELD(v, PRIVACY_POLICY_URL);
  ENGINE_FIELD(v, TERMS_OF_SERVICE_URL);
  ENGINE_FIELD(v, MAKER_HOSTS);
  ENGINE_FIELD(v, HTTP_TIMEOUT_SECONDS);
  ENGINE_FIELD(v, PROBE_URLS);
  ENGINE_FIELD(v, SIBLING_APP_URL);
  ENGINE_FIELD(v, VIDEO_MEDIUM);
}

bool QuilletPluginConfig::IsAllowedLink(const std::string& url) const { return IsLinkToHosts(url, MAKER_HOSTS); }

bool QuilletPluginConfig::IsLinkToHosts(const std::string& url, const std::vector<std::string>& hosts) {
  engine::HttpUrl u;
  if (!engine::HttpUrl::Parse(url, u)) return false;
  return std::any_of(hosts.begin(), hosts.end(), [&u](std::string host) {
    // The host is taken by value, so lowering its case leaves the configured list unchanged.
    std::transform(host.begin(), host.end(), host.begin(), [](unsigned char c) { return std::tolower(c); });
    // An empty entry would otherwise match a host that ends in a dot.
    if (host.empty()) return false;
    if (u.host == host) return true;
    return u.host.size() > host.size() && u.host.ends_with(host) && u.host[u.host.size() - host.size() - 1] == '.';
  });
}

bool QuilletPluginConfig::IsAllowedFetch(const std::string& url) const {
  if (IsAllowedLink(url)) return true;
  engine::HttpUrl u, storage;
  // Only the hosts are compared, so the storage address's path doesn't narrow what may be fetched.
  // If STORAGE_URL can't be parsed, this second route refuses.
  return engine::HttpUrl::Parse(url, u) && engine::HttpUrl::Parse(STORAGE_URL, storage) && u.host == storage.host;
}

}  // namespace QuilletPlugin

ENGINE_REGISTER_TYPE(QuilletPlugin::QuilletPluginConfig, "QuilletPluginConfig");
