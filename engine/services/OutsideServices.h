#pragma once

#include <filesystem>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json_fwd.hpp>

#include "engine/core/EngineSystem.h"

namespace engine {

// One call the game made to an outside service, with its arguments as text.
struct ServiceCall {
  std::string service;
  std::string name;
  std::map<std::string, std::string> args;
  double time = 0;  // unscaled world time of the call
};

// What every outside-service stand-in shares: the outcomes they play (one JSON object with a section
// per service), the record of every call, and the delivery of replies. A reply runs on the main
// thread, handed over through the main-thread queue once its delay has passed; with "callbackThread":
// "worker" the hand-over is made from another thread, as a real service would.
//
// The outcomes come from "services.json" in the data folder when it is there, from a file the runner
// is given, or from the test (Configure).
class OutsideServices : public EngineSystem {
 public:
  static constexpr const char* FILE_NAME = "services.json";

  explicit OutsideServices(World& world);
  ~OutsideServices() override;

  // Replaces the outcomes with those of the file; a missing or bad file is logged and changes nothing.
  bool LoadFile(const std::filesystem::path& file);
  // Merges the given sections over the current outcomes (a JSON merge patch).
  void Configure(const nlohmann::json& patch);

  // A service's section, or an empty object.
  const nlohmann::json& Section(std::string_view service) const;
  // Typed outcome values; a value of another type is logged and the default used.
  bool Flag(std::string_view service, std::string_view path, bool def) const;
  double Number(std::string_view service, std::string_view path, double def) const;
  std::string Text(std::string_view service, std::string_view path, std::string_view def) const;

  void Record(std::string service, std::string name, std::map<std::string, std::string> args = {});
  const std::vector<ServiceCall>& Calls() const { return calls_; }
  std::vector<const ServiceCall*> CallsTo(std::string_view service, std::string_view name = {}) const;

  // Runs reply on the main thread after delaySeconds of unscaled time (at the earliest at the next
  // frame's start).
  void Reply(double delaySeconds, std::function<void()> reply);
  bool RepliesPending() const { return !replies_.empty(); }

  void OnFrame() override;

 private:
  struct PendingReply {
    double due;
    long order;
    std::function<void()> run;
  };
  const nlohmann::json* Find(std::string_view service, std::string_view path) const;

  std::unique_ptr<nlohmann::json> settings_;
  std::vector<ServiceCall> calls_;
  std::vector<PendingReply> replies_;
  long nextOrder_ = 0;
};

}  // namespace engine
