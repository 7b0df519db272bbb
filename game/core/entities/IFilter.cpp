/*
 * Adds and removes partner ids in batches; duplicates and absent ids change nothing.
 */
#include "game/core/entities/IFilter.h"

namespace Core {

void IFilter::AddInteractors(std::span<const int> ids) { interactors.insert(ids.begin(), ids.end()); }

void IFilter::RemoveInteractors(std::span<const int> ids) {
  for (int id : ids) interactors.erase(id);
}

}  // namespace Core
