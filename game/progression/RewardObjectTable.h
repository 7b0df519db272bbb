#pragma once

#include <string>

#include "engine/database/Database.h"

namespace _Brindlewood::Database {

// One object that can be given as a reward: rewardable, then rewarded, then shown.
struct RewardObjectTable {
  static constexpr const char* TableName = "RewardObjectTable";

  // Content fields (keys as named):
  std::string guid;                 // the object's template GUID; primary key
  std::string spinWheelSpriteGUID;  // asset GUID of the object's prize-wheel picture
  bool isRewarded = false;          // the player was given the object; default false
  bool isShown = false;             // the reward was shown to the player; default false

  void VisitColumns(engine::database::ColumnVisitor& v) {
    v.Column("guid", guid, engine::database::PrimaryKey);
    v.Column("spinWheelSpriteGUID", spinWheelSpriteGUID);
    v.Column("isRewarded", isRewarded);
    v.Column("isShown", isShown);
  }
  // "GUID: <guid>Spin Wheel Sprite GUID<guid> Is Rewarded: True Is Shown: False", for the log.
  std::string ToString() const;
};

}  // namespace _Brindlewood::Database
