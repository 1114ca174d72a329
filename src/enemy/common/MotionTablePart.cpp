/*
 * Turns a numbered table row into a playing motion, choosing its normal or strong variant and
 * recording the outcome in the part's fields.
 */
#include "enemy/common/MotionTablePart.h"

#include "model/cMotion.h"

const cPartMotionRow& MotionTablePart::RowOf(std::span<const cPartMotionRow> table, int n)
{
    // The unsigned cast turns -1 into 4294967295, so one comparison catches both ends. The table
    // must have at least one row.
    const auto i = static_cast<std::size_t>(static_cast<std::uint32_t>(n));
    return i < table.size() ? table[i] : table[0];
}

int MotionTablePart::PlayRow(const MotionNames& names, int n, const cPartMotionRow& row, float callerBlend,
                             bool strong)
{
    // A strong form without its own sequence falls back to the normal one: seq 2 with strongSeq -1
    // gives 2.
    const int k = strong && row.strongSeq != cPartMotionRow::kNone ? row.strongSeq : row.seq;
    const float blend = row.blend == cPartMotionRow::kCallerBlend ? callerBlend : static_cast<float>(row.blend);
    const std::uint32_t playFlags = row.mirrored ? kMirrorFlag : 0u;
    if (row.stance != cPartMotionRow::kNone)
        stance = row.stance;
    idleMotion = row.idle ? 1 : 0;
    lastEffect = strong && row.strongEffect != cPartMotionRow::kNone ? row.strongEffect : row.effect;
    motionNumber = n;
    endWord = 0;
    playedCode = row.code;
    playedSeq = -1;
    playedFlags = playFlags;
    const MotFile m = names.NeedMotion(row.code);
    // The fields above are already stored, and playedSeq stays -1.
    if (!m)
        return 0;
    std::uint32_t seqSize = 0;
    const void* seq = k >= 0 ? names.FindSequence(row.code, k, &seqSize) : nullptr;
    if (seq != nullptr) {
        playedSeq = k;
        motion.PlaySeq(m, seq, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    } else {
        // Reached when k is negative or the sequence is not found; the motion still plays and the
        // result is still 1.
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    }
    return 1;
}
