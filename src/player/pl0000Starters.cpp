// The small routines that start the moves the input checks choose: the
// shooting stance, action 8 and the lock dash, the directional specials,
// the strong moves and finishers by weapon code, the foot slide and the
// auto-input air attack and dash; and the drop of the carried orbs.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "hit/ColQueryThread.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "player/action/kick8/Kick8Set.h"
#include "obj/ObjManager.h"
#include "obj/ObjMath.h"
#include "obj/TargetManager.h"
#include "weapon/cPlayerWeapon.h"
#include "weapon/wp0003.h"
#include "state/GameProgress.h"
#include "obj/OwnerSoundTable.h"

#include <cmath>

namespace {

constexpr int kDeployableHand = 9;
constexpr int kShootButton = 2;
constexpr int kAction8Button = 11;
constexpr int kNoAction8Accessory = 10;
constexpr float kStanceLinger = 30.0f;
constexpr float kTauntFrames = 30.0f;
constexpr float kFlashFrames = 10.0f;
constexpr int kFlashEffect = 20;
constexpr std::uint32_t kControlNoShoot = 0x40;
constexpr std::uint32_t kControlNoFlash = 0x10;
constexpr int kTechLockDash = 3;
constexpr int kTechLockDash2 = 23;
constexpr int kTechSpinHand = 11;
constexpr int kTechSpinFoot = 12;
constexpr int kTechFootSlide = 16;
constexpr float kLockDashGauge = 50.0f;
constexpr float kLockDashHeight = 15.0f;
constexpr float kLockDashRange = 35.0f;
constexpr int kLockDashRefused = 32;
constexpr float kReferenceHeight = 1.0f;
constexpr float kAutoDashClear = 4.0f;
constexpr float kAutoDashRange = 15.0f;
constexpr float kAutoDashHeight = 1.5f;
// A bit index for IsStateFlag, not a mask like the two control constants: bit 8 is 1 << 8 = 0x100.
constexpr int kStateNoFlash = 8;  // game-state flag 0x100

constexpr int kJumpButton = 3;
constexpr int kActionJump = 11;
constexpr int kMarkedJumpParam = 3;
constexpr std::uint32_t kPlayerBank = 0x10000;
constexpr int kMarkedJumpEffect = 17;
constexpr float kRiseFrames = 15.0f;
constexpr float kJumpCooldownFrames = 10.0f;
constexpr float kMarkedJumpFrames = 45.0f;

// These values index mSpecialUsed, so reordering them changes which entry each special marks.
enum eSpecialUsed { kUsedHandDash, kUsedFootDash, kUsedHandRising, kUsedFootRising, kUsedFootSlide };

// Finishers: action and the move indices counted, grounded and in the air
// (a second pair for variant 1 where the weapon has one).
struct cFinisher {
    int action;
    int index[2];
    int variantIndex[2];
};

// Maps a hand weapon code to its finisher. Codes that share a row are listed together, and a code
// without a row gets action 57. The charged argument matters for code 9 alone: StartHandFinisher
// passes the deployed state, and a deployed code 9 breaks out to the same fallback row.
cFinisher HandFinisherOf(int code, bool charged)
{
    switch (code) {
    case 2:
    case 16: return {102, {5313, 5339}, {5313, 5339}};
    case 3: return {119, {5365, 5391}, {5365, 5391}};
    case 6:
    case 14: return {155, {5417, 5443}, {5469, 5495}};
    case 7:
    case 15: return {168, {5521, 5547}, {5521, 5547}};
    case kDeployableHand:
        if (!charged)
            return {210, {5573, 5599}, {5573, 5599}};
        break;
    case 18: return {242, {5677, 5703}, {5677, 5703}};
    default: break;
    }
    return {57, {5261, 5287}, {5261, 5287}};
}

// The foot counterpart. Nearly every code plays action 70 and differs only in the index it counts;
// code 18 has its own action, 241.
cFinisher FootFinisherOf(int code)
{
    switch (code) {
    case 6:
    case 14: return {70, {5418, 5444}, {5470, 5496}};
    case 7:
    case 15: return {70, {5522, 5548}, {5522, 5548}};
    case 8: return {70, {5626, 5652}, {5626, 5652}};
    case 18: return {241, {5678, 5704}, {5678, 5704}};
    default: return {70, {5262, 5288}, {5262, 5288}};
    }
}

} // namespace

int pl0000::IsHandWeaponDeployed() const
{
    const WeaponSetState& sets = gGameProgress.weaponSets;
    const int active = sets.GetActiveSet();
    // The set range is tested here because active indexes mWeaponObj on the next step, and a
    // negative or too large set would read outside the three sets.
    if (sets.GetActiveWeapon(0) != kDeployableHand || active < 0 || active >= 3)
        return 0;
    const auto* weapon = dynamic_cast<const cPlayerWeapon*>(mWeaponObj[active][0]);
    if (weapon == nullptr)
        return 0;
    // The thrown copy counts beside the deployed word while it flies: a
    // copy retired in flight (a room change, a purge) no longer does.
    if (weapon->workG != 0) {
        // A nonzero workG means thrown. If the weapon is not a wp0003 there is no copy to look at,
        // so workG alone answers yes. Otherwise the copy must still exist and not be retired, or
        // the answer falls through to the deployed word.
        const auto* thrower = dynamic_cast<const wp0003*>(weapon);
        const cObj* copy = thrower != nullptr ? thrower->thrown.Get() : nullptr;
        if (thrower == nullptr || (copy != nullptr && !copy->IsRetired()))
            return 1;
    }
    return weapon->deployed != 0 ? 1 : 0;
}

// Gives the offset to the target in the player's own frame: dy along the player's up axis, d2 the
// squared distance across it, so callers compare d2 with squared ranges. An offset of (3, 1, 4) in
// that frame gives dy 1 and d2 25.
void pl0000::MeasureToTarget(cObj* target, float* dy, float* d2)
{
    // The plain position is the starting value; an object that is a cGameObj may replace it with
    // its own aim point.
    D3DXVECTOR4 aim = target->Position();
    if (auto* g = dynamic_cast<cGameObj*>(target))
        g->GetTargetPos(&aim);
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    const D3DXVECTOR4& root = Position();
    // The player is measured from 1.0 above the root along world y, added before the rotation. A
    // target level with the feet therefore gives a negative dy when the player stands upright.
    const D3DXVECTOR3 self = ObjMath::Through(D3DXVECTOR3(root.x, root.y + kReferenceHeight, root.z), inverse);
    const D3DXVECTOR3 other = ObjMath::Through(aim, inverse);
    *dy = other.y - self.y;
    *d2 = ObjMath::Square(other.x - self.x) + ObjMath::Square(other.z - self.z);
}

bool pl0000::ShootingLocked() const
{
    return (mControlBlock & kControlNoShoot) != 0 || IsTutorialLocked(kTutorialLockGuns);
}

void pl0000::StartAirShooting()
{
    shootTimer = kStanceLinger;
    SetAction(kModeNormal, 10, 0, 0);
}

// Three sources can start the stance: the held button, an open shoot window or a pending auto-fire
// count. A lock beats all of them. Returns 1 only when an action was started.
int pl0000::TryStartShooting()
{
    if (ShootingLocked())
        return 0;
    if (!IsButtonDown(kShootButton) && windows.Window(kShootWindow) == 0 && mAutoFireCount <= 0)
        return 0;
    // On the ground the stance is action 2, refused while carrying or when action 2 or 4 is
    // already running, so a held button does not restart it each frame.
    if (IsGrounded()) {
        if (carrying != 0 || action == 2 || action == 4)
            return 0;
        SetAction(kModeNormal, 2, 0, 0);
        shootTimer = kStanceLinger;
        return 1;
    }
    // Action 10 is the air stance, and the same rule against restarting applies.
    if (action == 10)
        return 0;
    StartAirShooting();
    return 1;
}

// Tries its starts in a fixed order, and the first that succeeds wins: a long taunt hold, the
// repeat button, then the lock dash. The accessory, being airborne or action 8 itself rules out
// all of them, the lock dash included.
int pl0000::TryStartAction8(int mode)
{
    if (gGameProgress.weaponSets.IsAccessoryEquipped(kNoAction8Accessory) != 0 || !IsGrounded() || action == 8)
        return 0;
    // The hold must exceed 30, so exactly 30 does not count. It enters action 8 with 2 as the
    // third argument where the button passes 0.
    if (mTauntHold > kTauntFrames) {
        SetAction(kModeNormal, 8, 2, 0);
        return 1;
    }
    if ((mPadInput.repeat & cGameProgress::GetActionButtons(kAction8Button)) != 0) {
        SetAction(kModeNormal, 8, 0, 0);
        return 1;
    }
    if (TryStartLockDash() != 0)
        return 1;
    // The spin flash is an effect only. It starts no action, so control goes on to return 0 and
    // the caller may still choose another move. flashTimer must have run out before it can show
    // again.
    if (IsStateFlag(kStateNoFlash) == 0 && (mControlBlock & kControlNoFlash) == 0 &&
        (OwnsTechnique(kTechSpinHand) || OwnsTechnique(kTechSpinFoot)) && mode != 4 && stick.mStickSpun >= 1 &&
        flashTimer <= 0.0f) {
        flashTimer = kFlashFrames;
        EspManager::CallEffectOnObject(kPlayerBank, kFlashEffect, &timeScaleHandle, this, -1, nullptr, 0);
    }
    return 0;
}

// Two kinds of refusal: a missing charge, technique, enable word or lock target returns quietly
// and keeps the charges, while a failed gauge, range or sight test below costs all of them.
int pl0000::TryStartLockDash()
{
    if (mLockDashCharges <= 0 || !OwnsTechnique(kTechLockDash) || lockDashEnabled == 0 || mLockTarget == nullptr ||
        !OwnsTechnique(kTechLockDash2))
        return 0;
    // This only asks whether the gauge holds 50; nothing is spent in this routine.
    bool ok = cGameProgress::HasGauge(kLockDashGauge) != 0;
    if (ok) {
        const D3DXVECTOR4& root = Position();
        const D3DXVECTOR4 from(root.x, root.y + kReferenceHeight, root.z, 1.0f);
        D3DXVECTOR4 aim = mLockTarget->Position();
        if (auto* g = dynamic_cast<cGameObj*>(mLockTarget))
            g->GetTargetPos(&aim);
        // Squared distance in all three axes, compared with 35 * 35 = 1225 to avoid a square root.
        // Height has its own limit: a target 16 above and 5 away has d2 = 281, inside the range,
        // yet fails the 15 height test.
        const float d2 =
            ObjMath::Square(aim.x - from.x) + ObjMath::Square(aim.y - from.y) + ObjMath::Square(aim.z - from.z);
        ok = std::fabs(aim.y - from.y) <= kLockDashHeight && d2 <= ObjMath::Square(kLockDashRange) &&
             ColQueryThreadTestSegment(from, aim, 0, 0, nullptr) == 0;
    }
    if (!ok) {
        // Clearing the charges also keeps the refusal sound from repeating, since the first test
        // above now returns early.
        mLockDashCharges = 0;
        PlayCoreSeByIndex(kLockDashRefused, this);
        return 0;
    }
    SetAction(kModeNormal, 33, 0, 0);
    return 1;
}

// Needs a fresh press, an expired cooldown and a target that FindTargetNearPlayer accepts. All
// three are checked before any state changes, so a refusal leaves the jump state as it was.
int pl0000::TryStartMarkedJump()
{
    if ((mPadInput.pressed & cGameProgress::GetActionButtons(kJumpButton)) == 0 || mMarkedJumpCooldown > 0.0f)
        return 0;
    cObj* near = ObjManager::FindTargetNearPlayer();
    if (near == nullptr)
        return 0;
    // The wall jump and air dodge records are wiped, so this jump starts with neither counted as
    // used.
    mWallJumpUsed = 0;
    mAirDodgeCount = 0;
    EspManager::CallEffectOnObject(kPlayerBank, kMarkedJumpEffect, &timeScaleHandle, this, -1, nullptr, 0);
    mRiseTimer = kRiseFrames;
    mJumpCooldown = kJumpCooldownFrames;
    airJumpWord = 1;
    // Blocks the next marked jump through the test at the top. It is longer than the ordinary jump
    // cooldown of 10 set just before.
    mMarkedJumpCooldown = kMarkedJumpFrames;
    SetAction(kModeNormal, kActionJump, 0, kMarkedJumpParam);
    return 1;
}

int pl0000::CheckBounceRequest()
{
    if (mBounceRequest == 0)
        return 0;
    SetAction(kModeNormal, 15, 0, 0);
    return 1;
}

// Runs only for the auto-input accessory, on the ground, while mTargetDeathTimer is still running
// and no target is found within 4.
int pl0000::AutoDashToTarget(int param)
{
    if (!IsAutoInputAccessory() || !IsGrounded() || !(mTargetDeathTimer > 0.0f) ||
        TargetManager::FindNearest(this, kAutoDashClear, nullptr, nullptr, 0) != nullptr)
        return 0;
    // An existing lock target is kept. FindAutoTarget is called for its effect on mLockTarget,
    // which is why the pointer is tested again afterwards.
    if (mLockTarget == nullptr)
        FindAutoTarget(Angles().y, kAutoDashRange, nullptr, Hw::kPi);
    if (mLockTarget == nullptr)
        return 0;
    const D3DXMATRIX& inverse = InverseRotationMatrix();
    // Both positions go through the inverse rotation, so the height limit of 1.5 is measured along
    // the player's up axis even when the player is tilted.
    const float dy = ObjMath::Through(mLockTarget->Position(), inverse).y - ObjMath::Through(Position(), inverse).y;
    if (!(std::fabs(dy) <= kAutoDashHeight))
        return 0;
    SetAction(kModeNormal, 19, 0, param != 0 ? 1 : 0);
    return 1;
}

int pl0000::StartAction366()
{
    mItemActionRequest = 0;
    SetAction(kModeNormal, 366, 0, 0);
    return 1;
}

namespace {

// A directional special: its technique and challenge limit, the direction
// it keeps (dash B, rising A), then the action.
struct cSpecial {
    int technique;
    bool foot;
    bool dash;
};

// Shared body of the four directional specials. The technique and the challenge limit are tested
// first, so a refused special leaves yaw, gestures and combo untouched.
int StartSpecial(pl0000& p, const cSpecial& s, float yaw, int act, int used)
{
    if (!pl0000::OwnsTechnique(s.technique) ||
        (s.foot ? p.challenge.IsFootLimitReached() : p.challenge.IsHandLimitReached()) != 0)
        return 0;
    (s.dash ? p.mMoveDirYawB : p.mMoveDirYawA) = yaw;
    // The used mark is written after SetAction, so nothing SetAction does can overwrite it.
    p.stick.ResetStickGestures();
    p.ResetCombo(0);
    p.SetAction(cObj::kModeNormal, act, 0, 0);
    p.mSpecialUsed[used] = 1;
    return 1;
}

} // namespace

int pl0000::StartHandRisingSpecial(float yaw)
{
    const int code = HandCode();
    // Codes 2 and 16 have separate ground and air actions; code 3 and the fallback use one action
    // for both.
    const int act = code == 2 || code == 16 ? (IsGrounded() ? 105 : 107) : code == 3 ? 122 : 60;
    return StartSpecial(*this, {6, false, false}, yaw, act, kUsedHandRising);
}

int pl0000::StartFootRisingSpecial(float yaw)
{
    return StartSpecial(*this, {7, true, false}, yaw, 76, kUsedFootRising);
}

int pl0000::StartHandDashSpecial(float yaw)
{
    const bool ground = IsGrounded();
    int act = 59;
    switch (HandCode()) {
    case 2:
    case 16: act = 104; break;
    case 3: act = 120; break;
    case 6:
    case 14: act = ground ? 156 : 157; break;
    case 7:
    case 15: act = 167; break;
    // A deployed hand weapon falls back to action 59, the same as codes without a case; in hand,
    // ground and air differ.
    case kDeployableHand: act = IsHandWeaponDeployed() != 0 ? 59 : ground ? 208 : 209; break;
    case 18: act = 239; break;
    default: break;
    }
    return StartSpecial(*this, {8, false, true}, yaw, act, kUsedHandDash);
}

int pl0000::StartFootDashSpecial(float yaw)
{
    const int code = FootCode();
    const int act = code == 6 || code == 14 ? 162 : code == 18 ? 220 : 74;
    return StartSpecial(*this, {10, true, true}, yaw, act, kUsedFootDash);
}

namespace {

// The strong moves start from a clean stick and string.
void ClearForStrongMove(pl0000& p)
{
    p.ResetCombo(0);
    p.ClearStickSweep();
}

} // namespace

// The clear runs before the weapon is looked up, so even a return of 0 leaves the combo and the
// stick sweep reset.
int pl0000::StartHandStrongMove()
{
    ClearForStrongMove(*this);
    const bool ground = IsGrounded();
    int act = 0;
    switch (HandCode()) {
    case 2:
    case 16: act = ground ? 110 : 111; break;
    case 3: act = 123; break;
    case 6:
    case 14: act = 134; break;
    case 7:
    case 15: act = ground ? 170 : 171; break;
    case kDeployableHand:
        if (IsHandWeaponDeployed() != 0)
            return 0;
        act = ground ? 199 : 200;
        break;
    case 18: act = ground ? 229 : 240; break;
    default:
        // With mNoFallbackMove set, a code without a case of its own starts nothing instead of
        // action 49.
        if (mNoFallbackMove != 0)
            return 0;
        act = 49;
        break;
    }
    SetAction(kModeNormal, act, 0, 0);
    return 1;
}

int pl0000::StartFootStrongMove()
{
    // The stick spin's sense is taken before the clear.
    const int sense = kick8::CircleSense(stick.mSampleHistory);
    ClearForStrongMove(*this);
    // Window returns a reference, so this closes the foot window, also when the move is then
    // refused.
    windows.Window(kFootWindow) = 0;
    const bool ground = IsGrounded();
    int act = 0;
    int param = 0;
    switch (FootCode()) {
    case 6:
    case 14: act = 135; break;
    case 7:
    case 15: act = ground ? 172 : 88; break;
    case 8:
        act = 185;
        // Shifts the signed sense into a parameter: a sense of 1 becomes 3.
        param = sense + 2;
        break;
    case 18: act = ground ? 235 : 236; break;
    case 2:
    case 3:
    case 16: act = 88; break;
    default:
        if (mNoFallbackMove != 0)
            return 0;
        act = ground ? 52 : 88;
        break;
    }
    SetAction(kModeNormal, act, 0, param);
    return 1;
}

namespace {

// Picks the index by ground or air and by variant, starts the action and counts the use. Hand code
// 6 in the air with variant 1 plays action 155 and counts index 5495.
int StartFinisher(pl0000& p, const cFinisher& f, int variant)
{
    p.ResetCombo(0);
    const int air = p.IsGrounded() ? 0 : 1;
    const int index = variant == 1 ? f.variantIndex[air] : f.index[air];
    p.SetAction(cObj::kModeNormal, f.action, 0, 0);
    p.mLastMoveIndex = index;
    cGameProgress::CountMoveUse(index);
    p.ResetCombo(0);
    // Written again after the second ResetCombo, so the caller finds this index in place whatever
    // the reset does to it.
    p.mLastMoveIndex = index;
    return 1;
}

} // namespace

int pl0000::StartHandFinisher()
{
    cFinisher f = HandFinisherOf(HandCode(), IsHandWeaponDeployed() != 0);
    // The turn strike of hand code 9 has an air action of its own.
    if (f.action == 210 && !IsGrounded())
        f.action = 211;
    return StartFinisher(*this, f, gGameProgress.weaponSets.GetActiveVariant(0));
}

int pl0000::StartFootFinisher()
{
    windows.Window(kFootWindow) = 0;
    return StartFinisher(*this, FootFinisherOf(FootCode()), gGameProgress.weaponSets.GetActiveVariant(1));
}

// A refusal changes nothing, which lets AutoAirAttack try the slide first and go on to a hand
// attack.
int pl0000::StartFootSlide()
{
    if (challenge.IsFootLimitReached() != 0 || !OwnsTechnique(kTechFootSlide))
        return 0;
    ResetCombo(0);
    windows.Window(kFootWindow) = 0;
    // Ends any rise still running from a jump before the slide begins.
    mRiseTimer = 0.0f;
    mSpecialUsed[kUsedFootSlide] = 1;
    SetAction(kModeNormal, 72, 0, 0);
    return 1;
}

// Chooses by where the target lies: a foot combo step when it is well below and near, then the
// slide, then a hand combo step. Returns 0 when nothing was started.
int pl0000::AutoAirAttack()
{
    if (mAttackTarget == nullptr)
        return 0;
    float dy = 0.0f;
    float d2 = 0.0f;
    MeasureToTarget(mAttackTarget, &dy, &d2);
    // More than 2 below and less than 3 away across the up axis, as 9 is 3 squared. If the step is
    // refused, the tests below still run, but a target this far below fails the next one.
    if (dy < -2.0f && d2 < 9.0f && challenge.IsFootLimitReached() == 0 && ComboStep(1, 0) != 0)
        return 1;
    if (std::fabs(dy) > 0.8f)
        return 0;
    // Beyond 4 units the slide is always tried; nearer, only on a roll above 0.75, about one time
    // in four. The roll is drawn only in the near case.
    if ((d2 > 16.0f || gRandom.RangeFloat(0.0f, 1.0f) > 0.75f) && StartFootSlide() != 0)
        return 1;
    if (challenge.IsHandLimitReached() != 0)
        return 0;
    ResetCombo(0);
    return ComboStep(0, 0);
}

void pl0000::DropOrbs()
{
    // The loop variable is a reference to the slot, so the null written below empties the list
    // itself. A second call then finds nothing to retire.
    for (cObj*& o : mOrbList.slots)
        if (o != nullptr) {
            o->Deactivate();
            o->Retire();
            o = nullptr;
        }
    mOrbList.count = 0;
}
