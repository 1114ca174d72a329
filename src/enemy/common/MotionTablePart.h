#pragma once
// A part whose motions are numbered rows of a constexpr table: each row
// names the motion file, the sequence of the normal and of the strong form,
// the blend (or the caller's), whether it plays mirrored, the stance it
// leaves the part in and the effect it calls. The part's end word
// (motionEnded) and motion number (currentMotion) are cEnemyPart's.

#include "obj/cEnemyPart.h"
#include "obj/MotionNames.h"

#include <cstdint>
#include <span>

struct cPartMotionRow {
    static constexpr std::int8_t kNone = -1;
    static constexpr std::int8_t kCallerBlend = -1;
    std::int16_t code = 0;
    // Sequence k of the normal and of the strong form (kNone: played
    // without a sequence).
    std::int8_t seq = kNone;
    std::int8_t strongSeq = kNone;
    // Blend frames, or the caller's.
    std::int8_t blend = kCallerBlend;
    bool mirrored = false;
    // The stance the row leaves (kNone keeps it).
    std::int8_t stance = kNone;
    // The effect of the normal and of the strong form (kNone: none).
    std::int16_t effect = kNone;
    std::int16_t strongEffect = kNone;
    bool idle = false;
};

class MotionTablePart : public cEnemyPart {
public:
    // The play flag of a mirrored motion.
    static constexpr std::uint32_t kMirrorFlag = 2;

    // Plays `row` as motion n: the file and sequence of the form, blend
    // (the row's, or callerBlend), mirrored by the row, the stance it sets;
    // the end word cleared and n kept. 0 when the file is missing (the set
    // reports it once): the number and stance are kept all the same.
    int PlayRow(const MotionNames& names, int n, const cPartMotionRow& row, float callerBlend, bool strong);
    // The row of n in a table whose rows are numbered from 0; rows outside
    // the table (or a negative n) are row 0.
    static const cPartMotionRow& RowOf(std::span<const cPartMotionRow> table, int n);

    std::int32_t stance = 0;
    std::int32_t idleMotion = 0;
    // The last row's effect (what the form asked for; -1 none).
    std::int32_t lastEffect = -1;
    // What the last row played (tests and the demo read them).
    std::int32_t playedCode = -1;
    std::int32_t playedSeq = -1;
    std::uint32_t playedFlags = 0;
};
