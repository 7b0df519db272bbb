/*
 * Builds the credits as one rich-text label and scrolls it in an endless loop. OnStart copies the
 * template, fills the copy with BuildText and takes the view's edges from the main camera; OnFrame
 * then moves the object and wraps it once the text has left the view. The edges are read once, so
 * the loop relies on a camera that keeps its height and size.
 */
#include "game/progression/Credits.h"

#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/input/Input.h"
#include "engine/render/Camera.h"
#include "engine/ui/Text.h"
#include "game/progression/Section.h"

void Credits::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, titleText);
  ENGINE_FIELD(v, title);
  ENGINE_FIELD(v, details);
  ENGINE_FIELD(v, disclaimer);
  ENGINE_FIELD(v, roles);
}

std::string Credits::BuildText() const {
  Section section;
  section.AddTitle(title).BR();
  for (const std::string& line : details) section.AddName(line);
  if (!disclaimer.empty()) section.BR().Add(disclaimer).BR();
  for (const CreditRole& role : roles) {
    section.BR().AddCategory(role.role);
    for (const std::string& name : role.names) section.AddName(name);
  }
  return section.ToString();
}

void Credits::OnStart() {
  engine::World& world = GetWorld();
  if (titleText) {
    // The copy is made under this object, so moving the owner scrolls the text.
    if (engine::SceneObject* copy = world.Instantiate(*titleText, &Owner())) {
      copy->SetActive(true);
      copy->transform().SetLocalScale({1, 1, 1});
      label = copy->GetComponent<engine::Text>();
    }
  }
  if (label) label->text = BuildText();
  else world.GetLog().Warning("The credits have no label template carrying a text");
  camera = engine::Camera::Main(world);
  if (engine::Camera* view = camera.Get()) {
    const float y = view->Owner().transform().Position().y;
    bottomLimit = y + view->OrthographicSize();
    topLimit = y - view->OrthographicSize();
  }
}

float Credits::TextHeight() const {
  // A preferred height of 2000 canvas units gives 20 world units.
  return label ? label->PreferredHeight() / CANVAS_UNITS_PER_WORLD_UNIT : 0;
}

void Credits::Move(float dy) { Owner().transform().Translate({0, dy, 0}); }

void Credits::OnFrame() {
  engine::Input& input = GetWorld().System<engine::Input>();
  if (input.TouchCount() == 0 && !input.IsPressed(-1)) Move(AUTO_SCROLL_STEP);
  engine::Camera* view = camera.Get();
  if (!view) return;
  const float height = TextHeight();
  const float y = Owner().transform().Position().y;
  const float wrap = height + 2 * view->OrthographicSize();
  // Text wholly past one edge jumps to just beyond the other. With height 20 and a camera at y 0
  // of size 5, wrap is 30: text passing y 15 goes to -15, where its top meets the lower edge at
  // -5.
  if (y - height / 2 > bottomLimit) Move(-wrap);
  else if (y + height / 2 < topLimit) Move(wrap);
}

ENGINE_REGISTER_TYPE(Credits, "Credits");
