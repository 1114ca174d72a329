// The launchers of the set of hand codes 2 and 16 (102, and 103 without
// the held follow-up): the hit, a rise on the hand button at most twice
// per air time, and at the top of the rise the air held attack.

#include "player/action/wset/Wp00a9Set.h"

#include "esp/EspCallEffect.h"
#include "player/action/MoveWords.h"

#include <algorithm>

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;
using namespace wset;
using namespace wset::gun;

namespace {

constexpr int kSecondLauncher = 103;
constexpr int kMaxRises = 2;
constexpr float kRiseVelocity = 0.32f;
constexpr float kLauncherRiseFrames = 5.0f;
constexpr int kSecondRiseEffect = 49;
constexpr int kRiseCue = 0;

int LauncherSeq(pl0000& p, bool second)
{
    if (second)
        return 1;
    if (p.HandCode() != kCodeB)
        return 0;
    return TimerRunning(p) != 0 ? 3 : 2;
}

// While rising: the rise speed for its frames, then gravity while the
// player still goes up; without a rise the air damping.
void RiseRule(pl0000& p)
{
    if (p.actionWork.WordA(kRiseActive) == 0) {
        DampPlain(p);
        return;
    }
    if (p.actionWork.Float(kFallFrames) > 0.0f) {
        own_moves::CountDown(p, kFallFrames);
        p.mVelocity.y = p.actionWork.Float(kRiseSpeed);
    } else if (p.mVelocity.y > 0.0f) {
        p.mVelocity.y -= p.mGravity * p.timeScale;
    }
}

} // namespace

// Actions 102 and 103.
void pl0000::ExecGunLauncher()
{
    const bool second = action == kSecondLauncher;
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkBuffers);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            NoteStart(*this);
            CountChallengeA();
            TurnForAttack(0);
            const bool air = IsGrounded() == 0;
            StartMotion(*this, kPack, air ? 0x18a : 0x180, LauncherSeq(*this, second), kStartBlend);
            EffectPair(*this, air ? 9 : 14);
            parameter = air ? 1 : 0;
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            attackHold = 1;
            DischargeAndFlash(*this);
            actionWork.SetWordA(kRiseActive, 0);
            actionWork.SetFloat(kRiseSpeed, 0.0f);
            actionWork.SetFloat(kFallFrames, 0.0f);
            attackFaceTimer = kTurnFrames;
            mVelocity.y = 0.0f;
            go(1);
            return eFrame::kOn;
        }
        case 1:
        case 3: {
            const bool finished = UpdateActionMotion() != 0;
            if (!A(*this, kEndWindow) || step == 3)
                RaiseWeaponMarker(*this);
            if (step == 3)
                DetectHold(*this);
            if (step == 1 && airJumpCount < kMaxRises && B(*this, gun::kRiseWindow) &&
                IsButtonDown(kHandButton) != 0) {
                actionWork.SetFloat(kRiseSpeed, kRiseVelocity);
                actionWork.SetWordA(kRiseActive, 1);
                actionWork.SetFloat(kFallFrames, kLauncherRiseFrames);
                if (IsGrounded() == 0)
                    frame.airJumpUsed = 1;
                if (airJumpCount >= 1)
                    EspManager::CallEffectOnObject(own_moves::kOwnBank, kSecondRiseEffect, &timeScaleHandle, this,
                                                   static_cast<int>(kPairKey), nullptr, 0);
                ++airJumpCount;
                PlaySe(kRiseCue, move_words::kPlayerCues, 1, 0);
                step = 2;
            }
            RiseRule(*this);
            if (finished) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            if (step == 3 && !second && mVelocity.y <= 0.0f && attackHold != 0)
                SetPlayerAction(kModeNormal, kAirHeld, 0, 0);
            return eFrame::kOn;
        }
        case 2:
            StartMotion(*this, kPack, parameter == 1 ? 0x039 : 0x038, 0, 5.0f);
            attackHold = 1;
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            go(3);
            return eFrame::kOn;
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    CommonTail(*this, cTail{false, true, true, false, true});
    if (A(*this, kSpecialPropWindow) && PropsAllowed(*this)) {
        if (second)
            TrySpecialPropAttack(23);
        else
            SpawnSpecialProp(61);
    }
}
