#pragma once

#include <string>
#include <vector>

#include "engine/core/Component.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/Ref.h"
#include "engine/core/Routine.h"

namespace engine {
class SceneObject;
}

// A list of the maker's store links opened by number behind the parental gate, and a legacy loader
// of the home scene behind a loading screen.
class DynamicURLHandler : public engine::Component {
 public:
  // One store link.
  struct Test {
    std::string id;
    std::string gp_url;  // the Android store page
    std::string ios_url;  // the iOS store page

    void VisitFields(engine::FieldVisitor& v) {
      ENGINE_FIELD(v, id);
      ENGINE_FIELD(v, gp_url);
      ENGINE_FIELD(v, ios_url);
    }
  };
  static constexpr int HOME_BUILD_INDEX = 2;

  // Content fields (keys as named):
  engine::Ref<engine::SceneObject> loadingScreen;  // shown while the home scene loads; optional
  std::vector<Test> urlList;  // the links, numbered from 1; default none

  void VisitFields(engine::FieldVisitor& v) override;
  void OnCreate() override;
  // Buttons send "OpenURL" with the link's number and "LoadHomeScene".
  bool OnMessage(std::string_view name, const engine::MessageArg& arg) override;

  // Opens link number n (from 1) behind the gate; a number outside the list is logged.
  void OpenURL(int n);
  void LoadHomeScene();

 private:
  engine::Routine LoadHome();
};
