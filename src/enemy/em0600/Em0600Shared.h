#pragma once
// What em0600 and its pieces share: the halt bit, the game-flag words
// they write (word 18: the fight's bits), the difficulty's strong form and
// the drain of the body's commands into a piece.

#include "hw/app/GameFlags.h"
#include "obj/ObjActionTable.h"
#include "obj/cGameObj.h"
#include "obj/ObjCommandQueue.h"
#include "state/GameProgress.h"

#include <cmath>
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

// The point of an object's local frame (its position and turn).
inline D3DXVECTOR4 Local(const cGameObj& o, float x, float y, float z)
{
    const D3DXMATRIX& m = o.RotationMatrix();
    const D3DXVECTOR4& p = const_cast<cGameObj&>(o).Position();
    return D3DXVECTOR4(p.x + x * m._11 + y * m._21 + z * m._31, p.y + x * m._12 + y * m._22 + z * m._32,
                       p.z + x * m._13 + y * m._23 + z * m._33, 1.0f);
}

// v made unit; zero stays zero.
inline D3DXVECTOR3 Normalised(const D3DXVECTOR3& v)
{
    const float l = std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
    return l > 1e-6f ? D3DXVECTOR3(v.x / l, v.y / l, v.z / l) : D3DXVECTOR3(0.0f, 0.0f, 0.0f);
}

// The body's rumbles on its sequence flags 30, 31, 20 and 21.
inline void Rumble(const cObjMot& o)
{
    static constexpr ObjSeqRumble kRumbles[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};
    ObjRumbleOnSeqFlags(o, kRumbles);
}

} // namespace em0600Shared
