#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <span>
#include <string>

#include "engine/core/Routine.h"
#include "engine/services/Http.h"

namespace QuilletPlugin {

// The plugin's download, save and reachability operations. Every routine runs on the game manager.
// Paths in the data folder come from callers and downloaded text: they are confined to the folder
// (no "..", no absolute path, no empty name), and a refused path is logged and written nowhere.
class Utilities {
 public:
  // What a finished request gives the caller: the response (status, bytes as text, error).
  using Action = std::function<void(const engine::HttpResponse* request)>;

  // Runs a routine on the game manager; an empty handle when there is none.
  static engine::RoutineHandle StartRoutine(engine::Routine routine);
  // The data folder's copy of path, else server + "/" + path (saved to the data folder when it
  // came), else the content's shipped copy under "StreamingAssets"; action gets the first that
  // answered, or null when none did.
  static engine::RoutineHandle GetDataFromCacheOrInternetOrAssets(const std::string& server, const std::string& path,
                                                                  Action action);
  // One GET; action gets the finished request whatever its outcome.
  static engine::Routine GET(std::string url, Action action);
  static engine::RoutineHandle SendGetRequest(const std::string& url, Action action);
  // Writes the bytes or the text to the data folder + "/" + pathInStorage, replacing the file.
  static bool SaveDataInPersistantStorage(const std::string& pathInStorage, std::span<const uint8_t> data);
  static bool SaveTextInPersistantStorage(const std::string& pathInStorage, const std::string& content);
  // Asks the plugin's three probe addresses in turn; action gets whether any answered.
  static engine::RoutineHandle CheckInternetConnection(std::function<void(bool)> action);

 private:
  static engine::Routine Fetch(std::string server, std::string path, Action action);
  static engine::Routine Probe(std::function<void(bool)> action);
};

}  // namespace QuilletPlugin
