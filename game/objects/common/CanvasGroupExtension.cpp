/*
 * Registers the marker under its bare name, without the namespace.
 */
#include "game/objects/common/CanvasGroupExtension.h"

#include "engine/core/TypeRegistry.h"

ENGINE_REGISTER_TYPE(_Brindlewood::Scripts::CanvasGroupExtension, "CanvasGroupExtension");
