// The dash (104, technique 8) and the technique-6 strike (105) of the set
// of hand codes 2 and 16.

#include "player/action/wset/Wp00a9Set.h"

#include "esp/EspCallEffect.h"
#include "state/GameProgress.h"
#include "weapon/cPlayerWeapon.h"

using own_moves::A;
using own_moves::B;
using own_moves::eFrame;
using namespace wset;
using namespace wset::gun;

namespace {

// One row holds the three motions of a dash, played in the order start, dash, strike, and the
// number counted as the move's use. Row 0 is the ground dash and row 1 the air one; step 0 of
// ExecGunDash picks the row and the later steps find it again through parameter.
struct cDash {
    int start;
    int dash;
    int strike;
    int moveId;
};
constexpr cDash kDashes[2] = {{0x185, 0x289, 0x28a, 5300}, {0x17c, 0x17d, 0x17e, 5326}};
constexpr float kDashTurnFrames = 15.0f;
constexpr float kTargetKeep = 10.0f;
// Past the keep delay a target this far off the facing is dropped.
constexpr float kTargetSideLimit = 0.17453292f;  // 10 degrees
constexpr float kDashFrames = 18.0f;
constexpr float kDashLunge = 0.5f;
// Share of the lunge lost per frame at full time scale: 0.5 becomes 0.35, then 0.245, so most of
// the push falls in the first few frames.
constexpr float kDecay = 0.3f;
constexpr int kTechniqueMove = 5302;
constexpr float kTechniqueLift = 0.12f;
constexpr int kOwnHitEffect = 63;

// Calls the same effect twice on handle 2, once with the player as its object and once with the
// weapon. Both calls share the key and the owner. Without a weapon neither is made, since the
// second would have no object.
void StartOnThirdHandle(pl0000& p, int effect)
{
    cPlayerWeapon* w = HandWeapon(p);
    if (w == nullptr)
        return;
    const auto owner = static_cast<std::uint32_t>(p.mHandWeaponEffectOwner);
    const int key = static_cast<int>(kPairKey);
    EspManager::CallEffectOnHandleSub(&p.espHandle[2], owner, effect, kPlayerSub, &p.timeScaleHandle, &p, key,
                                      nullptr, 0);
    EspManager::CallEffectOnHandleSub(&p.espHandle[2], owner, effect, kWeaponSub, &p.timeScaleHandle, w, key,
                                      nullptr, 0);
}

void Lunge(pl0000& p)
{
    // The push is applied before it decays, so a freshly set value acts at full strength for one
    // frame. The decay follows timeScale: at half speed the factor is 0.85 instead of 0.7.
    p.AttackLunge(p.mAttackTarget, p.actionWork.Float(kLunge), 0, 0);
    p.actionWork.SetFloat(kLunge, p.actionWork.Float(kLunge) * (1.0f - kDecay * p.timeScale));
    p.ApplyLocalVelocity(0.95f);
}

void KeepReturnOff(pl0000& p)
{
    if (cPlayerWeapon* w = HandWeapon(p))
        w->autoReturn = 0;
}

} // namespace

// Action 104: the start, the dash until the first hit or 18 frames, the
// strike.
void pl0000::ExecGunDash()
{
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkBuffers);
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        switch (step) {
        case 0: {
            NoteStart(*this);
            CountChallengeA();
            TurnForAttack(0);
            ResetCombo(0);
            const bool air = IsGrounded() == 0;
            // Ground or air is decided once, here. The later steps read parameter and not the
            // ground state, so a dash that lands or runs off a ledge keeps its own row of motions.
            parameter = air ? 1 : 0;
            const cDash& m = kDashes[air ? 1 : 0];
            StartMotion(*this, kPack, m.start, 0, kStartBlend);
            mLastMoveIndex = m.moveId;
            cGameProgress::CountMoveUse(m.moveId);
            // Lunge also runs during the start motion, so the push has to be zero until step 2
            // sets it.
            actionWork.SetFloat(kLunge, 0.0f);
            WeaponMotion(*this, 1);
            StartOnThirdHandle(*this, 42);
            weaponHoldTime = 0.0f;
            weaponHoldLevel = 0;
            attackFaceTimer = kDashTurnFrames;
            attackHold = 1;
            actionWork.SetFloat(kSecondTimer, kTargetKeep);
            DischargeAndFlash(*this);
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            go(1);
            return eFrame::kOn;
        }
        case 1:
            RaiseWeaponMarker(*this);
            DampPlain(*this);
            if (UpdateActionMotion() != 0)
                step = 2;
            return eFrame::kOn;
        case 2:
            StartMotion(*this, kPack, kDashes[parameter == 1 ? 1 : 0].dash, 0, kStartBlend, 0x40);
            actionWork.SetFloat(kLunge, kDashLunge);
            WeaponMotion(*this, 2);
            actionWork.SetFloat(kLimit, kDashFrames);
            go(3);
            return eFrame::kOn;
        case 3:
            KeepReturnOff(*this);
            // The result is not used: the end of the dash motion does not end this step, which
            // waits for a hit or for the 18-frame limit.
            UpdateActionMotion();
            RaiseWeaponMarker(*this);
            DampPlain(*this);
            if (AnyAttackHit() != 0 || own_moves::CountDown(*this, kLimit))
                step = 4;
            return eFrame::kOn;
        case 4:
            StartMotion(*this, kPack, kDashes[parameter == 1 ? 1 : 0].strike, SeqK(*this), kStartBlend);
            attackFaceTimer = kDashTurnFrames;
            EffectPair(*this, 39);
            WeaponMotion(*this, 3);
            if (PropsAllowed(*this))
                SpawnSpecialProp(62);
            Vibrate(0.7f, 0.7f, 10);
            go(5);
            return eFrame::kOn;
        case 5:
            KeepReturnOff(*this);
            if (!A(*this, kEndWindow))
                RaiseWeaponMarker(*this);
            DampPlain(*this);
            return MotionThenEnd(*this);
        default:
            return eFrame::kOn;
        }
    });
    if (f == eFrame::kLeft)
        return;
    // For the first 10 frames the target is kept whatever its angle; once the timer has run out,
    // the side limit is applied on the frames that remain.
    if (actionWork.Float(kSecondTimer) > 0.0f)
        own_moves::CountDown(*this, kSecondTimer);
    else
        AngleToLockTarget(kTargetSideLimit);
    FaceTargetWhileTimed(*this);
    Lunge(*this);
    CommonTail(*this, cTail{false, false, false, true, true});
}

// Action 105: one strike, stronger with the gauge at 150 and a target.
void pl0000::ExecGunTechniqueStrike()
{
    RaiseMarks(*this, kMarkSpeed | kMarkAttacking | kMarkKeepTarget | kMarkShotModeA);
    frame.specialMoveMark = 1;
    // Read afresh on each frame, before the steps run. Step 0 uses it to pick sequence 0 (charged)
    // or 1, while the prop attack at the end uses the value of its own frame, so a gauge now under
    // 150 or a lost target rules that attack out.
    const bool charged = cGameProgress::IsGaugeAtLeast150() != 0 && mAttackTarget != nullptr;
    const eFrame f = own_moves::RunSteps(*this, [&](const own_moves::cStepGo& go) {
        if (step == 0) {
            NoteStart(*this);
            ResetCombo(0);
            mLastMoveIndex = kTechniqueMove;
            cGameProgress::CountMoveUse(kTechniqueMove);
            TurnForAttack(0);
            StartMotion(*this, kPack, 0x27a, charged ? 0 : 1, kStartBlend);
            actionWork.SetFloat(kLunge, 0.0f);
            if (HandWeapon(*this) != nullptr)
                EspManager::CallEffectOnHandle(&espHandle[0], static_cast<std::uint32_t>(mHandWeaponEffectOwner), 78,
                                               &timeScaleHandle, this, static_cast<int>(kPairKey), nullptr, 0);
            WeaponMotion(*this, 24);
            attackHold = 0;
            attackFaceTimer = kTurnFrames;
            DischargeAndFlash(*this);
            actionWork.SetFloat(own_moves::kHoldCountWord, 0.0f);
            // In the air the vertical speed is replaced, not added to, so a fast fall and a slow
            // one both turn into the same small lift.
            if (IsGrounded() == 0)
                mVelocity.y = kTechniqueLift;
            if (charged && HandCode() != kCodeB)
                NoteNearTarget();
            go(1);
            return eFrame::kOn;
        }
        DampPlain(*this);
        return MotionThenEnd(*this);
    });
    if (f == eFrame::kLeft)
        return;
    FaceObject(mAttackTarget, 0);
    TurnToTargetAngle(own_moves::kTurnRate, own_moves::kTurnStep);
    // Sets the push back to 0.5 on the frames where B reports the mark; once it stops, Lunge fades
    // the value by 30 percent a frame.
    if (B(*this, gun::kLungeOrDive))
        actionWork.SetFloat(kLunge, kDashLunge);
    Lunge(*this);
    if (AnyAttackHit() != 0)
        EspManager::CallEffectOnObject(own_moves::kOwnBank, kOwnHitEffect, &timeScaleHandle, this,
                                       static_cast<int>(kPairKey), nullptr, 0);
    CommonTail(*this, cTail{false, false, false, false, true});
    if (charged && A(*this, kSpecialPropWindow) && PropsAllowed(*this))
        TrySpecialPropAttack(22);
    VibrationWindows(*this);
}
