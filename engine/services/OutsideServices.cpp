#include "engine/services/OutsideServices.h"

#include <algorithm>
#include <fstream>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/core/MainThreadQueue.h"
#include "engine/core/World.h"
#include "engine/platform/FileSystem.h"

namespace engine {

namespace fs = std::filesystem;

OutsideServices::OutsideServices(World& world)
    : EngineSystem(world, SystemPhase::Services), settings_(std::make_unique<nlohmann::json>(nlohmann::json::object())) {
  const fs::path file = world.Files().DataRoot() / FILE_NAME;
  // The error code keeps the existence check from throwing; a check that fails counts as no file,
  // leaving the outcomes an empty object.
  std::error_code ec;
  if (!world.Files().DataRoot().empty() && fs::exists(file, ec)) LoadFile(file);
}

OutsideServices::~OutsideServices() = default;

bool OutsideServices::LoadFile(const fs::path& file) {
  std::ifstream in(file, std::ios::binary);
  if (!in) {
    world_.GetLog().Errorf("Service outcomes '{}' cannot be read; the services keep their outcomes", file.string());
    return false;
  }
  // The last argument turns parse exceptions off, so bad JSON comes back as a discarded value.
  // Parsing into a local keeps the current outcomes intact until the new ones are known to be
  // good.
  nlohmann::json parsed = nlohmann::json::parse(in, nullptr, false);
  if (parsed.is_discarded() || !parsed.is_object()) {
    world_.GetLog().Errorf("Service outcomes '{}' are not a JSON object; the services keep their outcomes",
                           file.string());
    return false;
  }
  *settings_ = std::move(parsed);
  world_.GetLog().Infof("Service outcomes read from '{}'", file.string());
  return true;
}

// By merge patch rules a null removes its key, nested objects merge, and arrays are replaced
// whole. The patch should be an object, as any other kind would replace all the outcomes.
void OutsideServices::Configure(const nlohmann::json& patch) { settings_->merge_patch(patch); }

// The reference points into the live outcomes, so it should not be held across Configure or
// LoadFile.
const nlohmann::json& OutsideServices::Section(std::string_view service) const {
  static const nlohmann::json empty = nlohmann::json::object();
  auto it = settings_->find(service);
  return it != settings_->end() && it->is_object() ? *it : empty;
}

// Takes one key per dot: "rewarded.fill" looks up "rewarded", then "fill" inside it. A missing key
// or a step into something that is not an object gives null, which the getters turn into the
// default without logging. An empty path gives the section itself.
const nlohmann::json* OutsideServices::Find(std::string_view service, std::string_view path) const {
  const nlohmann::json* node = &Section(service);
  while (!path.empty()) {
    const size_t dot = path.find('.');
    const std::string_view key = path.substr(0, dot);
    if (!node->is_object()) return nullptr;
    auto it = node->find(key);
    if (it == node->end()) return nullptr;
    node = &*it;
    path = dot == std::string_view::npos ? std::string_view{} : path.substr(dot + 1);
  }
  return node;
}

bool OutsideServices::Flag(std::string_view service, std::string_view path, bool def) const {
  const nlohmann::json* v = Find(service, path);
  if (!v) return def;
  if (v->is_boolean()) return v->get<bool>();
  world_.GetLog().Warningf("Service outcome {}.{} should be true or false; {} used", service, path, def);
  return def;
}

double OutsideServices::Number(std::string_view service, std::string_view path, double def) const {
  const nlohmann::json* v = Find(service, path);
  if (!v) return def;
  if (v->is_number()) return v->get<double>();
  world_.GetLog().Warningf("Service outcome {}.{} should be a number; {} used", service, path, def);
  return def;
}

std::string OutsideServices::Text(std::string_view service, std::string_view path, std::string_view def) const {
  const nlohmann::json* v = Find(service, path);
  if (!v) return std::string(def);
  if (v->is_string()) return v->get<std::string>();
  world_.GetLog().Warningf("Service outcome {}.{} should be a text; \"{}\" used", service, path, def);
  return std::string(def);
}

void OutsideServices::Record(std::string service, std::string name, std::map<std::string, std::string> args) {
  calls_.push_back({std::move(service), std::move(name), std::move(args), world_.UnscaledTime()});
}

// An empty name matches every call to the service. The pointers lead into calls_, so a later
// Record can invalidate them.
std::vector<const ServiceCall*> OutsideServices::CallsTo(std::string_view service, std::string_view name) const {
  std::vector<const ServiceCall*> out;
  for (const ServiceCall& c : calls_)
    if (c.service == service && (name.empty() || c.name == name)) out.push_back(&c);
  return out;
}

void OutsideServices::Reply(double delaySeconds, std::function<void()> reply) {
  if (!reply) return;
  // A negative delay counts as none.
  replies_.push_back({world_.UnscaledTime() + std::max(0.0, delaySeconds), nextOrder_++, std::move(reply)});
}

void OutsideServices::OnFrame() {
  if (replies_.empty()) return;
  const double now = world_.UnscaledTime();
  std::vector<PendingReply> due;
  for (auto it = replies_.begin(); it != replies_.end();) {
    // The small tolerance absorbs rounding in summed times: 0.1 + 0.2 comes out slightly above 0.3
    // and would otherwise miss a frame at 0.3.
    if (it->due <= now + 1e-9) {
      due.push_back(std::move(*it));
      it = replies_.erase(it);
    } else {
      ++it;
    }
  }
  // std::sort does not keep equal items in place, so the sequence number is what makes replies due
  // at the same moment run in the order they were asked for.
  std::sort(due.begin(), due.end(), [](const PendingReply& a, const PendingReply& b) {
    return a.due != b.due ? a.due < b.due : a.order < b.order;
  });
  MainThreadQueue& queue = world_.MainThread();
  auto thread = settings_->find("callbackThread");
  const bool fromWorker = thread != settings_->end() && thread->is_string() && *thread == "worker";
  if (fromWorker) {
    // The hand-over crosses threads as a real service's would; joined at once so runs stay repeatable.
    std::thread worker([&queue, &due] {
      for (PendingReply& r : due) queue.Post(std::move(r.run));
    });
    // The worker uses the locals queue and due by reference, so it must end before this method
    // returns.
    worker.join();
  } else {
    for (PendingReply& r : due) queue.Post(std::move(r.run));
  }
}

}  // namespace engine
