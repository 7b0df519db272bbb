#pragma once

#include <string>

namespace engine {
class Component;
}

namespace Library::Extensions {

struct ComponentExtension {
  // The names of the component's object and all its ancestors joined with "." from the root down.
  static std::string GetAnalyticsName(const engine::Component& component);
};

}  // namespace Library::Extensions
