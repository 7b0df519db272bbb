#pragma once

#include <concepts>
#include <memory>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <fmt/core.h>

#include "engine/content/Asset.h"
#include "engine/core/Routine.h"
#include "engine/services/Analytics.h"

namespace QuilletPlugin::Core {

// The base of the plugin's modules: data assets of the content that start a service.
class Module : public engine::DataAsset {
 public:
  // Run-time state:
  bool IsReady = false;  // the module's service is up; cleared whenever the asset is loaded

  // Starts the module's service.
  virtual engine::Routine Init() = 0;
  void OnLoaded() override { IsReady = false; }
};

}  // namespace QuilletPlugin::Core

namespace QuilletPlugin::Modules::Analytics {

// The plugin's analytics module: starts the analytics service and, once the platform reports its
// dependencies available, remote configuration. The check's answer is taken on the main thread.
// Its Builder is the one way the game sends an analytics event:
//   AnalyticsManager::Builder("Scene_Opened").Add("scene_id", id).Add("Time_to_load_in_secs", t).Send();
// Events are handed to the service at once, whether the module is ready or not.
class AnalyticsManager : public Core::Module {
 public:
  // Content fields (keys as named): none.

  AnalyticsManager();
  ~AnalyticsManager() override;

  // Starts the service unless it is ready already.
  engine::Routine Init() override;
  // Starts the service again, ready or not (the network came back).
  engine::Routine ReInit();
  // Asks the platform to check its dependencies; on "available" the module becomes ready and remote
  // configuration starts, otherwise the status is logged as an error.
  void InitAnalyticsService();
  // Hands the player's user id to the crash reporter.
  void InitCrashReporter();
  // A user property of the service; a failure of the service is logged and goes no further.
  void SetUserProperty(const std::string& propertyName, const std::string& property);

  // The last status the dependency check reported, or none before its first answer.
  const std::optional<engine::DependencyStatus>& LastStatus() const { return status_; }

  template <class... A>
  static void Log(fmt::format_string<A...> text, A&&... parameters) {
    WriteLog(false, fmt::format(text, std::forward<A>(parameters)...));
  }
  template <class... A>
  static void LogError(fmt::format_string<A...> text, A&&... parameters) {
    WriteLog(true, fmt::format(text, std::forward<A>(parameters)...));
  }

  class Builder {
   public:
    explicit Builder(std::string_view eventName);

    Builder& Add(std::string_view paramName, std::string value);
    Builder& Add(std::string_view paramName, std::string_view value) { return Add(paramName, std::string(value)); }
    Builder& Add(std::string_view paramName, const char* value) { return Add(paramName, std::string(value)); }
    Builder& Add(std::string_view paramName, double value);
    template <std::integral I>
      requires(!std::same_as<I, bool>)
    Builder& Add(std::string_view paramName, I value) {
      return AddInteger(paramName, static_cast<int64_t>(value));
    }
    Builder& Add(std::string_view paramName, bool value) = delete;

    // Hands the event to the analytics service and drops the parameter list; the builder is spent.
    void Send();

    // Trims white space at both ends (Unicode white space included) and turns each inner blank into "_".
    static std::string RemoveSpaces(std::string_view data);

    std::string name;
    std::optional<std::vector<engine::AnalyticsParam>> parameters;  // empty once sent

   private:
    Builder& AddInteger(std::string_view paramName, int64_t value);
    Builder& AddParam(std::string_view paramName, engine::AnalyticsParam::Value value);
  };

 private:
  static void WriteLog(bool error, const std::string& text);

  std::optional<engine::DependencyStatus> status_;
  std::shared_ptr<bool> alive_;  // answers of a check that outlive the module are dropped
};

}  // namespace QuilletPlugin::Modules::Analytics
