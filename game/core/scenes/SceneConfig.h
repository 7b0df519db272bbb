#pragma once

#include <memory>

#include <nlohmann/json_fwd.hpp>

// A scene configuration: the JSON object the caller of a scene change builds and the loaded scene
// reads. It is shared, not copied: the history entry, the loader and the loaded scene hold the same
// object, so a flag set on the history's entry reaches the load and a key the loader removes is gone
// from the history too. Key order is kept. Null stands for no configuration.
using SceneConfig = std::shared_ptr<nlohmann::ordered_json>;

// A new empty configuration object.
SceneConfig NewSceneConfig();
