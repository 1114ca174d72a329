#pragma once
// The child pl0045 that follows the heroine in chapter 5: least forms of
// the operations room 0x210 calls. Its watch target and carrier are kept
// by reference in one record (one child at a time); logged.

#include "sound/cObjRef.h"

#include <cstdint>

class cGameObj;

class pl0045 {
public:
    static constexpr std::uint32_t kId = 0x10045;
    static constexpr std::int32_t kCarriedAction = 8, kWatchAction = 14, kWatchEndAction = 13, kTakenAction = 7;

    struct cWords {
        cObjRef watchTarget;
        cObjRef carrier;
        std::int32_t eventMotion = 0;
        std::int32_t disabledWithCompanion = 0;
        std::int32_t followAllowed = 0;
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
};
