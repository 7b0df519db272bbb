/*
 * Runs HTTP requests on worker threads and brings their results back through the main-thread
 * queue. Get, PostForm and Download each copy their settings, then give Launch a work function
 * that parses the address, makes a client and returns an HttpResponse. Launch starts the thread
 * and posts the response to the caller's done. Workers hold the Shared state by shared_ptr; its
 * mutex guards the worker list and the closed flag, which stops posting once the Http system is
 * being destroyed.
 */
#include "engine/services/Http.h"

#include <httplib.h>

#include <algorithm>
#include <atomic>
#include <cctype>
#include <fstream>
#include <mutex>
#include <system_error>
#include <thread>

#include <fmt/format.h>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

std::string Lower(std::string text) {
  // The parameter is unsigned char because std::tolower is undefined for negative values, which a
  // plain char can hold.
  std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return std::tolower(c); });
  return text;
}

// Works byte by byte: letters, digits and - _ . ~ stay, a space becomes +, and the rest becomes %
// with two hex digits. So "a b&c" gives "a+b%26c", and a UTF-8 character gives one escape for each
// of its bytes.
std::string FormEncode(const std::string& text) {
  std::string out;
  for (unsigned char c : text) {
    if (std::isalnum(c) || c == '-' || c == '_' || c == '.' || c == '~') {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += fmt::format("%{:02X}", c);
    }
  }
  return out;
}

}  // namespace

// Fills a local HttpUrl and moves it to out at the end, so out is unchanged when the result is
// false. After an http scheme, "Host:8080?q=1#top" gives host "host", port 8080 and target
// "/?q=1".
bool HttpUrl::Parse(const std::string& url, HttpUrl& out) {
  const size_t schemeEnd = url.find("://");
  if (schemeEnd == std::string::npos) return false;
  HttpUrl u;
  u.scheme = Lower(url.substr(0, schemeEnd));
  if (u.scheme != "http" && u.scheme != "https") return false;
  const size_t hostStart = schemeEnd + 3;
  const size_t pathStart = url.find_first_of("/?#", hostStart);
  std::string authority = url.substr(hostStart, pathStart == std::string::npos ? std::string::npos : pathStart - hostStart);
  if (authority.find('@') != std::string::npos) return false;  // no user info in the maker's addresses
  u.port = u.scheme == "https" ? 443 : 80;
  if (const size_t colon = authority.rfind(':'); colon != std::string::npos) {
    const std::string port = authority.substr(colon + 1);
    // At most five digits keeps std::stoi within int range; 99999 gets through here and is refused
    // by the range check below.
    if (port.empty() || port.size() > 5 || !std::all_of(port.begin(), port.end(), ::isdigit)) return false;
    u.port = std::stoi(port);
    if (u.port <= 0 || u.port > 65535) return false;
    authority.resize(colon);
  }
  // A host holds letters, digits, "-" and "." only: browsers read "\" as "/", and any other
  // character could make one host look like another to a suffix check.
  const auto hostChar = [](unsigned char c) { return std::isalnum(c) || c == '-' || c == '.'; };
  if (authority.empty() || !std::all_of(authority.begin(), authority.end(), hostChar)) return false;
  u.host = Lower(authority);
  std::string target = pathStart == std::string::npos ? std::string() : url.substr(pathStart);
  // The fragment is for the client only and is not part of an HTTP request, so it is cut off.
  if (const size_t hash = target.find('#'); hash != std::string::npos) target.resize(hash);
  // "?q" after the host is "/?q"; built with fmt, as g++ 12 warns falsely on inserting at the front.
  u.target = target.starts_with('/') ? target : fmt::format("/{}", target);
  out = std::move(u);
  return true;
}

// State shared by the Http object, its workers and the callbacks they post. Each of them holds a
// shared_ptr to it, so it lasts until the last one lets go.
struct Http::Shared {
  explicit Shared(MainThreadQueue& q) : queue(q) {}
  MainThreadQueue& queue;
  std::mutex mutex;
  bool closed = false;
  struct Worker {
    std::thread thread;
    // Set by the worker as its last step; Launch reads it to tell which threads it can join
    // without waiting for a request.
    std::shared_ptr<std::atomic<bool>> finished;
  };
  std::vector<Worker> workers;
  std::atomic<int> inFlight{0};

  // Hands f to the main thread unless the world is going away.
  void Post(std::function<void()> f) {
    // The lock is held across both the check and the post, so nothing more is posted once the
    // destructor has set closed.
    std::lock_guard lock(mutex);
    if (!closed) queue.Post(std::move(f));
  }
};

Http::Http(World& world) : EngineSystem(world), shared_(std::make_shared<Shared>(world.MainThread())) {}

// Closes posting and takes the worker list under the lock, but joins after releasing it: a worker
// still running may need the mutex in Post, and joining with it held would deadlock. Requests
// under way are waited for, not cancelled.
Http::~Http() {
  std::vector<Shared::Worker> workers;
  {
    std::lock_guard lock(shared_->mutex);
    shared_->closed = true;
    workers = std::move(shared_->workers);
  }
  for (Shared::Worker& w : workers) w.thread.join();
}

namespace {

// Holds either a client and its target, or no client and an error; callers test the client.
struct Prepared {
  std::unique_ptr<httplib::Client> client;
  std::string target;
  std::string error;
};

Prepared Prepare(const std::string& url, double timeoutSeconds) {
  Prepared p;
  HttpUrl u;
  if (!HttpUrl::Parse(url, u)) {
    p.error = "not an http address: " + url;
    return p;
  }
  p.client = std::make_unique<httplib::Client>(fmt::format("{}://{}:{}", u.scheme, u.host, u.port));
  if (!p.client->is_valid()) {
    p.error = "cannot make a client for " + url;
    p.client.reset();
    return p;
  }
  const auto whole = static_cast<time_t>(timeoutSeconds);
  // The fraction goes in as microseconds: 2.5 seconds becomes 2 and 500000.
  const auto micros = static_cast<time_t>((timeoutSeconds - static_cast<double>(whole)) * 1e6);
  p.client->set_connection_timeout(whole, micros);
  p.client->set_read_timeout(whole, micros);
  p.client->set_write_timeout(whole, micros);
  p.target = u.target;
  return p;
}

// Without an answer the status stays 0. An answer outside 200 to 299, redirects included, keeps
// its status but gets an error and no body.
HttpResponse FromResult(const httplib::Result& result, std::string body, const std::string& url) {
  HttpResponse r;
  if (!result) {
    r.error = fmt::format("request to {} failed: {}", url, httplib::to_string(result.error()));
    return r;
  }
  r.status = result->status;
  if (r.status < 200 || r.status >= 300) {
    r.error = fmt::format("request to {} answered {}", url, r.status);
    return r;
  }
  r.body = std::move(body);
  return r;
}

}  // namespace

int Http::InFlight() const { return shared_->inFlight; }

void Http::Launch(std::function<HttpResponse(Shared&)> work, Done done) {
  std::shared_ptr<Shared> shared = shared_;
  // Counted before the thread starts, so the matching decrement cannot come first.
  ++shared->inFlight;
  std::lock_guard lock(shared->mutex);
  // Workers that have ended are joined here, so a long run does not gather finished threads.
  std::erase_if(shared->workers, [](Shared::Worker& w) {
    // A worker sets finished after its last Post, so it no longer needs the mutex held here and
    // the join cannot deadlock. Setting the flag before that Post would break this.
    if (!*w.finished) return false;
    w.thread.join();
    return true;
  });
  auto finished = std::make_shared<std::atomic<bool>>(false);
  std::thread thread([shared, finished, work = std::move(work), done = std::move(done)]() mutable {
    HttpResponse response = work(*shared);
    shared->Post([shared, done = std::move(done), response = std::move(response)]() mutable {
      // Lowered on the main thread before done runs, so the callback no longer finds its own
      // request in InFlight.
      --shared->inFlight;
      if (done) done(std::move(response));
    });
    *finished = true;
  });
  shared->workers.push_back({std::move(thread), std::move(finished)});
}

void Http::Get(const std::string& url, Done done) {
  // Copied here so the worker does not read members that the main thread may change; later changes
  // affect only later requests.
  const double timeout = timeoutSeconds;
  const size_t limit = maxBytes;
  Launch(
      [url, timeout, limit](Shared&) {
        Prepared p = Prepare(url, timeout);
        if (!p.client) return HttpResponse{0, {}, p.error};
        std::string body;
        bool tooLong = false;
        auto result = p.client->Get(p.target, [&](const char* data, size_t size) {
          // Sets tooLong and returns false, which makes the client stop reading. With a limit of
          // 16 and 14 bytes held, 2 more are taken but 3 more end the request.
          if (body.size() + size > limit) return !(tooLong = true);
          body.append(data, size);
          return true;
        });
        // Checked before the result, which would only report that the transfer was cancelled.
        if (tooLong) return HttpResponse{0, {}, fmt::format("answer of {} is longer than {} bytes", url, limit)};
        return FromResult(result, std::move(body), url);
      },
      std::move(done));
}

void Http::PostForm(const std::string& url, std::vector<std::pair<std::string, std::string>> fields, Done done) {
  std::string form;
  // Fields are encoded before joining, so & and = inside a value cannot be taken for separators:
  // a="1 2" and b="x&y" give "a=1+2&b=x%26y".
  for (const auto& [name, value] : fields) {
    if (!form.empty()) form += '&';
    form += FormEncode(name) + '=' + FormEncode(value);
  }
  const double timeout = timeoutSeconds;
  Launch(
      [url, timeout, form = std::move(form)](Shared&) {
        Prepared p = Prepare(url, timeout);
        if (!p.client) return HttpResponse{0, {}, p.error};
        auto result = p.client->Post(p.target, form, "application/x-www-form-urlencoded");
        // A failed request has no response to read, so the body is taken only when there is one.
        std::string body = result ? result->body : std::string();
        return FromResult(result, std::move(body), url);
      },
      std::move(done));
}

void Http::Download(const std::string& url, const fs::path& file, Progress progress, Done done) {
  const double timeout = timeoutSeconds;
  const size_t limit = maxBytes;
  // Shared by all Http objects in the process, so two downloads of the same file write to
  // different temporary files.
  static std::atomic<unsigned> counter{0};
  // Placed in the target's own directory, so the final rename does not have to cross file systems.
  const fs::path temp = file.string() + fmt::format(".tmp-{:x}", ++counter);
  Launch(
      [url, file, temp, timeout, limit, progress = std::move(progress)](Shared& shared) {
        Prepared p = Prepare(url, timeout);
        if (!p.client) return HttpResponse{0, {}, p.error};
        std::error_code ec;
        // The error is not checked here, as a directory that could not be made shows up when the
        // file fails to open.
        fs::create_directories(file.parent_path(), ec);
        std::ofstream out(temp, std::ios::binary | std::ios::trunc);
        if (!out) return HttpResponse{0, {}, "cannot write " + temp.string()};
        size_t received = 0;
        bool tooLong = false;
        int lastPercent = -1;
        auto result = p.client->Get(
            p.target,
            [&](const char* data, size_t size) {
              if (received + size > limit) return !(tooLong = true);
              received += size;
              out.write(data, static_cast<std::streamsize>(size));
              // A failed write, such as on a full disk, returns false and ends the transfer.
              return static_cast<bool>(out);
            },
            [&](uint64_t current, uint64_t total) {
              // A total of 0 means the length is not known, and the percentage then stays at 0.
              // With 5 of 20 bytes received it is 25.
              const int percent = total ? static_cast<int>(current * 100 / total) : 0;
              // Posts only when the whole percentage changes, so many small chunks do not flood
              // the main thread. Starting lastPercent at -1 lets 0 be reported too.
              if (progress && percent != lastPercent) {
                lastPercent = percent;
                shared.Post([progress, percent] { progress(percent); });
              }
              return true;
            });
        // Closing flushes the last buffered bytes, so it has to come before the stream is checked
        // and the file is renamed.
        out.close();
        HttpResponse r = tooLong ? HttpResponse{0, {}, fmt::format("answer of {} is longer than {} bytes", url, limit)}
                                 : FromResult(result, {}, url);
        // From here each step runs only if the ones before it succeeded, so the first error is the
        // one reported and file is replaced only by a complete answer. The status may still be 2xx
        // when writing or renaming failed, so callers should test Ok().
        if (r.Ok() && !out) r.error = "cannot write " + temp.string();
        if (r.Ok()) fs::rename(temp, file, ec);
        if (r.Ok() && ec) r.error = fmt::format("cannot place {}: {}", file.string(), ec.message());
        // Removes the partial file after any failure; ec only keeps this from throwing, and the
        // error already in r stands.
        if (!r.Ok()) fs::remove(temp, ec);
        return r;
      },
      std::move(done));
}

}  // namespace engine
