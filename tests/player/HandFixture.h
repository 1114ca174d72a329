#pragma once
// The fixture player with the motions of the own hand moves: the idle and
// the authored hits, stances, follow-throughs and returns with their
// sequences, on scripted pads, with test weapon objects (gun kind 0) in the
// four slots of set 0 and their slot aims prepared.

#include "PlayerFixture.h"
#include "WeaponWorld.h"
#include "demodata/DemoHandMotions.h"
#include "hw/input/HwPad.h"
#include "hw/input/InputPoll.h"

#include <memory>

namespace player_test {

inline fixtures::Bytes HandMotionPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

// The hand and foot weapon objects of set 0 and their slot aims.
inline bool ArmTestWeapons(pl0000* p)
{
    gGameProgress.weaponSets.activeSet = 0;
    if (p->CreateWeaponObjects(0, 0, 0) != 1 || p->CreateWeaponObjects(0, 1, 0) != 1)
        return false;
    for (int s = 0; s < pl0000::kAimSlots; ++s) {
        if (p->mWeaponObj[0][s] == nullptr)
            return false;
        p->InitSlotAim(s, 0);
    }
    return true;
}

struct cHandWorld {
    // Outlives the world: the player and its weapons go first.
    weapon_test::cTestWeaponRows weapons;
    std::unique_ptr<cPlayerWorld> world;
    pl0000* p = nullptr;

    bool Make() { return MakeWith(HandMotionPack()); }
    bool MakeWith(const fixtures::Bytes& motions)
    {
        world = std::make_unique<cPlayerWorld>(cPlayerPacks().costume, motions);
        if (!world->ready)
            return false;
        gGameProgress.difficulty = 2;
        weapons.Install();
        p = world->MakePlayer();
        if (p != nullptr && !ArmTestWeapons(p))
            return false;
        gPadCombined = Hw::cPadState{};
        if (p != nullptr)
            world->Frame();
        return p != nullptr;
    }
    ~cHandWorld() { gPadCombined = Hw::cPadState{}; }
    static std::uint32_t Button(int n) { return cGameProgress::GetActionButtons(n); }
    // One frame with the stick at (x, y) and the buttons held (pressed on
    // the frame they go down).
    void Frame(std::uint32_t down = 0, float x = 0.0f, float y = 0.0f)
    {
        gPadCombined.pressed = down & ~gPadCombined.down;
        gPadCombined.released = gPadCombined.down & ~down;
        gPadCombined.down = down;
        gPadCombined.leftX = x;
        gPadCombined.leftY = y;
        world->Frame();
    }
};

} // namespace player_test
