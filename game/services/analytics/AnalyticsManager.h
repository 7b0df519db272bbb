#pragma once

#include <concepts>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/services/Analytics.h"

namespace QuilletPlugin::Modules::Analytics {

// The plugin's analytics module. Its Builder is the one way the game sends an analytics event:
//   AnalyticsManager::Builder("Scene_Opened").Add("scene_id", id).Add("Time_to_load_in_secs", t).Send();
// Partial: the Builder only; the module's start (Init, ReInit, the dependency check), user properties
// and the asset-bundle downloader are not built yet.
class AnalyticsManager {
 public:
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
};

}  // namespace QuilletPlugin::Modules::Analytics
