/*
 * Reads files, performs HTTP requests, saves data and probes for a connection, handing the results
 * of its routines to callbacks. The public starters wrap coroutines that run on the game manager,
 * and these wait on a shared Pending record until the reply has arrived. Fetch treats disk and
 * network alike, because ReadFile returns the same response type as a request. A current world has
 * to exist when a routine begins.
 */
#include "game/services/plugin/Utilities.h"

#include <memory>

#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/NetworkReachability.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/QuilletPluginConfig.h"

namespace QuilletPlugin {

namespace {

using Core::PluginManager;

// The outcome of one request, filled on the main thread while a routine waits for it.
struct Pending {
  bool done = false;
  engine::HttpResponse response;
};

// The HTTP callback and the waiting routine share ownership of the record, so a late reply still
// has somewhere to write if the routine is gone.
std::shared_ptr<Pending> Request(engine::World& world, const std::string& url) {
  auto pending = std::make_shared<Pending>();
  engine::Http& http = world.System<engine::Http>();
  if (PluginManager* plugin = PluginManager::Instance()) http.timeoutSeconds = plugin->Config().HTTP_TIMEOUT_SECONDS;
  http.Get(url, [pending](engine::HttpResponse r) {
    // The response is stored before the flag is raised, so a waiter that sees done can read it.
    pending->response = std::move(r);
    pending->done = true;
  });
  return pending;
}

// A file of a folder read as a request would give it; an error when missing or refused.
engine::HttpResponse ReadFile(engine::World& world, const std::filesystem::path& root, const std::string& path) {
  engine::HttpResponse out;
  std::optional<std::filesystem::path> file = world.Files().ResolveInside(root, path);
  // A refused path and an unreadable file both leave text empty and end in the same error
  // response.
  std::optional<std::string> text = file ? world.Files().ReadAllText(*file) : std::nullopt;
  if (!text) {
    out.error = "Cannot read file:///" + (root / path).generic_string();
    return out;
  }
  out.status = 200;
  out.body = std::move(*text);
  return out;
}

bool Save(const std::string& pathInStorage, std::span<const uint8_t> data) {
  engine::World* world = engine::World::Current();
  if (!world) return false;
  std::optional<std::filesystem::path> file = world->Files().ResolveInside(world->Files().DataRoot(), pathInStorage);
  if (!file || !world->Files().WriteAllBytes(*file, data)) return false;
  PluginManager::Log("Saved " + file->generic_string());
  return true;
}

// This is a view, not a copy, so text has to outlive the span.
std::span<const uint8_t> Bytes(const std::string& text) {
  return {reinterpret_cast<const uint8_t*>(text.data()), text.size()};
}

}  // namespace

engine::RoutineHandle Utilities::StartRoutine(engine::Routine routine) {
  GameManager_2* host = GameManager_2::Existing();
  if (!host) {
    if (engine::World* world = engine::World::Current())
      world->GetLog().Warning("Plugin routine not started: no game manager to run it");
    return {};
  }
  return host->StartRoutine(std::move(routine));
}

engine::RoutineHandle Utilities::GetDataFromCacheOrInternetOrAssets(const std::string& server, const std::string& path,
                                                                    Action action) {
  return StartRoutine(Fetch(server, path, std::move(action)));
}

// The strings are taken by value because the coroutine goes on after its caller has returned, when
// references could dangle.
engine::Routine Utilities::Fetch(std::string server, std::string path, Action action) {
  engine::World& world = *engine::World::Current();
  const engine::HttpResponse cached = ReadFile(world, world.Files().DataRoot(), path);
  // A copy in the data folder ends the search without any request, so a saved file keeps being
  // used until it is replaced or removed.
  if (cached.Ok()) {
    // The pointer refers to a local of this coroutine, so the action must copy whatever it wants
    // to keep.
    if (action) action(&cached);
    co_return;
  }
  PluginManager::Log(cached.error);
  PluginManager::Log("File not found at " + path);
  if (world.System<engine::NetworkReachability>().DeviceReportsNetwork()) {
    const std::string url = server + "/" + path;
    PluginManager::Log("Downloading from " + url);
    std::shared_ptr<Pending> online = Request(world, url);
    // The predicate holds a raw pointer; the online variable in the coroutine keeps the record
    // alive during the wait.
    co_await engine::WaitUntil([p = online.get()] { return p->done; });
    if (online->response.Ok()) {
      // Saving comes first, so the next call can be served from disk. A failed save does not stop
      // the action from getting the body.
      SaveDataInPersistantStorage(path, Bytes(online->response.body));
      if (action) action(&online->response);
      co_return;
    }
    PluginManager::Log(online->response.error);
  }
  // Reached both when the device reports no network and when the download failed.
  const engine::HttpResponse shipped = ReadFile(world, world.Files().ContentRoot() / "StreamingAssets", path);
  if (shipped.Ok()) {
    if (action) action(&shipped);
    co_return;
  }
  PluginManager::Log(shipped.error);
  if (action) action(nullptr);
}

engine::Routine Utilities::GET(std::string url, Action action) {
  engine::World& world = *engine::World::Current();
  std::shared_ptr<Pending> pending = Request(world, url);
  PluginManager::Log("Sending GET request to " + url);
  co_await engine::WaitUntil([p = pending.get()] { return p->done; });
  // Failed requests arrive here too, so the action has to check Ok() before using the body.
  if (action) action(&pending->response);
}

engine::RoutineHandle Utilities::SendGetRequest(const std::string& url, Action action) {
  return StartRoutine(GET(url, std::move(action)));
}

bool Utilities::SaveDataInPersistantStorage(const std::string& pathInStorage, std::span<const uint8_t> data) {
  return Save(pathInStorage, data);
}

bool Utilities::SaveTextInPersistantStorage(const std::string& pathInStorage, const std::string& content) {
  return Save(pathInStorage, Bytes(content));
}

engine::RoutineHandle Utilities::CheckInternetConnection(std::function<void(bool)> action) {
  return StartRoutine(Probe(std::move(action)));
}

engine::Routine Utilities::Probe(std::function<void(bool)> action) {
  engine::World& world = *engine::World::Current();
  PluginManager* plugin = PluginManager::Instance();
  const std::vector<std::string> addresses = plugin ? plugin->Config().PROBE_URLS : std::vector<std::string>{};
  bool reached = false;
  // The addresses are asked one at a time: if the second of three answers, the third is not
  // requested. With no plugin manager the list is empty, and the action gets false without any
  // request.
  for (const std::string& url : addresses) {
    std::shared_ptr<Pending> pending = Request(world, url);
    co_await engine::WaitUntil([p = pending.get()] { return p->done; });
    if (pending->response.Ok()) {
      reached = true;
      break;
    }
  }
  if (action) action(reached);
}

}  // namespace QuilletPlugin
