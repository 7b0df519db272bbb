/*
 * Logs a component's lifecycle as strings, so that a test can compare the order of hooks across
 * several objects in one list.
 */
#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"

namespace testing_support {

// Writes "<hook>:<object name>" into a shared list for every lifecycle hook it receives.
class Recorder : public engine::Component {
 public:
  // The list is static and nothing here empties it, so entries from an earlier test in the same
  // process remain until a caller clears them.
  static std::vector<std::string>& Events() {
    static std::vector<std::string> events;
    return events;
  }
  void VisitFields(engine::FieldVisitor& v) override {
    v.Field("label", label);
    v.Field("target", target);
    v.Field("peer", peer);
    v.Field("count", count);
  }
  void OnCreate() override { Note("create"); }
  void OnEnable() override { Note("enable"); }
  void OnStart() override { Note("start"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDisable() override { Note("disable"); }
  void OnDestroy() override { Note("destroy"); }

  std::string label;
  engine::Ref<engine::SceneObject> target;
  engine::Ref<Recorder> peer;
  int count = 0;

 private:
  // Reads the owner's name at call time: OnStart on an object named "A" appends "start:A".
  void Note(const char* hook) { Events().push_back(std::string(hook) + ":" + Owner().Name()); }
};

}  // namespace testing_support
