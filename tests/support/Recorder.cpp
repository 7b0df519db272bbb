/*
 * Registers the recorder with the engine's type registry as "Recorder".
 */
#include "support/Recorder.h"

#include "engine/core/TypeRegistry.h"

using testing_support::Recorder;
ENGINE_REGISTER_TYPE(Recorder, "Recorder");
