#pragma once

#include <string>
#include <vector>

#include "engine/content/Asset.h"

namespace QuilletPlugin {

// The plugin's build settings: the maker's addresses and the codes its links carry. One data asset of
// the content; a plugin started without one uses these defaults.
class QuilletPluginConfig : public engine::DataAsset {
 public:
  // Content fields (keys as named):
  std::string STORAGE_URL = "http://storage.quillet.example/";  // the maker's web storage, ends in "/"
  std::string VERSION_URL = "versionInfo/MyBrindlewood_Android.txt";  // version text, under STORAGE_URL
  std::string XML_URL = "xmlForThumbs/MyBrindlewood_Android.xml";  // thumbnails list, under STORAGE_URL
  std::string VIDEO_XML_URL = "VideoMoreapps/xmlForVideos/MyBrindlewood_Android.xml";  // video list, under STORAGE_URL
  std::string MORE_APP_BANNER_REF = "&referrer=utm_source%3Dhome_icons";  // referrer of thumbnail links
  std::string APP_STORE_URL = "https://play.google.com/store/apps/details?id=com.quillet.tovikworld";  // this app's page
  std::string FEEDBACK_URL = "http://feedback.quillet.example/feedback";  // the feedback endpoint (form POST)
  std::string FEEDBACK_MAIL = "support@quillet.example";  // the maker's support address
  std::string PRIVACY_POLICY_URL = "https://www.quillet.example/privacy";  // the privacy-policy page
  std::string TERMS_OF_SERVICE_URL = "https://www.quillet.example/terms";  // the terms-of-service page
  // Hosts an outbound link may go to; a host matches itself and its sub-domains.
  std::vector<std::string> MAKER_HOSTS = {"quillet.example", "play.google.com"};
  double HTTP_TIMEOUT_SECONDS = 5;  // how long one request of the plugin may take
  // The reachability probe's public addresses, asked in turn.
  std::vector<std::string> PROBE_URLS = {"https://www.google.com/generate_204", "https://www.cloudflare.com/",
                                         "https://www.wikipedia.org/"};
  // The store link of the scene object that promotes a sibling app (its referrer included).
  std::string SIBLING_APP_URL =
      "https://play.google.com/store/apps/details?id=com.quillet.tovikisland&referrer=utm_source%3Dtovik_world"
      "%26utm_campaign%3Dmoreapps";
  std::string VIDEO_MEDIUM = "tovik_world";  // the video panel's utm_medium code

  void VisitFields(engine::FieldVisitor& v) override;

  // Whether an outbound link may be opened: an http(s) address to one of MAKER_HOSTS.
  bool IsAllowedLink(const std::string& url) const;
  // The same check against a list of hosts (a copy kept where the settings cannot be reached).
  static bool IsLinkToHosts(const std::string& url, const std::vector<std::string>& hosts);
  // Whether a picture or a video may be fetched: an allowed link, or an address on STORAGE_URL's host.
  bool IsAllowedFetch(const std::string& url) const;
};

}  // namespace QuilletPlugin
