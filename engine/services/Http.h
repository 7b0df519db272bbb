#pragma once

#include <cstddef>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "engine/core/EngineSystem.h"

namespace engine {

// What a finished request gives: the status (0 when no answer came) and the body, or the error.
struct HttpResponse {
  int status = 0;
  std::string body;
  std::string error;  // empty on success
  bool Ok() const { return error.empty(); }
};

// A web address split for the client: "http://host:port" and the path with its query.
struct HttpUrl {
  std::string scheme;  // lower case
  std::string host;    // lower case
  int port = 0;
  std::string target;  // "/" when the address has no path
  // Gives false for anything but an http(s) address with a host.
  static bool Parse(const std::string& url, HttpUrl& out);
};

// Real HTTP through cpp-httplib. Each request runs on a worker thread; its result, and each progress
// step of a download, run on the main thread, handed over through the main-thread queue. A status
// other than 2xx, a timeout, a refused connection, an answer longer than maxBytes or cut before its
// announced length all count as errors. https addresses are checked against the system's certificates.
class Http : public EngineSystem {
 public:
  using Done = std::function<void(HttpResponse)>;
  using Progress = std::function<void(int percent)>;

  explicit Http(World& world);
  ~Http() override;

  // Content settings: how long a request may take in all, and the largest answer taken.
  double timeoutSeconds = 5;
  size_t maxBytes = 16u << 20;

  void Get(const std::string& url, Done done);
  // A form POST (application/x-www-form-urlencoded), the fields in the order given.
  void PostForm(const std::string& url, std::vector<std::pair<std::string, std::string>> fields, Done done);
  // Downloads into file: the bytes go to a temporary file beside it, renamed over file only when the
  // whole answer came, so a cut download never stands as the file. The response's body stays empty.
  void Download(const std::string& url, const std::filesystem::path& file, Progress progress, Done done);

  // Requests whose result has not reached the main thread yet.
  int InFlight() const;

 private:
  struct Shared;
  void Launch(std::function<HttpResponse(Shared&)> work, Done done);

  std::shared_ptr<Shared> shared_;
};

}  // namespace engine
