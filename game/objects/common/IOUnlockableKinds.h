/*
 * Gives each lockable kind a plain class name, which can then be registered as a type. The bodies
 * are empty because the behaviour comes from the IOUnlockable template, which forwards calls to
 * the base kind or holds them back depending on the lock.
 */
#pragma once

#include "game/bases/common/IOSimpleTap.h"
#include "game/bases/locations/IOAnimatedDoor.h"
#include "game/bases/locations/IOEatableItem.h"
#include "game/bases/locations/IORotatingFiller.h"
#include "game/bases/locations/IOTrolly_Princess.h"
#include "game/characters/EyeWear.h"
#include "game/characters/HeadWear.h"
#include "game/characters/Scarf.h"
#include "game/objects/common/IOMagnifyingGlass.h"
#include "game/objects/common/IORocket.h"
#include "game/objects/common/IOUnlockable.h"

// The coin-locked kinds: each is its base kind behind the coin lock (IOUnlockable).
class IOUnlockableSimpleTap : public IOUnlockable<Core::IOSimpleTap> {};
// A base used here must have virtual methods matching those IOUnlockable marks override; otherwise
// the class does not compile.
class IOUnlockableRotatingFiller : public IOUnlockable<Fablewick::DidivurAvuvo::IORotatingFiller> {};
class IOUnlockableEatableItem : public IOUnlockable<Fablewick::DidivurAvuvo::IOEatableItem> {};
// The leading :: picks the Scarf of the global namespace. Since C++11 the characters <:: are read
// as < followed by ::, so no space is needed between them.
class UnlockableScarf : public IOUnlockable<::Scarf> {};
class IOUnlockableAnimatedDoor : public IOUnlockable<Fablewick::DidivurAvuvo::IOAnimatedDoor> {};
class IOUnlockableTrolly_Princess : public IOUnlockable<PrincessCastle::IOTrolly_Princess> {};
class IOUnlockableRocket : public IOUnlockable<_Brindlewood::Scripts::IORocket> {};
class IOUnlockableMagnifyingGlass : public IOUnlockable<_Brindlewood::Scripts::IOMagnifyingGlass> {};
class UnlockableEyeWear : public IOUnlockable<Core::Entities::Character_2::Wearable::EyeWear> {};
class UnlockableHeadWear : public IOUnlockable<Core::Entities::Character_2::Wearable::HeadWear> {};
