#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "app/lib/PlayScript.h"

namespace engine {
class SceneObject;
class World;
}  // namespace engine

namespace runner {

// How play scripts find things in the loaded scenes by name, as a person reads them off the screen.

// The objects a script name stands for: a name with a '/' is a path from a scene root, any other
// name is an object name. Active objects only unless asked.
std::vector<engine::SceneObject*> FindNamed(const engine::World& world, std::string_view name,
                                            bool includeInactive = false);

// The one object a name stands for; nullptr, with a reason naming the candidates, when the name
// matches nothing (similar names, else the loaded entities) or several objects (their paths).
engine::SceneObject* FindOne(const engine::World& world, std::string_view name, std::string& error);

// True when the object has a selectable (a button, a toggle...) or a click handler.
bool TakesClicks(const engine::SceneObject& object);

// The object that takes a click on the shown UI text: the text's object or its nearest ancestor
// with a selectable or a click handler. nullptr with a reason naming the labels when no text or
// several show it.
engine::SceneObject* FindLabel(const engine::World& world, std::string_view text, std::string& error);

// Where a finger aims at an object: the centre of a UI rectangle on a canvas (screen), else the
// centre of its own collider, else its position (world).
ScriptPoint AimPoint(engine::SceneObject& object);

// The object of the entity this object's entity stands on or is held by (its entity parent);
// nullptr when it has none.
engine::SceneObject* StandsOn(const engine::SceneObject& object);

// True when the object stands on the target or on one of the target's parts (an object below it):
// a ball on a table's top stands on the table.
bool IsOn(const engine::SceneObject& object, const engine::SceneObject& target);

// True once the named scene is active and, where the game's scene loader runs, it has finished
// with the scene and input flows again.
bool IsSceneShown(engine::World& world, std::string_view scene);

}  // namespace runner
