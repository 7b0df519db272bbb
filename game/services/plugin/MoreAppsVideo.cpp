/*
 * Downloads a list of videos, drops entries whose address is not allowed, picks one at random and
 * prepares it, then reveals the panel once the player is ready. OnCreate starts the request and
 * later steps follow from callbacks, except the reveal, which OnFrame polls for. The index
 * currentPlaying ties the steps together: the error handler removes that entry, and a tap opens
 * its link. It must therefore be -1 or a valid position in urls whenever control returns to the
 * engine.
 */
#include "game/services/plugin/MoreAppsVideo.h"

#include <algorithm>

#include <pugixml.hpp>

#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Random.h"
#include "engine/render/Texture.h"
#include "engine/services/Http.h"
#include "engine/services/NetworkReachability.h"
#include "engine/ui/RawImage.h"
#include "engine/ui/Text.h"
#include "engine/video/VideoPlayer.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/UIManager.h"
#include "game/services/plugin/UntrustedXml.h"

namespace QuilletPlugin::MoreApps {

void MoreAppsVideo::VisitFields(engine::FieldVisitor& v) { ENGINE_FIELD(v, vidTexture); }

std::string MoreAppsVideo::Referrer(const std::string& medium) {
  // The inner "=" and "&" are percent-encoded as %3D and %26, so the store receives the three utm
  // values as one referrer parameter. The leading "&" continues a query, which the store link must
  // already have.
  return "&referrer=utm_source%3Dvideo_moreapps%26utm_medium%3D" + medium + "%26utm_campaign%3Dvideo_moreapps";
}

std::vector<MoreAppsVideo::URL> MoreAppsVideo::ParseVideos(std::string_view xml, const std::string& referrer,
                                                           engine::Log& log) {
  pugi::xml_document doc;
  if (!LoadUntrustedXml(doc, xml, log, "More apps video list")) return {};
  std::vector<URL> out;
  for (const pugi::xpath_node& found : doc.select_nodes("/LOAD/Link")) {
    const pugi::xml_node link = found.node();
    const pugi::xml_attribute name = link.attribute("AppName");
    const pugi::xml_attribute video = link.attribute("VideoLink");
    const pugi::xml_attribute app = link.attribute("AppLink");
    // Only absent attributes are caught; an empty one is kept as an empty string.
    if (!name || !video || !app) {
      log.Warning("More apps video entry without AppName, VideoLink or AppLink skipped");
      continue;
    }
    out.push_back({name.value(), video.value(), std::string(app.value()) + referrer});
  }
  return out;
}

void MoreAppsVideo::SetChildrenActive(bool active) {
  engine::Transform& t = transform();
  for (int i = 0; i < t.ChildCount(); ++i) t.Child(i)->Owner().SetActive(active);
}

void MoreAppsVideo::OnCreate() {
  gameText = Owner().GetComponentInChildren<engine::Text>(true);
  imageObj = Owner().GetComponentInChildren<engine::RawImage>(true);
  screen = Owner().GetComponentInChildren<engine::VideoPlayer>(true);
  SetChildrenActive(false);
  // The player's object is switched back on alone, while the image is made transparent, so
  // preparing can go on with nothing to see until OnFrame reveals the panel.
  if (screen) screen->Owner().SetActive(true);
  if (imageObj) imageObj->color = engine::Color(0, 0, 0, 0);
  engine::World& world = GetWorld();
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  if (!plugin || !world.System<engine::NetworkReachability>().DeviceReportsNetwork()) {
    SetChildrenActive(false);
    return;
  }
  if (screen) {
    // The callbacks hold a weak pointer to alive_, which dies with the component. Testing it first
    // keeps a late event or answer from using a destroyed object.
    std::weak_ptr<bool> alive = alive_;
    screen->ErrorReceived.Add([this, alive](engine::VideoPlayer&, const std::string& message) {
      if (alive.expired() || currentPlaying < 0) return;
      GetWorld().GetLog().Warningf("VideoLink error: {}", message);
      // Erasing shifts the later entries down, so the old index is void and is reset before
      // choosing again. With three entries and index 1 failing, two remain at 0 and 1; when none
      // remain, Choose leaves -1 and taps do nothing.
      urls.erase(urls.begin() + currentPlaying);
      currentPlaying = -1;
      Choose();
    });
  }
  engine::Http& http = world.System<engine::Http>();
  http.timeoutSeconds = plugin->Config().HTTP_TIMEOUT_SECONDS;
  std::weak_ptr<bool> alive = alive_;
  http.Get(plugin->Config().STORAGE_URL + plugin->Config().VIDEO_XML_URL, [this, alive](engine::HttpResponse r) {
    if (!alive.expired()) Downloaded(r.Ok(), r.body, r.error);
  });
}

void MoreAppsVideo::Downloaded(bool ok, const std::string& body, const std::string& error) {
  if (!ok) {
    GetWorld().GetLog().Warningf("More apps video list: {}", error);
    return;
  }
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  urls = ParseVideos(body, Referrer(plugin ? plugin->Config().VIDEO_MEDIUM : std::string()), GetWorld().GetLog());
  // Filtering comes before Choose, so no refused address reaches the player. Without a plugin
  // there is no configuration to allow an address, and the whole list is dropped.
  std::erase_if(urls, [&](const URL& entry) {
    if (plugin && plugin->Config().IsAllowedFetch(entry.VideoLink)) return false;
    GetWorld().GetLog().Warningf("More apps video refused: {} is not a maker's address", entry.VideoLink);
    return true;
  });
  Choose();
}

void MoreAppsVideo::Choose() {
  if (urls.empty()) {
    GetWorld().GetLog().Info("Ganda XML");
    return;
  }
  // Kept as a member because the error handler and the tap both need to know which entry was
  // chosen.
  currentPlaying = GetWorld().Rand().Range(0, static_cast<int>(urls.size()));
  const URL& chosen = urls[static_cast<size_t>(currentPlaying)];
  if (gameText) gameText->text = chosen.AppName;
  if (!screen) return;
  screen->source = engine::VideoSource::Url;
  screen->url = chosen.VideoLink;
  screen->Prepare();
}

void MoreAppsVideo::OnFrame() {
  // The showing_ flag makes the reveal happen once; until the player is prepared, each frame just
  // returns.
  if (showing_ || !screen || !screen->IsPrepared()) return;
  showing_ = true;
  SetChildrenActive(true);
  if (imageObj) {
    imageObj->color = engine::Color(1, 1, 1, 1);
    imageObj->texture = vidTexture.Get();
  }
  // Player and image share one texture: the player draws into what the image shows.
  screen->targetTexture = vidTexture.Get();
  screen->Play();
}

void MoreAppsVideo::OnPointerClick(const engine::PointerEvent&) {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  if (!plugin || !plugin->UI() || currentPlaying < 0) return;
  // The index is valid here: the guard above rules out -1, and urls shrinks only together with a
  // reset of currentPlaying.
  plugin->UI()->OpenLinkAfterGate(urls[static_cast<size_t>(currentPlaying)].AppLink);
}

}  // namespace QuilletPlugin::MoreApps

ENGINE_REGISTER_TYPE(QuilletPlugin::MoreApps::MoreAppsVideo, "MoreAppsVideo");
