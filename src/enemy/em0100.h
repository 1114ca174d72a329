#pragma once
// The colosseum boss em0100 and its part em0102: least forms of the
// operations room 0x150 calls. Their words are the one record of
// Em0100Words (camera/Em0100Words.h), whatever was last stored.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

class em0100 {
public:
    static constexpr std::uint32_t kId = 0x20100;
    static constexpr std::int32_t kColosseumAction = 39;
    static constexpr std::int32_t kRestartHp = 50000, kRetryHp = 90000;
    static constexpr std::int32_t kColosseumState = 4;

    // Once: keeps the platform, action 39, hp 50000 on a restart, boss
    // state 4.
    static void StartColosseumMode(cGameObj* boss, cGameObj* platform, int restart);
    // Its key-3 effects killed, its part idle, hp 90000.
    static void ResetForRetry(cGameObj* boss);
    // Hp 0 and its end sequence.
    static void OnEventEnd(cGameObj* boss);
    static int ZoneOn();
    static int ZoneOff();
    static int ColosseumRequested(cGameObj* boss);
    static int BossState();

    // Its side of the player's struggles 308-312: actions 52-56, started
    // by the entries. The step follows the player's linkState (52 and 53:
    // 4, 8 and 12 for 1, 2 and 3; 54: 2 for 1), and is only ever raised;
    // kept in Em0100Words too.
    static constexpr std::int32_t kTripleStruggle = 52, kTripleStruggleB = 53, kStruggle = 54;
    static void FollowLinkState(cGameObj* boss, int linkState);
    // The player set down after its arena hold (387): the rotation reset,
    // the boss turned toward the point, its parts reset (counted).
    static void ReleaseAfterHold(cGameObj* boss, const D3DXVECTOR4& player);
    static int releases;
};

class em0102Part {
public:
    static constexpr const char* kIdleMotion = "em0102.dat\\em0102_000.mot";
    static constexpr float kIdleBlend = 20.0f;

    static void PlayIdle(cGameObj* part);
    static int idles;
};
