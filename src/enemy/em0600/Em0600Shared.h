#pragma once
// What em0600 and its pieces share: the halt bit, the game-flag words
// they write (word 18: the fight's bits), the difficulty's strong form and
// the drain of the body's commands into a piece.

#include "hw/app/GameFlags.h"
#include "obj/ObjCommandQueue.h"
#include "state/GameProgress.h"

#include <cstdint>

namespace em0600Shared {

constexpr int kSceneWord = 6;
constexpr std::uint32_t EnemyFreezeBit = 0x20000000u;
constexpr int kAppWord = 2;
constexpr int kFightWord = 18;
constexpr std::uint32_t kArmCycleBit = 0x200u, kNearLimbBit = 0x400u;
constexpr int kNoKey = static_cast<int>(0x80000000u);

inline bool Halted()
{
    return GameFlags::Test(kSceneWord, EnemyFreezeBit);
}

inline int Difficulty()
{
    return gGameProgress.difficulty;
}

// Difficulty 3 or 4.
inline bool Strong()
{
    const int d = Difficulty();
    return d == 3 || d == 4;
}

// The commands queued to a piece, each to its ApplyCommand.
template <class Piece>
void DrainCommands(Piece& piece)
{
    ObjCommandQueue::Drain(
        piece,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            static_cast<Piece&>(target).ApplyCommand(c.command, c.value);
        },
        nullptr);
}

} // namespace em0600Shared
