/*
 * Keeps a speed pair and a word of hint bits in one static struct, so a reset is a single
 * assignment.
 */
#include "scene/StageScriptWords.h"

namespace {

struct cStageScriptWords {
    std::int32_t speed[2] = {0, 0};
    std::uint32_t hint = 0;
};
cStageScriptWords gStageScriptWords;

} // namespace

void SetScriptSpeedPair(std::int32_t a, std::int32_t b)
{
    gStageScriptWords.speed[0] = a;
    // The pair (30, 0) stores 30 twice, while (30, 20) keeps both values.
    gStageScriptWords.speed[1] = b > 0 ? b : a;
}

std::int32_t ScriptSpeedWord(int which)
{
    return which == 0 || which == 1 ? gStageScriptWords.speed[which] : 0;
}

std::uint32_t StageHintWord()
{
    return gStageScriptWords.hint;
}

void SetStageHintBits(std::uint32_t bits)
{
    gStageScriptWords.hint |= bits;
}

void ClearStageHintBits(std::uint32_t bits)
{
    gStageScriptWords.hint &= ~bits;
}

void ResetStageScriptWords()
{
    gStageScriptWords = cStageScriptWords{};
}
