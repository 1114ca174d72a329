#pragma once
// Room 0x210's names for its mirror gates (gm022b, of class gm011f): each
// call does nothing unless `gate` is a live gate.

#include <cstdint>

class cGameObj;

class gm022b {
public:
    static constexpr std::uint32_t kId = 0x5022b;

    // 1 while the gate is closed (gm011f::IsClosed).
    static int IsIdle(const cGameObj* gate);
    // gm011f::Open: rise, hold (-100 until lowered) and lower frames.
    static void StartMove(cGameObj* gate, float rise, float hold, float lower);
    // gm011f::LowerNow.
    static void SetModeSpeed(cGameObj* gate, float lower);
    // gm011f::UpdateFromPlates over the three plates (the angle word the
    // room gives them plays no part); 1 when all three count.
    static int CheckLineUp(cGameObj* gate, cGameObj* const pieces[3], float angle);
    // gm011f::KillPlateEffects.
    static void KillPlateEffects(cGameObj* gate);
};
