/*
 * Turns rows of the progress tables into single text lines by filling fixed format strings from
 * each row's own fields; the database is neither read nor written here.
 */
#include <fmt/format.h>

#include "game/progression/QuestTable.h"
#include "game/progression/RewardObjectTable.h"
#include "game/progression/UserTable.h"

namespace _Brindlewood::Database {

namespace {
const char* Flag(bool b) { return b ? "True" : "False"; }
}  // namespace

std::string UserTable::ToString() const {
  return fmt::format("Name: {0} , Experience: {1} , Coins: {2} , Last Save: {3}", name, experience, coins, last_save);
}

std::string QuestTable::ToString() const {
  // A quest without a target prints like one whose target is the empty string, because
  // value_or("") merges the two, although they count actions differently.
  return fmt::format("action_id: {} , to_perform_on: {} , repetitions: {}", action_id, to_perform_on.value_or(""),
                     repetitions);
}

std::string RewardObjectTable::ToString() const {
  return fmt::format("GUID: {}Spin Wheel Sprite GUID{} Is Rewarded: {} Is Shown: {}", guid, spinWheelSpriteGUID,
                     Flag(isRewarded), Flag(isShown));
}

}  // namespace _Brindlewood::Database
