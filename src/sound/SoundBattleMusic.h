#pragma once
// What the battles ask of the sound manager: the battle music state and its
// situation, the barrier hold and the sound state flags (music tracks are
// SoundBgm's). Stand-in until the game-side sound runtime exists: nothing plays;
// the state words are kept (tests read them).

namespace SoundBattleMusic {
struct cState {
    int battleMusic = 0;      // state bit 0x10
    int situationKind = -1;
    int situationNumber = -1;
    int barrierHold = 0;      // state bit 8
    int holdBit = 0;
    int pendingResume = 0;    // a resume deferred by the barrier hold
    int pauses = 0;
    int resumes = 0;
};
cState& State();
void Reset();
} // namespace SoundBattleMusic

// Flags 0: enters the battle music state and switches the music situation
// to (kind, number) unless kind is 2 or number -1.
void SoundPause(int flags, int kind, int number);
// Flags 0: leaves it (deferred while the barrier hold is active).
void SoundResume(int flags);
void SoundBarrierHoldOn(int flags);
// Leaves the hold; a deferred resume then runs unless the battle state is on.
void SoundBarrierHoldOff(int flags);
// Sets bits of the sound situation word.
void SoundRaiseStateFlag(unsigned flag);
