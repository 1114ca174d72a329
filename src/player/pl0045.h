#pragma once
// The child pl0045 that follows the heroine in chapter 5: least forms of
// the operations room 0x210 calls and of the player's switches (397, 398).
// Its watch target and carrier are kept by reference in one record (one
// child at a time); logged.

#include "obj/cObjRef.h"

#include <cstdint>

class cGameObj;

class pl0045 {
public:
    static constexpr std::uint32_t kId = 0x10045;
    static constexpr std::int32_t kCarriedAction = 8, kWatchAction = 14, kWatchEndAction = 13, kTakenAction = 7;
    static constexpr std::int32_t kSwitchBackAction = 16, kSwitchBackStep = 20, kSwitchOutAction = 17;

    struct cWords {
        cObjRef watchTarget;
        cObjRef carrier;
        std::int32_t eventMotion = 0;
        std::int32_t disabledWithCompanion = 0;
        std::int32_t followAllowed = 0;
        // 1 while the player carries it.
        std::int32_t carried = 0;
        std::int32_t childReleases = 0;
        // Frames until it may call the player again.
        float callTimer = 0.0f;
        std::int32_t calls = 0;
    };
    static cWords& Words();

    // Health back to its maximum.
    static void RestoreHealth(cGameObj* child);
    // Watching its watch target again, or action 0 without one.
    static void ResumeIdle(cGameObj* child);
    static void StartWatching(cGameObj* child, cGameObj* target);
    static void EndWatchPose(cGameObj* child);
    static void EnterTakenPose(cGameObj* child);
    static void StartCarriedBy(cGameObj* child, cGameObj* carrier);
    static void SetDisabledWithCompanion(cGameObj* child, int on);
    static void PlayEventMotion(cGameObj* child, const char* motion, float frame);
    // Control passes to it (397): detached, scale 1, its action 17, no
    // longer carried.
    static void OnSwitchOut(cGameObj* child);
    // Control passes back (398): detached, scale 1, its action 16 at step
    // 20, carried again, its own child object let go.
    static void OnSwitchBack(cGameObj* child);
    // It is the partner character (gPartnerCharacter) from its start to its
    // release.
    static void Register(cGameObj* child);
    static void Unregister(cGameObj* child);
    // Its calls of the player (with no enemy within 100 units, which the
    // caller knows): from more than 15 units away, once its call timer has
    // run out (then 120 frames), the call run (406); within 3 units in its
    // early states the greet (407). Neither while the player is in one.
    static constexpr float kCallFarSq = 225.0f, kGreetNearSq = 9.0f, kCallWait = 120.0f;
    static void CallPlayer(cGameObj* child, int enemyNear, int early);
};
