// What every movement handler shares: motions by pack and number, the
// weapon groups, the locomotion choice from the stick, the fall test, the
// landing exit and the facing rule; and the rows of the handler tables.

#include "player/pl0000.h"

#include "player/action/MoveWords.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/ColQueryThread.h"
#include "gimmick/GimmickRiderHooks.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "weapon/cPlayerWeapon.h"
#include "state/GameProgress.h"

#include <atomic>
#include <cstdio>

namespace {

// Turns a pack name and motion number into a file and plays it, picks the next movement action
// from stick, lock and hand weapon, and fills the handler tables that hold a check and an exec per
// action. The choosers start the action themselves through SetPlayerAction and return 1, or return
// 0 and leave the current action alone. PlayActionMotion records in motionMissing whether its
// motion was found, and UpdateActionMotion reads that on later updates, so a motion has to be
// started through the former for the latter to answer correctly.
constexpr int kMotionNumbers = 0x1000;
constexpr float kPushed = 90000.0f;
constexpr float kStartRun = 810000.0f;
constexpr float kJustGrounded = 10.0f;
constexpr std::uint32_t kLocomotionHeld = 0x10;
constexpr std::uint32_t kPartnerGimmicks[] = {0x50189, 0x5018a};
constexpr int kLargeHandCodes[] = {2, 6, 7, 9, 14, 15, 16};
constexpr float kTurnRate = 0.3f;
constexpr float kTurnStep = 0.5235988f;

// Each missing motion number is reported once.
std::atomic<bool> gMissingReported[kMotionNumbers];

} // namespace

// The number is written as three hex digits and the sequence in decimal: number 0x76 with seq 2
// gives "pl0010_076_2.seq", and with a negative seq "pl0010_076.mot". Numbers stop at 0xfff, which
// keeps the digits at three.
int pl0000::MotionPath(char* out, std::size_t size, const char* pack, int number, int seq)
{
    if (out == nullptr || size == 0 || pack == nullptr || number < 0 || number >= kMotionNumbers)
        return 0;
    const unsigned n = static_cast<unsigned>(number);
    const int written = seq < 0 ? std::snprintf(out, size, "%s\\pl0010_%03x.mot", pack, n)
                                : std::snprintf(out, size, "%s\\pl0010_%03x_%d.seq", pack, n, seq);
    // snprintf returns the length it needed, so a result equal to the size already means a cut
    // name; that counts as failure, and no file is looked up by it.
    return written > 0 && static_cast<std::size_t>(written) < size ? 1 : 0;
}

// Compares the address of the file's data with that of the playing motion, not the contents. A
// file that isn't found gives false even if no motion is loaded, since null is ruled out first.
bool pl0000::IsPlayingMotion(const char* pack, int number)
{
    char path[64];
    if (MotionPath(path, sizeof(path), pack, number, kMotionNone) == 0)
        return false;
    std::uint32_t size = 0;
    const void* data = FindFile(path, &size);
    return data != nullptr && data == motion.GetMotion().Data();
}

// On failure the motion already playing is left as it is and only motionMissing is set.
void pl0000::PlayActionMotion(const char* pack, int number, const char* seqPack, int seq, float blend, float start,
                              std::uint32_t flags)
{
    char path[64];
    if (MotionPath(path, sizeof(path), pack, number, kMotionNone) == 0) {
        motionMissing = 1;
        return;
    }
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    const MotFile m = data != nullptr ? MotFile::Make(data, size) : MotFile{};
    if (!m) {
        motionMissing = 1;
        // The exchange hands back the old value, so just the first caller prints, even with
        // several threads. The index is the number alone: the same number missing from a second
        // pack stays silent. MotionPath has already checked its range.
        if (!gMissingReported[number].exchange(true))
            HwDebugPrint("pl0000: motion %s is missing\n", path);
        return;
    }
    motionMissing = 0;
    if (seq < 0) {
        motion.Play(m, blend, start, timeScale, flags, 0);
        return;
    }
    char seqPath[64];
    std::uint32_t seqSize = 0;
    // The sequence has the motion's number but may come from another pack. If it can't be found,
    // the motion still plays, with null and size 0 for the sequence.
    const void* seqData = MotionPath(seqPath, sizeof(seqPath), seqPack, number, seq) != 0 ? FindFile(seqPath, &seqSize)
                                                                                          : nullptr;
    motion.PlaySeq(m, seqData, seqData != nullptr ? seqSize : 0, blend, start, timeScale, flags, 0);
}

// While the requested motion is missing, whatever still plays is advanced but its result is
// dropped for 1, so an action waiting for a nonzero result doesn't hang on a motion that never
// started.
int pl0000::UpdateActionMotion()
{
    if (motionMissing != 0) {
        motion.Update();
        return 1;
    }
    return motion.Update();
}

// Null means the code has no pack here, which PackOr replaces with the caller's own; kSkateCode,
// 8, is such a code.
const char* pl0000::HandWeaponPack(int code)
{
    switch (code) {
    case 2:
    case 16:
        return "wp00a9.dat";
    case 3:
        return "wp00ab.dat";
    case 6:
    case 14:
        return "wp00ac.dat";
    case 7:
    case 15:
        return "wp00ae.dat";
    case 9:
        return "wp00a3.dat";
    default:
        return nullptr;
    }
}

// The large codes are those with a pack in HandWeaponPack, except 3.
bool pl0000::IsLargeHandWeapon(int code)
{
    for (int c : kLargeHandCodes)
        if (c == code)
            return true;
    return false;
}

int pl0000::HandCode() const { return gGameProgress.weaponSets.GetActiveWeapon(0); }
int pl0000::FootCode() const { return gGameProgress.weaponSets.GetActiveWeapon(1); }

int pl0000::GetSlotWeaponKind(int slot) const
{
    const cPlayerWeapon* weapon = SlotWeapon(slot);
    return weapon != nullptr ? weapon->kind : 0;
}

void pl0000::SendWeaponPose(int firstSlot, int count, int pose)
{
    const int set = gGameProgress.weaponSets.GetActiveSet();
    if (set < 0 || set >= 3)
        return;
    // Slots end at 3, so firstSlot 2 with count 4 reaches slots 2 and 3. Empty slots and objects
    // of another type fail the cast and are skipped.
    for (int s = firstSlot; s < firstSlot + count && s < 4; ++s)
        if (auto* w = dynamic_cast<cPlayerWeapon*>(mWeaponObj[set][s]))
            w->SetMotionType(pose);
}

bool pl0000::IsGimmickPartner() const
{
    if (mPartner == nullptr)
        return false;
    for (std::uint32_t id : kPartnerGimmicks)
        if (mPartner->objId == id)
            return true;
    return false;
}

bool pl0000::HasPartnerHold() const { return mPartner != nullptr && GimmickPartnerHold(mPartner) != 0; }

bool pl0000::IsCarrying() const { return carrying != 0 && carriedObj != nullptr; }

bool pl0000::WeaponSetChanged() const { return gGameProgress.weaponSets.GetActiveSet() != mLastWeaponSet; }

// The request is recorded for every player object, but only one that isn't secondary drives the
// pad.
void pl0000::Vibrate(float left, float right, int frames)
{
    vibrationStrength = left;
    vibrationFrames = frames;
    ++vibrations;
    if (!IsSecondary())
        SetPadVibration(0, left, right, frames, 0);
}

// The locomotion choice of idle (0), stance (1) and stance shooting (2).
int pl0000::ChooseLocomotion(int from)
{
    const float m = stick.mStickMag2;
    const bool large = IsLargeHandWeapon(HandCode());
    const bool gimmick = from == 0 && IsGimmickPartner();
    const bool lock = from == 0 ? mLockOnHeld != 0 : LockHeld();
    auto start = [this](int a, int parameter) {
        SetPlayerAction(kModeNormal, a, 0, parameter);
        return 1;
    };
    // The held bit blocks just this branch. A pushed stick with the bit set then fails the m <
    // kPushed test below too, so nothing starts.
    if (m >= kPushed && (mControlBlock & kLocomotionHeld) == 0) {
        // At full push, lock turns the run into a strafe. Stance shooting always takes 4, even
        // with a large weapon, while stance takes 5 for one.
        if (m >= kStartRun && !HasPartnerHold()) {
            if (!lock || gimmick || mSpecialModeActive != 0)
                return start(6, 0);
            if (from == 0)
                return start(large ? 5 : 4, 0);
            if (from == 1)
                return large ? start(5, 0) : start(4, 2);
            return start(4, 2);
        }
        // Reached only with a partner hold, which turns a full push into a walk, locked or not.
        if (m >= kStartRun)
            return start(3, 0);
        // Partial push, such as magnitude 800 (640000 squared): strafe under lock, otherwise walk.
        if (lock && mSpecialModeActive == 0 && !gimmick)
            return start(from != 2 && large ? 5 : 4, 0);
        return start(3, 0);
    }
    if (from == 0 && m < kPushed && mLockOnHeld != 0 && !IsGimmickPartner()) {
        auto* target = dynamic_cast<cGameObj*>(mLockTarget);
        // No target, or one that isn't a cGameObj, gets parameter 4, like a target whose aimWord
        // is 0.
        SetPlayerAction(kModeNormal, kActionStance, target != nullptr && target->aimWord != 0 ? 2 : 4, 0);
        return 1;
    }
    return 0;
}

// An air time of exactly 10 doesn't start the fall yet, so brief losses of ground don't interrupt
// the action.
int pl0000::CheckFallStart()
{
    if (IsGrounded() != 0 || !(mAirTime > kJustGrounded))
        return 0;
    SetPlayerAction(kModeNormal, kActionFall, 0, 2);
    return 1;
}

// The wall probe runs only if no wall slide was found.
int pl0000::CheckWalls()
{
    return CheckWallSlide() != 0 || ProbeWallAhead(0, 1) != 0 ? 1 : 0;
}

// Unlike ChooseLocomotion, strafing is tested before the partner hold and the held bit is ignored.
// Unlocked, 640000 gives walk (3) and 810000 gives run (6) with parameter 1.
int pl0000::ChooseLandingExit(int stanceBelowPush)
{
    const float m = stick.mStickMag2;
    const bool strafe = mLockOnHeld != 0 && mSpecialModeActive == 0;
    const int strafeAction = IsLargeHandWeapon(HandCode()) ? 5 : 4;
    if (m >= kPushed) {
        if (strafe)
            SetPlayerAction(kModeNormal, strafeAction, 0, 0);
        else if (m < kStartRun || HasPartnerHold())
            SetPlayerAction(kModeNormal, 3, 0, 0);
        else
            SetPlayerAction(kModeNormal, 6, 0, 1);
        return 1;
    }
    // Special mode rules out the strafe above but not this stance.
    if (stanceBelowPush != 0 && mLockOnHeld != 0) {
        SetPlayerAction(kModeNormal, kActionStance, 0, 0);
        return 1;
    }
    return 0;
}

// A target wins over lock. Under lock without a target the early return skips the turn as well, so
// the facing stays untouched.
void pl0000::FaceByRule(cObj* target)
{
    if (auto* g = dynamic_cast<cGameObj*>(target)) {
        D3DXVECTOR4 at;
        g->GetTargetPos(&at);
        SetTargetAngleToPos(at);
    } else if (LockHeld()) {
        return;
    } else {
        FaceStickDirection();
    }
    TurnToTargetAngle(kTurnRate, kTurnStep);
}

void pl0000::FillMovementRows(HandlerTable& check, HandlerTable& exec)
{
    struct cRow {
        int action;
        Handler check;
        Handler exec;
    };
    const cRow rows[] = {
        {0, &pl0000::CheckIdle, &pl0000::ExecIdle},
        {1, &pl0000::CheckStance, &pl0000::ExecStance},
        {2, &pl0000::CheckStanceShoot, &pl0000::ExecStanceShoot},
        {3, &pl0000::CheckWalk, &pl0000::ExecWalk},
        {4, &pl0000::CheckStrafe, &pl0000::ExecStrafe},
        {5, &pl0000::CheckStrafeLarge, &pl0000::ExecStrafeLarge},
        {6, &pl0000::CheckRun, &pl0000::ExecRun},
        {7, &pl0000::CheckTurnaround, &pl0000::ExecTurnaround},
        {8, &pl0000::CheckProvoke, &pl0000::ExecProvoke},
        {9, &pl0000::CheckHeavyLanding, &pl0000::ExecHeavyLanding},
        {10, &pl0000::CheckAirShoot, &pl0000::ExecAirShoot},
        {11, &pl0000::CheckJump, &pl0000::ExecJump},
        {12, &pl0000::CheckSlide, &pl0000::ExecSlide},
        {13, &pl0000::DefaultCheck, &pl0000::ExecWallJump},
        {14, &pl0000::CheckLedgeClimb, &pl0000::ExecLedgeClimb},
        {15, &pl0000::CheckLeap, &pl0000::ExecLeap},
        {16, &pl0000::CheckLanding, &pl0000::ExecLanding},
        {19, &pl0000::DefaultCheck, &pl0000::ExecTargetDash},
        {22, &pl0000::CheckTeeter, &pl0000::ExecTeeter},
        {23, &pl0000::CheckPitFallAction, &pl0000::ExecPitFallAction},
        {24, &pl0000::CheckSurfaceLand, &pl0000::ExecSurfaceLand},
        {25, &pl0000::DefaultCheck, &pl0000::ExecSurfaceFall},
        {26, &pl0000::CheckPlainFall, &pl0000::ExecPlainFall},
    };
    // Rows are stored by action number, so their order is free. Actions 17, 18, 20 and 21 have no
    // row and their table entries are left unchanged.
    for (const cRow& r : rows) {
        check[static_cast<std::size_t>(r.action)] = r.check;
        exec[static_cast<std::size_t>(r.action)] = r.exec;
    }
}

void move_words::TakeOffSplash(pl0000& p)
{
    constexpr std::uint32_t kShallow = 0x2, kDeep = 0x10000000 | 0x20000000;
    constexpr std::uint32_t kCommonBank = 1;
    if (p.mInWater == 0 && (p.groundSurfaceFlags & (kShallow | kDeep)) == 0)
        return;
    if (p.groundSurface >= 12 && p.groundSurface <= 14 && (p.mWaterDepthClass == 2 || p.mWaterDepthClass == 3))
        return;
    // Sound and cooldown come before the ground query, so a query that hits nothing still leaves
    // the sound without an effect.
    p.PlaySe(24, 0, 0, 0);
    p.mSplashSoundCooldown = 30.0f;
    const D3DXVECTOR4& at = p.Position();
    cColInfo info;
    if (ColQueryThreadSegment(&info, D3DXVECTOR4(at.x, at.y + 2.0f, at.z, 1.0f),
                              D3DXVECTOR4(at.x, at.y - 0.1f, at.z, 1.0f), 0, 0, &p.colOwner) == 0)
        return;
    // Shallow is tested first and wins if both kinds of flag are set. A surface with neither,
    // possible when only mInWater let the call through, gets no effect.
    const int effect = (info.surfaceFlags & kShallow) != 0 ? 103 : (info.surfaceFlags & kDeep) != 0 ? 110 : -1;
    if (effect < 0)
        return;
    const D3DXVECTOR3 point(info.position.x, info.position.y, info.position.z);
    const D3DXVECTOR3 rotation(p.Angles().x, p.Angles().y, p.Angles().z);
    EspManager::CallEffectAt(kCommonBank, effect, &p.timeScaleHandle, &point, &rotation, -1, nullptr, 0);
}

// The base differs by object: k = 2 plays 0x762 for the pl0045 and 0x772 otherwise. The event goes
// out only on the second path.
void move_words::PlayCarryMotion(pl0000& p, int k, int seq, float blend, std::uint32_t flags, int event)
{
    constexpr std::uint32_t kPl0045 = 0x10045;
    if (p.carriedObj != nullptr && p.carriedObj->objId == kPl0045) {
        p.PlayActionMotion("pl0045.dat", 0x760 + k, seq, blend, 0.0f, flags);
        return;
    }
    p.PlayActionMotion("gm022a.dat", 0x770 + k, seq, blend, 0.0f, flags);
    Gm022aReact(p.carriedObj, event);
}
