#pragma once
// The arch foes em0071 and em0072 (one family): the operations room 0x210
// calls. On an em0070 body the armour and finish calls are the class's own
// (StripArmourA/B, StripArmourKeepHead, BeginScriptedFinish); a foe of
// another class keeps the words of one record per family member by object
// reference (the foe of the god world and the carrier of the street). The
// rider is an em0070 body's partnerActor (the record's for another class).

#include "obj/cObjRef.h"

#include <cstdint>

class cObj;

class cGameObj;

class em0071 {
public:
    static constexpr std::uint32_t kId = 0x20071, kCarrierId = 0x20072;
    static constexpr std::uint32_t kPartFlags = 0xF8000000u;
    static constexpr std::uint32_t kHoldA = 0x80000004u, kHoldB = 0x40000004u, kHoldClear = 0xC0000004u;
    static constexpr std::int32_t kRiderState = 19;
    static constexpr std::int32_t kSecondStageAction = 67;

    struct cWords {
        cObjRef foe;
        cObjRef rider;
        std::uint32_t eventWord = 0;
        std::uint32_t partFlags = 0;
        std::int32_t secondStage = 0;
        std::int32_t riderState = 0;
    };
    // The record of that foe (the god world's em0071 or the carrier em0072).
    static cWords& Words(std::uint32_t id);

    static void SetRider(cGameObj* foe, cGameObj* rider);
    // The foe's rider (an em0070 body's partnerActor), null when none.
    static cObj* Rider(const cGameObj* foe);
    static int HasRider(const cGameObj* foe);
    // The rider activated with state 19.
    static void ReleaseRider(cGameObj* foe);
    // The rider deactivated, retired and let go.
    static void RetireRider(cGameObj* foe);
    static void SetEventHoldA(cGameObj* foe);
    static void SetEventHoldB(cGameObj* foe);
    static void ClearEventHold(cGameObj* foe);
    // Second-stage word raised, action 67 (parameter 1 with bit 31 of its
    // part flags, else 0).
    static void EnterSecondStage(cGameObj* foe);
};
