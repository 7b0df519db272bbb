/*
 * Copies a stored row into plain values and derives the level from experience on request; the
 * static Lastlevel is one baseline shared by all instances.
 */
#include "game/progression/UserStatistics.h"

#include "engine/core/World.h"

UserStatistics::UserStatistics(const _Brindlewood::Database::UserTable& row)
    : Name(row.name), Experience(row.experience), Coins(row.coins), LastSave(row.last_save), UserTable(row) {}

std::pair<int, float> UserStatistics::LevelAndProgress(int experience) {
  float remainder = static_cast<float>(experience) - LevelDifference;
  float step = LevelDifference;
  int level = 1;
  // With 100 experience the remainder starts at 30; one pass makes it 30 - 140 = -110 at level 2,
  // and progress is (140 - 110) / 140, about 0.21.
  while (remainder >= 0) {
    step = static_cast<float>(LevelDifference) * static_cast<float>(level + 1);
    ++level;
    remainder -= step;
  }
  return {level, (step + remainder) / step};
}

std::pair<int, float> UserStatistics::GetUserLevelAndProgress(bool initialising) const {
  std::pair<int, float> result = LevelAndProgress(Experience);
  // Lastlevel is left as it is here, so the line repeats on later calls until InitLastLevel raises
  // the baseline.
  if (!initialising && Lastlevel < result.first) {
    if (engine::World* world = engine::World::Current())
      world->GetLog().Infof("lastLevel: {0} ;; userLevel: {1}", Lastlevel, result.first);
  }
  return result;
}

void UserStatistics::InitLastLevel() const {
  Lastlevel = LevelAndProgress(Experience).first;
  if (engine::World* world = engine::World::Current())
    world->GetLog().Infof("lastLevel Initiated: {0} ;; userLevel: {1}", Lastlevel, Lastlevel);
}
