#pragma once
// The fixture player's motion pack with the foot weapon code 8 kicks
// beside the own hand and kick motions; "wp00a5.dat" holds the set's own.

#include "KickFixture.h"
#include "demodata/DemoKick8Motions.h"

namespace player_test {

inline fixtures::Bytes Kick8OwnPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::KickMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::Kick8OwnMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

inline fixtures::Bytes Kick8SetPack() { return fixtures::BuildDat(demodata::Kick8SetMotionMembers()); }

} // namespace player_test
