/*
 * Builds a dotted path for a component by climbing from its owner to the root, putting each
 * ancestor's name in front.
 */
#include "game/core/util/ComponentExtension.h"

#include "engine/core/Component.h"

namespace Library::Extensions {

std::string ComponentExtension::GetAnalyticsName(const engine::Component& component) {
  std::string name;
  for (const engine::SceneObject* o = &component.Owner(); o; o = o->Parent())
    name = name.empty() ? o->Name() : o->Name() + "." + name;
  return name;
}

}  // namespace Library::Extensions
