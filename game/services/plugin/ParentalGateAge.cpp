/*
 * Runs a keypad gate that builds a four-digit year as a number and turns it into an age. Messages
 * bring the keys in, each key changes the number and its label together, and the fourth digit
 * starts the check inherited from GateBase. A year within the age limits finishes the gate, while
 * any other resets the number to 0 for a new try.
 */
#include "game/services/plugin/ParentalGateAge.h"

#include <cmath>
#include <string>

#include "engine/core/FieldVisitor.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/LocalizationManager.h"

namespace QuilletPlugin::UI::Parentalgate {

namespace {

// The default text also serves while no plugin is registered or its localization table has not
// been created yet.
std::string Localized(const std::string& key, const std::string& def) {
  Core::PluginManager* plugin = Core::PluginManager::Instance();
  return plugin && plugin->Localization() ? plugin->Localization()->GetText(key, def) : def;
}

int Digits(int value) { return value == 0 ? 1 : static_cast<int>(std::to_string(value).size()); }

}  // namespace

void ParentalGateAge::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, questionText);
  ENGINE_FIELD(v, subtitleText);
  ENGINE_FIELD(v, answerText);
  ENGINE_FIELD(v, lowestAge);
  ENGINE_FIELD(v, highestAge);
}

void ParentalGateAge::Init(std::function<void(bool)> h) {
  if (answerText) answerText->text.clear();
  if (questionText) questionText->text = Localized("parental_gate_text", "Please enter your year of birth");
  if (subtitleText) subtitleText->text = Localized("info_not_stored", "(This information is not stored)");
  handler = std::move(h);
}

void ParentalGateAge::SetInput(int value) {
  input_ = value;
  if (answerText) answerText->text = value == 0 ? std::string() : std::to_string(value);
}

void ParentalGateAge::ButtonPressed(int num) {
  if (checkRoutine_ || finished_) return;
  if (Digits(input_) > 3) return;
  if (num == -1) {
    // Integer division drops the last digit: 198 becomes 19, and 0 stays 0, so deleting on an
    // empty entry is harmless.
    SetInput(input_ / 10);
  } else if (num >= 0 && num <= 9) {
    // Typing 9 after 1 gives 1 * 10 + 9 = 19. A leading 0 leaves the number at 0, which is shown
    // as an empty label and doesn't count towards the four digits.
    SetInput(input_ * 10 + num);
  } else {
    GetWorld().GetLog().Warningf("Parental gate key {} ignored", num);
    return;
  }
  if (Digits(input_) < 4) return;
  StartCheck(
      answerText,
      [this] {
        // Only the years are subtracted, so the birthday plays no part: in 2024, 2006 gives 18 and
        // passes the default limits, while 2007 gives 17 and 2030 gives -6, and both fail.
        const int age = std::stoi(GetWorld().LocalClock().Format("%Y")) - input_;
        return age >= lowestAge && age <= highestAge;
      },
      {engine::Color(14 / 255.f, 153 / 255.f, 14 / 255.f, 1), engine::Color(194 / 255.f, 40 / 255.f, 40 / 255.f, 1)},
      [this] { SetInput(0); });
}

bool ParentalGateAge::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "ButtonPressed") {
    // A nonzero integer argument wins; otherwise the number is truncated. The 0 key comes out as 0
    // by either route.
    ButtonPressed(arg.integer != 0 ? arg.integer : static_cast<int>(arg.number));
    return true;
  }
  if (name == "Exit") {
    Exit();
    return true;
  }
  return false;
}

}  // namespace QuilletPlugin::UI::Parentalgate

ENGINE_REGISTER_TYPE(QuilletPlugin::UI::Parentalgate::ParentalGateAge, "ParentalGateAge");
