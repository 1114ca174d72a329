#pragma once
// The twenty actions of em00c0, in table order; the dispatcher runs 0 for a
// number outside. The comment is what each row plays.

#include <cstdint>

enum eEm00c0Action : std::int32_t {
    kEm00c0Idle,            // 001; a random draw
    kEm00c0Attack,          // 034 with its sequence _0
    kEm00c0AttackSecond,    // 034 with its sequence _1
    kEm00c0LimbReach,       // 050, 052 with layer 05b, 053
    kEm00c0LimbAttack,      // 05c with layers 05e, 05f
    kEm00c0LimbAttackOther, // 05d with layers 061, 060
    kEm00c0ThreePart,       // 035, 036, 037
    kEm00c0Wait,            // 001
    kEm00c0SequenceA,       // 02e, 052 with layer 05b, 001
    kEm00c0ReachHold,       // 052 with layer 05b, 051
    kEm00c0ReachRest,       // 052 with layer 05b, 051, 053, 001
    kEm00c0PhaseAttack,     // 030
    kEm00c0StrikeSeries,    // 001, 052, 053, 054-05a
    kEm00c0Stagger,         // 10a
    kEm00c0GrabStruggle,    // 017
    kEm00c0StruggleEnd,     // 032 with its sequence _0 or _1
    kEm00c0FinalStart,      // 062
    kEm00c0FinalAttacks,    // 050, 052, 053, 05c-061
    kEm00c0SequenceB,       // 10b, 10c, 10d
    kEm00c0Defeat,          // none
    kEm00c0ActionCount
};
static_assert(kEm00c0ActionCount == 20);
