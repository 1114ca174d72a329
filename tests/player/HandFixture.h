#pragma once
// The fixture player with the motions of the own hand moves: the idle and
// the authored hits, stances, follow-throughs and returns with their
// sequences, on scripted pads.

#include "PlayerFixture.h"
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

struct cHandWorld {
    std::unique_ptr<cPlayerWorld> world;
    pl0000* p = nullptr;

    bool Make() { return MakeWith(HandMotionPack()); }
    bool MakeWith(const fixtures::Bytes& motions)
    {
        world = std::make_unique<cPlayerWorld>(cPlayerPacks().costume, motions);
        if (!world->ready)
            return false;
        gGameProgress.difficulty = 2;
        p = world->MakePlayer();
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
