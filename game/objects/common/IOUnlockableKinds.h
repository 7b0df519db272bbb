#pragma once

#include "game/characters/EyeWear.h"
#include "game/characters/HeadWear.h"
#include "game/characters/Scarf.h"
#include "game/locations/monsterhouse/IOAnimatedDoor.h"
#include "game/locations/monsterhouse/IOEatableItem.h"
#include "game/locations/monsterhouse/IORotatingFiller.h"
#include "game/locations/princesscastle/IOTrolly_Princess.h"
#include "game/objects/common/IOMagnifyingGlass.h"
#include "game/objects/common/IORocket.h"
#include "game/objects/common/IOSimpleTap.h"
#include "game/objects/common/IOUnlockable.h"

// The coin-locked kinds: each is its base kind behind the coin lock (IOUnlockable).
class IOUnlockableSimpleTap : public IOUnlockable<Core::IOSimpleTap> {};
class IOUnlockableRotatingFiller : public IOUnlockable<Fablewick::DidivurAvuvo::IORotatingFiller> {};
class IOUnlockableEatableItem : public IOUnlockable<Fablewick::DidivurAvuvo::IOEatableItem> {};
class UnlockableScarf : public IOUnlockable<::Scarf> {};
class IOUnlockableAnimatedDoor : public IOUnlockable<Fablewick::DidivurAvuvo::IOAnimatedDoor> {};
class IOUnlockableTrolly_Princess : public IOUnlockable<PrincessCastle::IOTrolly_Princess> {};
class IOUnlockableRocket : public IOUnlockable<_Brindlewood::Scripts::IORocket> {};
class IOUnlockableMagnifyingGlass : public IOUnlockable<_Brindlewood::Scripts::IOMagnifyingGlass> {};
class UnlockableEyeWear : public IOUnlockable<Core::Entities::Character_2::Wearable::EyeWear> {};
class UnlockableHeadWear : public IOUnlockable<Core::Entities::Character_2::Wearable::HeadWear> {};
