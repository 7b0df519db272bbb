#include <gtest/gtest.h>

#include "ShippedPack.h"
#include "app/lib/ContentStart.h"
#include "engine/platform/DeviceProfile.h"
#include "engine/platform/FileSystem.h"
#include "engine/services/NativePlugin.h"
#include "engine/ui/Text.h"
#include "game/services/plugin/ConsentDialog.h"
#include "game/services/plugin/LocalizationManager.h"
#include "game/services/plugin/ParentalGateAge.h"
#include "game/services/plugin/QuilletPluginConfig.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"
#include "tests/engine/platform/TempFolder.h"

namespace {

using QuilletPlugin::UI::ConsentDemo::ConsentDialog;
using QuilletPlugin::UI::Parentalgate::ParentalGateAge;

std::unique_ptr<engine::World> StartIn(const std::filesystem::path& data, const std::string& language = "English") {
  auto world = shipped_pack::Start(data);
  world->Device().language = language;
  EXPECT_NE(runner::LoadFirstScene(*world), nullptr);
  world->StepSeconds(1);
  return world;
}

// First start: the consent dialog; once agreed it stays away across restarts, and it outlives the
// change from the first scene to the home screen while it waits.
TEST(Services2RoadTest, TheConsentDialogAsksOnceAndForAll) {
  engine::test::TempFolder data;
  {
    auto world = StartIn(data.Path());
    world->StepSeconds(12);
    EXPECT_EQ(world->ActiveSceneName(), "HomeScreen01");
    auto* dialog = world->FindObjectOfType<ConsentDialog>();
    ASSERT_NE(dialog, nullptr);
    ASSERT_NE(dialog->confirm.Get(), nullptr);
    EXPECT_EQ(dialog->confirm->text, "Confirm");
    dialog->AcceptedTermsAndConditions();
    world->StepSeconds(2);
    EXPECT_EQ(world->FindObjectOfType<ConsentDialog>(true), nullptr);
  }
  auto again = StartIn(data.Path());
  again->StepSeconds(12);
  EXPECT_TRUE(ConsentDialog::IsConsentAgreed());
  EXPECT_EQ(again->FindObjectOfType<ConsentDialog>(true), nullptr);
}

// The shipped table in the device language, English where the language has no text, the caller's
// default where the table says "####" or has no row.
TEST(Services2RoadTest, TextsShowInTheDeviceLanguageWithEnglishBehind) {
  struct Case {
    std::string language;
    std::string question;   // parental_gate_text
    std::string subtitle;   // info_not_stored
    std::string terms;      // terms_of_service
  };
  const std::vector<Case> cases = {
      {"English", "Please enter your year of birth", "(This information is not stored)",
       "Please read our  Terms of Service and Privacy Policy."},
      {"French", "Entre ton année de naissance", "(Cette information n'est pas conservée)",
       "Lis nos conditions d'utilisation et notre politique de confidentialité."},
      {"German", "Bitte gib dein Geburtsjahr ein", "(This information is not stored)",
       "Please read our  Terms of Service and Privacy Policy."},
      {"Japanese", "Please enter your year of birth", "(This information is not stored)",
       "Please read our  Terms of Service and Privacy Policy."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.language);
    engine::test::TempFolder data;
    auto world = StartIn(data.Path(), c.language);
    auto* plugin = QuilletPlugin::Core::PluginManager::Instance();
    ASSERT_NE(plugin, nullptr);
    EXPECT_EQ(plugin->Localization()->GetText("terms_of_service", "Please read our  Terms of Service and Privacy Policy."),
              c.terms);
    plugin->UI()->ShowParentalDialog([](bool) {});
    auto* gate = world->FindObjectOfType<ParentalGateAge>();
    ASSERT_NE(gate, nullptr);
    EXPECT_EQ(gate->questionText->text, c.question);
    EXPECT_EQ(gate->subtitleText->text, c.subtitle);
    EXPECT_EQ(plugin->Localization()->GetText("no_such_key", "Default"), "Default");
  }
}

// A store link from the shipped game opens only through a passed gate, with the shipped settings.
TEST(Services2RoadTest, TheShippedGateOpensTheTermsOnlyWhenPassed) {
  engine::test::TempFolder data;
  auto world = StartIn(data.Path());
  auto* dialog = world->FindObjectOfType<ConsentDialog>();
  ASSERT_NE(dialog, nullptr);
  auto& native = world->System<engine::NativePlugin>();
  dialog->OpenTermsOfServicesLink();
  auto* gate = world->FindObjectOfType<ParentalGateAge>();
  ASSERT_NE(gate, nullptr);
  gate->Exit();
  world->StepSeconds(1);
  EXPECT_EQ(native.OpenedCount(), 0);
  dialog->OpenTermsOfServicesLink();
  gate = world->FindObjectOfType<ParentalGateAge>();
  ASSERT_NE(gate, nullptr);
  for (int digit : {1, 9, 8, 0}) gate->ButtonPressed(digit);
  world->StepSeconds(12);  // the first scene gives way to the home screen meanwhile
  EXPECT_EQ(native.OpenedCount(), 1);
  EXPECT_EQ(native.LastOpened(), QuilletPlugin::Core::PluginManager::Instance()->Config().TERMS_OF_SERVICE_URL);
}

}  // namespace
