#pragma once
// The spirit em1010: least forms of the operations room 0x210 calls. Its
// grab target and linked object are kept by reference in one record (one
// spirit at a time); logged.

#include "obj/cObjRef.h"

#include <cstdint>
#include <string>

class cGameObj;

class em1010 {
public:
    static constexpr std::uint32_t kId = 0x21010;
    static constexpr std::int32_t kGrabAction = 30;

    struct cWords {
        cObjRef spirit;
        cObjRef grabbed;
        cObjRef linked;
        std::int32_t linkedShown = 0;
        std::int32_t eventMotion = 0;
        // The event motion last asked for.
        std::string eventMotionName;
        std::int32_t captiveStage = 0;
    };
    static cWords& Words();

    // The target kept as its grab target and action 30; null without one.
    static cGameObj* Grab(cGameObj* spirit, cGameObj* target);
    // Grab target cleared, action 0.
    static void ReleaseGrab(cGameObj* spirit);
    // 1 while it holds a grab target.
    static int IsGrabbing(const cGameObj* spirit);
    static void ActivateLinked(cGameObj* spirit);
    static void DeactivateLinked(cGameObj* spirit);
    static void PlayEventMotion(cGameObj* spirit, const char* motion, float frame);
    // The stage of the captive sequence of the one it holds (0-9), queued
    // for her; logged when it changes.
    static void SetCaptiveStage(cGameObj* spirit, std::int32_t stage);
};
