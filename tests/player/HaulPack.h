#pragma once
// The soldier family's pack "em000e.dat" with the haul's five motions
// (511-515): the fixture idle, each with an empty sequence.

#include "PlayerFixture.h"
#include "fixtures/DatWriter.h"
#include "fixtures/motion/MotWriter.h"
#include "fixtures/motion/SeqWriter.h"

#include <string>
#include <vector>

namespace player_test {

inline fixtures::Bytes HaulPack()
{
    std::vector<fixtures::DatMember> members;
    for (const char* n : {"511", "512", "513", "514", "515"}) {
        const std::string base = std::string("pl0010_") + n;
        members.push_back({base + ".mot", "mot", fixtures::WriteMot(IdleMotion())});
        members.push_back({base + "_0.seq", "seq", fixtures::WriteSeq(fixtures::SeqSpec{})});
    }
    return fixtures::BuildDat(members);
}

} // namespace player_test
