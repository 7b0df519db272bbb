#pragma once

#include <string>
#include <vector>

namespace engine {
class Sprite;
}

namespace Core::Systems {

// The reward objects of the player's progress: whether an object can still be given, marking it
// given and then shown, drawing rewardable objects at random, and an object's prize-wheel picture.
// Keeps nothing: every call reads the table anew. A row goes rewardable -> rewarded -> shown.
class RewardSystem {
 public:
  bool IsRewardable(const std::string& guid) const;
  bool IsNotShown(const std::string& guid) const;
  bool ContainsGUID(const std::string& guid) const;
  // Marks every row of the GUID rewarded.
  void RewardObject(const std::string& guid) const;
  // Marks every already rewarded row of the GUID shown; a row not yet rewarded stays as it is.
  void ShowObject(const std::string& guid) const;
  // n different GUIDs of rows not yet rewarded, in the order drawn; fewer when fewer remain.
  std::vector<std::string> GetRandomRewardableObjectsGUID(int n) const;
  // The prize-wheel sprite of a rewardable object (the last row's of that GUID); none otherwise.
  engine::Sprite* GetRewardObjectSprite(const std::string& guid) const;
};

}  // namespace Core::Systems
