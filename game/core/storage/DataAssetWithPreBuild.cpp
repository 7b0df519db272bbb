/*
 * Supplies a default export hook that finishes at once, so derived assets need not override it.
 */
#include "game/core/storage/DataAssetWithPreBuild.h"

engine::Routine DataAssetWithPreBuild::PreBuildForExport(WorldAssetManager*) { co_return; }
