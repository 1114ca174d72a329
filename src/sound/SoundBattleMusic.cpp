/*
 * Keeps the battle music state as plain words in one shared cState. SoundPause turns the state on
 * and SoundResume turns it off, but while the barrier hold is on a resume is only noted, and
 * SoundBarrierHoldOff carries it out. Raised flags go to SoundState instead, apart from cState.
 */
#include "sound/SoundBattleMusic.h"

#include "sound/bgm/SoundState.h"

namespace {
SoundBattleMusic::cState gState;
} // namespace

SoundBattleMusic::cState& SoundBattleMusic::State()
{
    return gState;
}

void SoundBattleMusic::Reset()
{
    gState = cState{};
}

void SoundPause(int flags, int kind, int number)
{
    // Counted before the flags test, so calls that change nothing else count too.
    ++gState.pauses;
    if (flags != 0)
        return;
    gState.battleMusic = 1;
    // A new pause cancels a resume still waiting: hold on, resume, pause, hold off leaves
    // battleMusic at 1.
    gState.pendingResume = 0;
    if (kind != 2 && number != -1) {
        gState.situationKind = kind;
        gState.situationNumber = number;
    }
}

void SoundResume(int flags)
{
    ++gState.resumes;
    if (flags != 0)
        return;
    if (gState.barrierHold) {
        gState.pendingResume = 1;
        return;
    }
    gState.battleMusic = 0;
}

void SoundBarrierHoldOn(int flags)
{
    gState.barrierHold = 1;
    if ((flags & 2) != 0)
        gState.holdBit = 1;
}

void SoundBarrierHoldOff(int flags)
{
    static_cast<void>(flags);
    gState.barrierHold = 0;
    gState.holdBit = 0;
    if (gState.pendingResume) {
        gState.pendingResume = 0;
        gState.battleMusic = 0;
    }
}

void SoundRaiseStateFlag(unsigned flag)
{
    // SetBits is given the whole word, so the bits already set are merged in to keep them.
    SoundState::SetBits(SoundState::GetBits() | flag);
}
