#pragma once

#include <vector>

#include "game/palette/creators/CharacterAssetManagerBase.h"
#include "game/palette/creators/CreatureCategories.h"

namespace Common::Scripts::CharacterCreator {

// The monster creator's catalogue: the 23 creature categories, no packs, one page holding the
// whole category.
class MonsterAssetManager : public CharacterAssetManagerBase, public CreatureCategories {
 public:
  // Content fields (keys as named): those of the creature categories.

  void VisitFields(engine::FieldVisitor& v) override;

 protected:
  std::vector<CatalogueCategory>& Categories() override;
  bool MergesPacks() const override { return false; }

 private:
  std::vector<CatalogueCategory> categories_;
};

}  // namespace Common::Scripts::CharacterCreator
