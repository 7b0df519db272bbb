#pragma once

#include "game/core/storage/AssetHandler.h"

// The group of object templates; it keeps the records of an ordinary group.
struct TemplateAssetHandler : AssetHandler {};
