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
constexpr float kGunRiseFrames = 5.0f;
// Tells the shared rise helpers which work words of this set hold the rise. StartRise and RiseRule
// must be given the same three, or one would not see what the other stored.
constexpr cRiseWords kGunRise = {kRiseActive, kRiseSpeed, kFallFrames};

// Sequence of the launcher motion. Action 103 takes 1 with either hand code; action 102 takes 0
// with code 2, and with code 16 it takes 3 while the weapon's timer runs, else 2.
int LauncherSeq(pl0000& p, bool second)
{
    if (second)
        return 1;
    if (p.HandCode() != kCodeB)
        return 0;
    return TimerRunning(p) != 0 ? 3 : 2;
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
            // RiseRule runs from step 1 on, before a rise may have begun, so its words must say
            // "no rise" here.
            actionWork.SetWordA(kRiseActive, 0);
            actionWork.SetFloat(kRiseSpeed, 0.0f);
            actionWork.SetFloat(kFallFrames, 0.0f);
            attackFaceTimer = kTurnFrames;
            mVelocity.y = 0.0f;
            if (second && HandCode() != kCodeB)
                NoteNearTarget();
            go(1);
            return eFrame::kOn;
        }
        case 1:
        case 3: {
            // Kept in a variable because step may change below before the result is used; the
            // motion is advanced once per call.
            const bool finished = UpdateActionMotion() != 0;
            if (!A(*this, kEndWindow) || step == 3)
                RaiseWeaponMarker(*this);
            if (step == 3)
                DetectHold(*this);
            // A held button is enough, no new press is needed. As step 3 does not return to step
            // 1, one launcher gives at most one rise, and airJumpCount limits them across
            // launchers.
            if (step == 1 && airJumpCount < kMaxRises && B(*this, gun::kRiseWindow) &&
                IsButtonDown(kHandButton) != 0) {
                if (IsGrounded() == 0)
                    frame.airJumpUsed = 1;
                StartRise(*this, kGunRise, kGunRiseFrames);
                step = 2;
            }
            RiseRule(*this, kGunRise);
            if (finished) {
                EndAttack(*this);
                return eFrame::kLeft;
            }
            // A vertical speed of zero or less marks the top of the rise. Action 103 skips this
            // and plays its motion to the end.
            if (step == 3 && !second && mVelocity.y <= 0.0f && attackHold != 0)
                SetPlayerAction(kModeNormal, kAirHeld, 0, 0);
            return eFrame::kOn;
        }
        case 2:
            StartMotion(*this, kPack, parameter == 1 ? 0x039 : 0x038, 0, 5.0f);
            // The hold is judged anew from the rise on: step 3 calls DetectHold, and the flag must
            // still be set at the top.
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
    // The second launcher's prop attack needs no special mode.
    if (A(*this, kSpecialPropWindow)) {
        if (second && HandCode() != kCodeB)
            TrySpecialPropAttack(23);
        else if (!second && PropsAllowed(*this))
            SpawnSpecialProp(61);
    }
}
