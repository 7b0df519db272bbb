#include <gtest/gtest.h>

#include <chrono>

#include "engine/core/World.h"
#include "engine/platform/Clock.h"
#include "engine/platform/Preferences.h"
#include "game/progression/HomeScreenPlayBtn.h"
#include "support/TestWorld.h"

namespace {

using namespace std::chrono;

class HomeScreenPlayBtnTest : public testing_support::WorldTest {
 protected:
  void SetToday(year_month_day day) { world().LocalClock().SetFixed(sys_days{day} + hours{10}); }
  std::string Stored() { return world().Prefs().GetString(HomeScreenPlayBtn::DAILY_REWARD_DATE, "<none>"); }
};

// The day is kept as yyyy-MM-dd; an older culture text is read once and rewritten, and a text
// that is no date counts as never.
TEST_F(HomeScreenPlayBtnTest, TheDailyDateIsKeptAsAnIsoDateAndOldRecordsAreReadOnce) {
  struct Case {
    const char* stored;  // nullptr: no record
    const char* after;
  };
  const Case cases[] = {
      {nullptr, "2026-03-05"},
      {"2026-03-04", "2026-03-05"},      // yesterday
      {"2026-03-05", "2026-03-05"},      // today
      {"2026-12-24", "2026-12-24"},      // later than today: left as it is
      {"1/1/2000", "2026-03-05"},        // the old default in the culture form
      {"12/24/2026", "2026-12-24"},      // an old later date is kept, in the new form
      {"3/5/2026", "2026-03-05"},
      {"24.12.2026", "2026-03-05"},      // unreadable: never
      {"2026-02-30", "2026-03-05"},      // no such day: never
      {"", "2026-03-05"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.stored ? c.stored : "no record");
    world().Prefs().DeleteKey(HomeScreenPlayBtn::DAILY_REWARD_DATE);
    if (c.stored) world().Prefs().SetString(HomeScreenPlayBtn::DAILY_REWARD_DATE, c.stored);
    SetToday(2026y / 3 / 5);
    HomeScreenPlayBtn::UpdateDailyRewardDate();
    EXPECT_EQ(Stored(), c.after);
  }
  EXPECT_TRUE(LogHas("\"DailyRewardDate\" holds \"24.12.2026\", which is no date; it counts as never"));
}

// Dates compare as days, not as texts: "2026-10-01" is later than "2026-9-30" would be as text.
TEST_F(HomeScreenPlayBtnTest, ParsedDatesCompareAsDays) {
  auto a = HomeScreenPlayBtn::ParseStoredDate("9/30/2026");
  auto b = HomeScreenPlayBtn::ParseStoredDate("2026-10-01");
  ASSERT_TRUE(a && b);
  EXPECT_LT(*a, *b);
  EXPECT_FALSE(HomeScreenPlayBtn::ParseStoredDate("2026-1-"));
  EXPECT_FALSE(HomeScreenPlayBtn::ParseStoredDate("-1/2/2026"));
}

}  // namespace
