#pragma once
// The crank gm017c the player turns once: waiting, it offers the turn
// (prompt 116) to a player in the box in front of it; the player's take
// starts its turning motion, after which its wheel (bone 6) turns on to pi
// with effect 0 on. A room entered again sets it turned at once.

#include "gimmick/base/cGimmickObj.h"
#include "obj/cFieldGimmick.h"
#include "obj/catalogue/cCatalogueObj.h"

#include <cstdint>

class gm017c : public cCatalogueObj<cGimmickObj>, public cFieldGimmick {
public:
    using cCatalogueObj<cGimmickObj>::cCatalogueObj;
    static constexpr std::uint32_t kId = 0x5017c;
    enum eAction : int { kWait = 0, kTurn = 1, kActionCount = 2 };
    enum eWaitStep : int { kWaitStart = 0, kWaitOffer = 1, kTurnedStart = 2, kTurned = 3 };
    static constexpr int kWheelBone = 6, kTimeChannel = 3;
    static constexpr float kWheelStep = 0.0139626f, kPi = 3.14159265f;
    static constexpr float kCueFrame = 56.0f, kEffectFade = 30.0f;
    static constexpr int kOfferedAction = 369;
    static constexpr int kOfferWord = 2, kEventWord = 6;
    static constexpr std::uint32_t kOfferBit = 0x80000000u, kEventBit = 0x4000000u, kMatrixBit = 0x10000000u;

    int Init() override;
    void PreUpdate() override { turnedPulse = 0; }
    void Update() override;
    void PostUpdate() override;
    void Release() override;
    void ExecOperate() override { TurnWheel(); }
    cFieldGimmick* FieldGimmick() override { return this; }
    // The player's take (its action 369).
    void FieldStart() override { StartTurn(); }

    void StartTurn() { SetAction(kModeNormal, kTurn, 0, 0); }
    void SetTurned();
    // 0.8 degrees a call toward the end angle (pi once turned, else 0).
    void TurnWheel();
    // Turning or turned.
    int IsStarted() const { return action == kTurn || endAtPi != 0 ? 1 : 0; }

    std::uint32_t endAtPi = 0;
    std::uint32_t turnedPulse = 0;
    // The z rotation of bone 6.
    float wheelAngle = 0.0f;
    float stepTimer = 0.0f;
    // Cues of the turn played (tests read it).
    std::int32_t turnCues = 0;

private:
    void ActWait();
    void ActTurn();
    void OfferTurn();
    void ApplyWheel();
};
