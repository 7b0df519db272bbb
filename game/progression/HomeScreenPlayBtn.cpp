/*
 * Drives the home screen: on start it hides the banner, fills the cross-promotion strip, records
 * the day and sets the sound icons, then it reacts to button messages. OnMessage sorts these by
 * name, and OnButtonClick sorts a second level of commands by their text. Both scene entries build
 * a configuration with the scene's name and type and hand it to GameManager_2, which also holds
 * the volume behind the sound switch.
 */
#include "game/progression/HomeScreenPlayBtn.h"

#include <charconv>

#include <fmt/format.h>
#include <nlohmann/json.hpp>

#include "engine/animation/Animator.h"
#include "engine/audio/AudioListener.h"
#include "engine/core/FieldVisitor.h"
#include "engine/core/SceneObject.h"
#include "engine/core/TypeRegistry.h"
#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "game/core/scenes/FW_JSONHelper.h"
#include "game/core/scenes/GameManager_2.h"
#include "game/progression/GameUpdateScreen.h"
#include "game/progression/ScreenManager.h"
#include "game/services/ads/AdsHandler.h"
#include "game/services/analytics/AnalyticsManager.h"
#include "game/services/plugin/MoreAppsThumb.h"
#include "game/services/plugin/PluginManager.h"
#include "game/services/plugin/UIManager.h"

namespace {

constexpr const char* MiniGameScene = "MiniGameSelectionScreen";

// Reads a whole unsigned number; false when the text is empty or holds anything else.
bool ReadNumber(std::string_view text, int& out) {
  if (text.empty()) return false;
  // from_chars stops at the first character that does not fit, so the end check is what refuses
  // "12a". It also accepts a minus sign, hence the test for a negative result.
  auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), out);
  return error == std::errc{} && end == text.data() + text.size() && out >= 0;
}

// Splits "a<sep>b<sep>c" into three numbers.
bool ReadThree(std::string_view text, char sep, int& a, int& b, int& c) {
  // Only the first two separators split the text: "7-8-9" gives 7, 8 and 9, while "7-8-9-1" fails
  // because "9-1" is no number.
  const size_t first = text.find(sep);
  if (first == std::string_view::npos) return false;
  const size_t second = text.find(sep, first + 1);
  if (second == std::string_view::npos) return false;
  return ReadNumber(text.substr(0, first), a) && ReadNumber(text.substr(first + 1, second - first - 1), b) &&
         ReadNumber(text.substr(second + 1), c);
}

std::string IsoDate(std::chrono::year_month_day day) {
  return fmt::format("{:04}-{:02}-{:02}", static_cast<int>(day.year()), static_cast<unsigned>(day.month()),
                     static_cast<unsigned>(day.day()));
}

}  // namespace

void HomeScreenPlayBtn::VisitFields(engine::FieldVisitor& v) {
  ENGINE_FIELD(v, sceneName);
  ENGINE_FIELD(v, settingsButtons);
  ENGINE_FIELD(v, musicOn);
  ENGINE_FIELD(v, musicOff);
  ENGINE_FIELD(v, Homescreen_animator);
  ENGINE_FIELD(v, content_scroll);
  ENGINE_FIELD(v, contentCanvas);
}

void HomeScreenPlayBtn::OnStart() {
  if (AdsHandler* ads = AdsHandler::Instance()) ads->HideBannerAd(AdPlacements::Default);
  FillCrossPromotionStrip();
  if (settingsButtons) settingsButtons->SetActive(true);
  UpdateDailyRewardDate();
  UpdateSoundButtons();
}

bool HomeScreenPlayBtn::OnMessage(std::string_view name, const engine::MessageArg& arg) {
  if (name == "StartGame") {
    StartGame();
  } else if (name == "ToggleSound") {
    ToggleSound();
  } else if (name == "LoadMiniGameSelectionScene") {
    LoadMiniGameSelectionScene();
  } else if (name == "OnButtonClick") {
    OnButtonClick(arg.text);
  } else {
    return false;
  }
  return true;
}

// The separator decides the order of the parts: dashes mean year first, slashes mean month first.
// A failed first attempt may leave some numbers set, but a successful second one overwrites all
// three. The ok() test then refuses impossible dates such as month 13.
std::optional<std::chrono::year_month_day> HomeScreenPlayBtn::ParseStoredDate(std::string_view text) {
  int a = 0, b = 0, c = 0;
  std::chrono::year_month_day day;
  if (ReadThree(text, '-', a, b, c))
    day = std::chrono::year{a} / std::chrono::month{static_cast<unsigned>(b)} / std::chrono::day{static_cast<unsigned>(c)};
  else if (ReadThree(text, '/', a, b, c))
    day = std::chrono::year{c} / std::chrono::month{static_cast<unsigned>(a)} / std::chrono::day{static_cast<unsigned>(b)};
  else
    return std::nullopt;
  if (!day.ok()) return std::nullopt;
  return day;
}

void HomeScreenPlayBtn::UpdateDailyRewardDate() {
  engine::World* world = engine::World::Current();
  if (!world) return;
  engine::Preferences& prefs = world->Prefs();
  const std::chrono::year_month_day today{std::chrono::floor<std::chrono::days>(world->LocalClock().Now())};
  const std::string stored = prefs.GetString(DAILY_REWARD_DATE, "");
  const std::optional<std::chrono::year_month_day> last = ParseStoredDate(stored);
  if (!stored.empty() && !last)
    world->GetLog().Warningf("\"{}\" holds \"{}\", which is no date; it counts as never", DAILY_REWARD_DATE, stored);
  // A missing or unreadable record is replaced by today, and so is an earlier one. A record equal
  // to or later than today, as after the clock was set back, keeps its date; it is rewritten only
  // when its text differs from the padded form, where month 3 becomes 03.
  if (!last || today > *last)
    prefs.SetString(DAILY_REWARD_DATE, IsoDate(today));
  else if (IsoDate(*last) != stored)
    prefs.SetString(DAILY_REWARD_DATE, IsoDate(*last));
}

// Any volume other than 0 counts as on and sets the listener to full, so 0.3 in the shell still
// gives 1 here. Without a shell the sound counts as on.
void HomeScreenPlayBtn::UpdateSoundButtons() {
  GameManager_2* shell = GameManager_2::Existing();
  const bool on = !shell || shell->GlobalVolume() != 0;
  engine::AudioListener::SetVolume(on ? 1.0f : 0.0f);
  if (musicOn) musicOn->SetActive(on);
  if (musicOff) musicOff->SetActive(!on);
}

void HomeScreenPlayBtn::ToggleSound() {
  if (GameManager_2* shell = GameManager_2::Existing()) {
    shell->SetGlobalVolume(shell->GlobalVolume() == 0 ? 1 : 0);
    GetWorld().Prefs().Save();
  }
  UpdateSoundButtons();
}

// The flag stays set once play has begun, so further presses during the transition cannot start a
// second routine and load the scene twice.
void HomeScreenPlayBtn::StartGame() {
  if (starting_) return;
  starting_ = true;
  StartRoutine(PlayRoutine());
}

void HomeScreenPlayBtn::FillCrossPromotionStrip() {
  if (!content_scroll || !contentCanvas) return;
  if (auto* scroll = contentCanvas->GetComponent<engine::ScrollRect>())
    scroll->content = content_scroll->GetComponent<engine::RectTransform>();
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  if (plugin && plugin->MoreAppsThumb())
    plugin->MoreAppsThumb()->DisplayMoreAppsThumb_Scrolls(content_scroll.Get(), contentCanvas.Get());
}

void HomeScreenPlayBtn::StopCrossPromotionStrip() {
  QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
  GameManager_2* shell = GameManager_2::Existing();
  // The routine is stopped through the shell, not through this component, so the shell has to
  // exist for this to have an effect.
  if (plugin && plugin->MoreAppsThumb() && shell) shell->StopRoutine(plugin->MoreAppsThumb()->moreAppsRoutine);
}

// The buttons are hidden and the strip is stopped before the wait, so neither carries on during
// the transition. The scene loads after the fixed delay, whether or not an animator is set or its
// animation has ended.
engine::Routine HomeScreenPlayBtn::PlayRoutine() {
  if (musicOn) musicOn->SetActive(false);
  if (musicOff) musicOff->SetActive(false);
  if (settingsButtons) settingsButtons->SetActive(false);
  StopCrossPromotionStrip();
  if (Homescreen_animator) Homescreen_animator->Play("Mossvale_Transition02");
  co_await engine::WaitSeconds(static_cast<float>(PLAY_DELAY_SECONDS));
  SceneConfig config = NewSceneConfig();
  FW_JSONHelper::SetSceneIDName(*config, sceneName);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::PRE_SCENE_SELECTION);
  GameManager_2::LoadScene(sceneName, config);
}

void HomeScreenPlayBtn::LoadMiniGameSelectionScene() {
  QuilletPlugin::Modules::Analytics::AnalyticsManager::Builder("Scene_Opened").Add("scene_id", MiniGameScene).Send();
  SceneConfig config = NewSceneConfig();
  FW_JSONHelper::SetSceneIDName(*config, MiniGameScene);
  FW_JSONHelper::SetNextSceneType(*config, SceneType::MINI_GAME);
  GameManager_2::LoadScene(MiniGameScene, config);
}

engine::Animator* HomeScreenPlayBtn::SettingsAnimator() const {
  return settingsButtons ? settingsButtons->GetComponent<engine::Animator>() : nullptr;
}

// A missing settings animator skips only the animation; the command itself still runs. The "http"
// prefix also covers https links, and unknown commands are ignored.
void HomeScreenPlayBtn::OnButtonClick(std::string_view command) {
  engine::Animator* settings = SettingsAnimator();
  if (command == "open settings") {
    if (settings) settings->Play("SettingButtonOnAnim");
  } else if (command == "close settings") {
    if (settings) settings->Play("SettingButtonOffAnim");
  } else if (command == "update consent") {
    if (GameManager_2* shell = GameManager_2::Existing()) shell->UpdateConsent();
    if (settings) settings->Play("SettingButtonOffAnim");
  } else if (command == "reset Tovik") {
    ResetTovikWorld();
    if (settings) settings->Play("SettingButtonOffAnim");
  } else if (command.starts_with("http")) {
    QuilletPlugin::Core::PluginManager* plugin = QuilletPlugin::Core::PluginManager::Instance();
    if (plugin && plugin->UI()) plugin->UI()->OpenLinkAfterGate(std::string(command));
  }
}

// Opens the question screen directly, without asking GameUpdateScreen::IsReadyToReset, so the
// player can reach it at any time. Nothing is erased here.
void HomeScreenPlayBtn::ResetTovikWorld() {
  ScreenManager::SetScreen(dynamic_cast<GameUpdateScreen*>(ScreenManager::LoadScreen("GameUpdate")));
}

ENGINE_REGISTER_TYPE(HomeScreenPlayBtn, "HomeScreenPlayBtn");
