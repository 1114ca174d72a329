#pragma once
// The fixture player with the motions of the own hand moves and kicks.

#include "HandFixture.h"
#include "demodata/DemoKickMotions.h"

namespace player_test {

inline fixtures::Bytes KickMotionPack()
{
    std::vector<fixtures::DatMember> members{{"pl0010_000.mot", "mot", fixtures::WriteMot(IdleMotion())}};
    for (fixtures::DatMember& m : demodata::HandMotionMembers())
        members.push_back(std::move(m));
    for (fixtures::DatMember& m : demodata::KickMotionMembers())
        members.push_back(std::move(m));
    return fixtures::BuildDat(members);
}

} // namespace player_test
