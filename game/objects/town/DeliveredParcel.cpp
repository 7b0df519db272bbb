/*
 * Clears the remembered gift whenever a child leaves this object.
 */
#include "game/objects/town/DeliveredParcel.h"

#include "engine/core/TypeRegistry.h"

void DeliveredParcel::OnChildRemoved(Core::Entities::IEntity*) { gift.Reset(); }

ENGINE_REGISTER_TYPE(DeliveredParcel, "DeliveredParcel");
