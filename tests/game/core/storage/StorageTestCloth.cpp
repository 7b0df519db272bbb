/*
 * Enters the test cloth in the engine's type registry under its own name.
 */
#include "game/core/storage/StorageTestCloth.h"

#include "engine/core/TypeRegistry.h"

using storage_test::StorageTestCloth;
ENGINE_REGISTER_TYPE(StorageTestCloth, "StorageTestCloth");
