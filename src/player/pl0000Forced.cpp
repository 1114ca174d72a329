// The actions other objects start on the player: the normalisation, one
// table row per entry point, the placements and the two entries (131 and
// 388) that choose by the player's state.

#include "player/pl0000.h"

#include "gimmick/gm05/gm0580.h"
#include "player/side/pl0045/pl0045.h"

#include "camera/CameraTrackSet.h"
#include "hw/app/GameFlags.h"
#include "hw/math/HwMatrix.h"
#include "obj/ObjManager.h"
#include "obj/cEnemyObj.h"
#include "obj/cLinkedPartnerOps.h"
#include "prop/paired/et0062.h"
#include "state/GameProgress.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr float kPi = 3.14159265f;
constexpr float kGuardFrames = 3.0f;
constexpr std::int32_t kForcedDamage = 10;
constexpr std::uint32_t kGroundFilter = 0x400001;
constexpr std::uint32_t kTallPole = 0x57f04;
constexpr std::uint32_t kSideGimmick = 0x5013a;

// The full releases end the slow state, put time channels 1 to 3 back to 1.0 and unfreeze;
// kFullPlayerOnly leaves the enemy's freeze alone. kScales resets channels and freezes but keeps
// the slow state, and kSlowOnly ends the slow state without touching channels or freezes.
enum eRelease : std::uint8_t { kNoRelease, kFull, kFullPlayerOnly, kScales, kSlowOnly };

// Where the partner is kept.
enum eSlot : std::uint8_t {
    // Kept in linkPartner, which EnterAction388 later reads to find the previous partner. Action
    // 318 stores the held enemy here instead of the gimmick.
    kSlotForced,
    kSlotNone,
    kSlot245,
    kSlot374,
    // Written to both poleObject and linkPartner, so code reading either one finds the same
    // object.
    kSlot374Forced,
    kSlot378,
    kSlot379,
    kSlot380,
    kSlot382,
    // Stores pairPickA and clears pairPickB, and also makes EnterForced link the first paired prop
    // to the partner.
    kSlot382Prop,
    kSlot384,
    kSlot385,
    kSlot367,
    kSlot368,
    kSlot370,
    kSlot371,
    kSlotWait,
    kSlot404,
    kSlotCarried,
};

// Row flags.
enum : std::uint32_t {
    kEnemyPaired = 1u << 0,  // ends with the forced-action fields
    kNeedsPartner = 1u << 1, // returns at once without one
    // Spends the gauge through SpendGauge400, after the partner and prop checks, so a refused
    // entry costs nothing.
    kGauge = 1u << 2,
    kTimer = 1u << 3,        // the partner's damage-record timer cleared
    // Calls ReportDefeat on the enemy once both actions have been started; a partner that is not a
    // cEnemyObj is passed over.
    kDefeat = 1u << 4,
    kLock = 1u << 5,
    kNoPartnerGuard = 1u << 6,
    // Gives the partner a no-damage time of 2 in place of the usual 3. It has no effect on a row
    // that also carries kNoPartnerGuard.
    kPartnerGuard2 = 1u << 7,
    kPlayerGuard2 = 1u << 8,
    kPlayerGuard30 = 1u << 9,
    kHealthGauge = 1u << 10,
    kRotationReset = 1u << 11,
    kVelocityReset = 1u << 12,
    kHeldEnemy = 1u << 13,   // the argument is a gimmick holding the enemy
    kDisableEnemies = 1u << 14,
    kForcedWord = 1u << 15,  // only mForcedAction = 1
    kForcedFields = 1u << 16, // mForcedAction = 1 and mHoldState = 0
    kNeedsProp = 1u << 17,
    kNeedsBothProps = 1u << 18,
    // Needs the partner's own partner, because kSlot382 stores that second object as pairPickB.
    kNeedsSub = 1u << 19,
    kAttachLink = 1u << 20,
    kUseLink = 1u << 21,
    kCarryPair = 1u << 22,
    kPartnerHpZero = 1u << 23,
    kTakesParameter = 1u << 24,
    kHeld = 1u << 25,
    kReleaseGimmick = 1u << 26, // the time release reaches the gimmick too
    kLinkedSide = 1u << 27,     // the partner's side through EnterLinkedAction
};

struct cForcedRow {
    std::int16_t entry;
    std::int16_t action;
    std::int8_t step;
    // Passed to SetAction unless the row has kTakesParameter, which puts the caller's value in its
    // place. A few actions then override either value from the partner's state.
    std::int8_t parameter;
    eRelease release;
    eSlot slot;
    std::int16_t partnerAction; // -1: no set-up
    std::int8_t partnerStep;
    std::uint32_t flags;
};

// The variant lets one action own several rows: 448 gives the partner action 21 and passes
// parameter 0, while variant 1 gives it action 28 and passes 1.
constexpr std::int16_t E(int action, int variant = 0) { return static_cast<std::int16_t>(pl0000::ForcedEntry(action, variant)); }
constexpr std::uint32_t kEP = kEnemyPaired | kNeedsPartner;

// The entry points: action (step, parameter), time release, partner slot,
// the partner's own action and the rest of each row's effects.
constexpr cForcedRow kRows[] = {
    {E(282), 282, 0, 0, kNoRelease, kSlotForced, -1, 0, kEP | kPartnerGuard2 | kTimer | kLock | kLinkedSide},
    {E(322), 322, 0, 0, kNoRelease, kSlotForced, -1, 0, kEP | kNoPartnerGuard},
    // The drag of an em0000: the player places it; no action of its own.
    {E(283), 283, 0, 0, kNoRelease, kSlotForced, -1, 0, kEP | kTimer | kLock | kNoPartnerGuard},
    {E(388), 388, 12, 1, kNoRelease, kSlotForced, 105, 0, kNeedsPartner | kTimer},
    {E(295), 295, 0, 0, kNoRelease, kSlotForced, 80, 0, kEP | kGauge | kTimer | kDefeat},
    {E(296), 296, 0, 0, kNoRelease, kSlotForced, 81, 0, kEP | kGauge | kTimer | kDefeat},
    {E(297), 297, 0, 0, kNoRelease, kSlotForced, 82, 0, kEP | kGauge | kTimer | kDefeat},
    {E(298), 298, 0, 0, kNoRelease, kSlotForced, 83, 0, kEP | kGauge | kTimer | kDefeat},
    // The air shooting, the ride and the jump-off of an em0000.
    {E(294), 294, 0, 0, kNoRelease, kSlotForced, 79, 0, kEP | kDefeat},
    {E(319), 319, 0, 0, kNoRelease, kSlotForced, 84, 0, kEP},
    {E(320), 320, 0, 0, kNoRelease, kSlotForced, 85, 0, kEP},
    {E(293), 293, 0, 0, kNoRelease, kSlotForced, 28, 0, kEP | kTimer},
    {E(299), 299, 0, 0, kFull, kSlotForced, 43, 0, kEP | kDefeat | kNoPartnerGuard},
    {E(300), 300, 0, 0, kNoRelease, kSlotForced, 44, 0, kEP | kDefeat},
    {E(284), 284, 0, 0, kNoRelease, kSlotForced, 18, 0, kEP | kDefeat | kLock | kNoPartnerGuard},
    {E(285), 285, 0, 0, kNoRelease, kSlotForced, 29, 0, kEP | kLock | kNoPartnerGuard},
    // The timed presses against an em0040 (its action 28) and the gun rides
    // on an em0050 (its actions 31 and 32): offers that no enemy makes.
    {E(286), 286, 0, 0, kNoRelease, kSlotForced, 28, 0, kEP | kDefeat},
    {E(287), 287, 0, 0, kNoRelease, kSlotForced, 31, 0, kEP | kDefeat},
    {E(288), 288, 0, 0, kNoRelease, kSlotForced, 32, 0, kEP | kDefeat},
    {E(301), 301, 0, 0, kNoRelease, kSlotForced, 51, 0, kEP | kGauge | kDefeat},
    {E(302), 302, 0, 0, kNoRelease, kSlotForced, 47, 0, kEP | kGauge | kDefeat},
    {E(303), 303, 0, 0, kNoRelease, kSlotForced, 56, 0, kEP | kGauge | kTimer | kDefeat},
    {E(304), 304, 0, 0, kNoRelease, kSlotForced, 34, 0, kEP | kDefeat | kDisableEnemies},
    {E(305), 305, 0, 0, kNoRelease, kSlotForced, 35, 0, kEP | kDefeat | kDisableEnemies},
    {E(306), 306, 0, 0, kNoRelease, kSlotForced, 44, 0, kEP | kGauge | kDefeat},
    {E(307), 307, 0, 0, kFull, kSlotForced, 12, 0, kEP | kGauge | kDefeat},
    {E(324), 324, 0, 0, kFullPlayerOnly, kSlotNone, -1, 0, kEnemyPaired | kTakesParameter},
    {E(325), 325, 0, 0, kFullPlayerOnly, kSlotNone, -1, 0, kEnemyPaired | kTakesParameter},
    {E(364), 364, 0, 0, kFull, kSlotForced, 24, 0, kEP | kTakesParameter},
    {E(308), 308, 0, 0, kNoRelease, kSlotForced, 52, 0, kEP | kTimer},
    {E(309), 309, 0, 0, kNoRelease, kSlotForced, 53, 0, kEP | kTimer},
    {E(310), 310, 0, 0, kSlowOnly, kSlotForced, 54, 0, kEP | kTimer},
    {E(311), 311, 0, 0, kSlowOnly, kSlotForced, 55, 0, kEP | kTimer},
    {E(312), 312, 0, 0, kScales, kSlotForced, 56, 0, kEP | kTimer},
    {E(313), 313, 0, 0, kFull, kSlotForced, 51, 0, kEP | kTimer},
    {E(314), 314, 0, 0, kFull, kSlotForced, 52, 0, kEP | kTimer},
    {E(315), 315, 0, 0, kFull, kSlotForced, 53, 0, kEP | kTimer},
    {E(316), 316, 0, 0, kFull, kSlotForced, 54, 0, kEP | kTimer},
    {E(317), 317, 0, 0, kFull, kSlotForced, 55, 0, kEP | kTimer},
    {E(448), 448, 0, 0, kScales, kSlotForced, 21, 0, kEP | kNoPartnerGuard},
    {E(448, 1), 448, 0, 1, kScales, kSlotForced, 28, 0, kEP | kNoPartnerGuard},
    {E(318), 318, 0, 0, kFull, kSlotForced, 56, 0, kEP | kTimer | kHeldEnemy | kReleaseGimmick},
    {E(329), 329, 0, 0, kFull, kSlotForced, 37, 0, kEP},
    {E(330), 330, 0, 0, kFull, kSlotForced, 38, 0, kEP},
    {E(331), 331, 2, 0, kFull, kSlotForced, 39, 2, kEP},
    {E(333), 333, 0, 0, kFull, kSlotForced, 40, 0, kEP | kRotationReset},
    {E(327), 327, 0, 0, kFull, kSlotForced, 35, 0, kEP | kTakesParameter},
    {E(335), 335, 0, 0, kFull, kSlotForced, 67, 0, kEP | kHealthGauge},
    {E(336), 336, 0, 0, kFull, kSlotForced, 65, 0, kEP},
    {E(360), 360, 0, 0, kNoRelease, kSlotForced, 34, 0, kEP},
    {E(361), 361, 0, 0, kFull, kSlotForced, 35, 0, kEP | kVelocityReset},
    {E(362), 362, 0, 0, kFull, kSlotForced, 36, 0, kEP | kVelocityReset},
    {E(354), 354, 0, 0, kScales, kSlotForced, 28, 0, kEP | kHeldEnemy | kReleaseGimmick},
    {E(358), 358, 0, 0, kScales, kSlotForced, 32, 0, kEP | kHeldEnemy | kReleaseGimmick},
    {E(338), 338, 0, 0, kScales, kSlotForced, 19, 0, kEP | kGauge},
    {E(339), 339, 0, 0, kNoRelease, kSlotForced, -1, 0, kEP | kGauge},
    {E(340), 340, 0, 0, kNoRelease, kSlotForced, 25, 0, kEP | kRotationReset},
    {E(347), 347, 0, 0, kFull, kSlotForced, 30, 0, kEP | kRotationReset | kHealthGauge},
    {E(365), 365, 0, 0, kNoRelease, kSlotForced, 2, 0, kEP | kTimer},
    {E(348), 348, 0, 0, kFull, kSlotForced, 63, 0, kEP},
    {E(349), 349, 0, 0, kFull, kSlotForced, 25, 8, kEP},
    {E(350), 350, 0, 0, kFull, kSlotForced, 64, 0, kEP | kHeldEnemy | kReleaseGimmick},
    // Field, prop and companion entry points.
    {E(245), 245, 0, 0, kNoRelease, kSlot245, -1, 0, kNeedsPartner},
    {E(374), 374, 0, 0, kNoRelease, kSlot374, -1, 0, kNeedsPartner | kAttachLink},
    {E(375), 375, 0, 0, kNoRelease, kSlot374Forced, -1, 0, kNeedsPartner | kAttachLink | kForcedFields},
    {E(376), 376, 0, 0, kNoRelease, kSlot374Forced, -1, 0, kNeedsPartner | kAttachLink | kForcedFields},
    {E(378), 378, 0, 0, kNoRelease, kSlot378, -1, 0, kNeedsPartner | kNeedsProp | kPartnerHpZero | kUseLink},
    {E(379), 379, 0, 0, kNoRelease, kSlot379, -1, 0, kNeedsPartner | kNeedsProp | kPartnerHpZero | kUseLink},
    {E(380), 380, 0, 0, kNoRelease, kSlot380, -1, 0, kNeedsPartner | kNeedsProp | kUseLink},
    {E(382), 382, 0, 0, kNoRelease, kSlot382, -1, 0, kNeedsPartner | kNeedsBothProps | kNeedsSub},
    {E(382, 1), 382, 0, 0, kNoRelease, kSlot382, -1, 0, kNeedsPartner | kNeedsBothProps | kNeedsSub},
    {E(382, 2), 382, 0, 0, kNoRelease, kSlot382Prop, 1, 0, kNeedsPartner | kNeedsProp},
    {E(384), 384, 0, 0, kNoRelease, kSlot384, 1, 0, kNeedsPartner | kUseLink},
    {E(385), 385, 0, 0, kNoRelease, kSlot385, 1, 0, kNeedsPartner | kUseLink},
    {E(367), 367, 0, 0, kNoRelease, kSlot367, -1, 0, kNeedsPartner | kPlayerGuard2 | kForcedWord},
    {E(368), 368, 0, 0, kNoRelease, kSlot368, -1, 0, kNeedsPartner | kForcedWord},
    {E(369), 369, 0, 0, kNoRelease, kSlotForced, 1, 0, kNeedsPartner | kForcedWord},
    {E(370), 370, 0, 0, kNoRelease, kSlot370, -1, 0, kNeedsPartner | kForcedWord},
    {E(371), 371, 0, 0, kNoRelease, kSlot371, -1, 0, kNeedsPartner},
    {E(372), 372, 0, 0, kNoRelease, kSlot371, 3, 0, kNeedsPartner},
    {E(387), 387, 0, 0, kNoRelease, kSlotNone, -1, 0, kNeedsPartner | kPlayerGuard30},
    {E(373), 373, 0, 0, kNoRelease, kSlotWait, -1, 0, kNeedsPartner},
    {E(386), 386, 0, 0, kNoRelease, kSlot385, 1, 0, kNeedsPartner | kUseLink},
    {E(404), 404, 0, 0, kNoRelease, kSlot404, 1, 0, kNeedsPartner | kHeld},
    {E(397), 397, 0, 0, kNoRelease, kSlotNone, -1, 0, kPlayerGuard2 | kCarryPair},
    {E(398), 398, 0, 0, kNoRelease, kSlotCarried, -1, 0, kPlayerGuard2 | kPartnerGuard2 | kCarryPair},
    {E(399), 399, 0, 0, kNoRelease, kSlotNone, -1, 0, kPlayerGuard2 | kCarryPair},
    {E(400), 400, 0, 0, kNoRelease, kSlotNone, -1, 0, kPlayerGuard2 | kCarryPair},
    {E(401), 401, 0, 0, kNoRelease, kSlotNone, -1, 0, 0},
    {E(9), 9, 0, 0, kNoRelease, kSlotNone, -1, 0, 0},
};

// Searches by entry, not by action, since several rows can share an action. The first match wins,
// and an unknown entry gives null, on which EnterForced returns before changing anything.
const cForcedRow* FindRow(int entry)
{
    for (const cForcedRow& r : kRows)
        if (r.entry == entry)
            return &r;
    return nullptr;
}

// The enemy flag is tested before the cast, so a null pointer, an unflagged object or one of
// another class all give null. Callers can pass whatever partner they hold, gimmicks and props
// included.
cEnemyObj* AsEnemy(cObj* o)
{
    return o != nullptr && (o->flags.load() & cObj::kFlagEnemy) != 0 ? dynamic_cast<cEnemyObj*>(o) : nullptr;
}

// Starts at channel 1; channel 0 is left as it is.
void ChannelsToOne()
{
    for (int c = 1; c <= 3; ++c)
        TimeScaleManager::SetChannelScale(c, 1.0f);
}

// Rows 0 to 2 of a D3DX world matrix are the object's axes and row 3 its translation, so callers
// use this to read a facing or an up direction.
D3DXVECTOR3 Row3(const D3DXMATRIX& m, int r)
{
    return D3DXVECTOR3(m.m[r][0], m.m[r][1], m.m[r][2]);
}

// p taken into the space of m.
D3DXVECTOR3 IntoSpace(const D3DXMATRIX& m, const D3DXVECTOR4& p)
{
    D3DXMATRIX inverse;
    MatrixInverse(&inverse, m);
    const D3DXVECTOR3 v(p.x, p.y, p.z);
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &v, &inverse);
    return out;
}

// The reverse of IntoSpace. The w of 1 marks the result as a point, ready to be stored as a
// position.
D3DXVECTOR4 OutOfSpace(const D3DXMATRIX& m, const D3DXVECTOR3& local)
{
    D3DXVECTOR3 out;
    D3DXVec3TransformCoord(&out, &local, &m);
    return D3DXVECTOR4(out.x, out.y, out.z, 1.0f);
}

// The angles, the rotation matrix and the inverse rotation are changed together, so none of them
// still describes the old facing.
void ResetRotation(cGameObj* o)
{
    D3DXMATRIX identity;
    D3DXMatrixIdentity(&identity);
    o->Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    o->SetRotationMatrix(identity);
    o->RebuildInverseRotation();
}

} // namespace

// Clears what the interrupted action left behind and raises the short damage guard. It nulls
// poleObject, so a caller that stores a pole must do so after this call.
void pl0000::NormaliseForForcedAction()
{
    ClearPendingMove();
    mReturnToStance = 0;
    noDamageTimer = kGuardFrames;
    mSpecialHurtTimer = kGuardFrames;
    frame.mSkipHitCheck = 1;
    ResetCombo(0);
    poleObject = nullptr;
    // Channel 1 is touched only while the special mode is active; otherwise its scale stays for
    // the row's time release to decide.
    if (mSpecialModeActive != 0) {
        mSpecialModeScale = 1.0f;
        TimeScaleManager::SetChannelScale(1, 1.0f);
    }
}

// Does the preparation alone, for a caller that starts the action itself: the optional gauge cost,
// then the normalisation. No partner slot is written here.
void pl0000::PrepareForcedAction(int spendGauge)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (spendGauge != 0)
        cGameProgress::SpendGauge400();
    NormaliseForForcedAction();
}

// pl0000::EnterForced. In: the row of the entry, the partner (an enemy, a
// gimmick holding one, a prop or none) and the caller's parameter. Out: the
// player normalised and in the row's action, the partner in its slot and in
// its own action, the forced-action fields.
void pl0000::EnterForced(int entry, cGameObj* partner, int parameter)
{
    const cForcedRow* row = FindRow(entry);
    if (row == nullptr)
        return;
    std::lock_guard<std::recursive_mutex> hold(mLock);
    const std::uint32_t f = row->flags;
    // The enemy-paired entries would hand their handlers a null partner:
    // without one they do nothing, as the field entries do.
    if ((f & kNeedsPartner) != 0 && partner == nullptr)
        return;
    // From here on, enemy is the one that fights and partner is what the caller passed. They
    // differ only for kHeldEnemy rows, where partner is the gimmick and enemy the object it holds.
    cGameObj* enemy = partner;
    if ((f & kHeldEnemy) != 0) {
        enemy = partner->partner;
        if (enemy == nullptr)
            return;
    }
    // All the refusals up to here come before the first write, so an entry turned down for a
    // missing partner or prop leaves the player untouched.
    if ((f & kNeedsProp) != 0 && mPairedProp[0] == nullptr)
        return;
    if ((f & kNeedsBothProps) != 0 && (mPairedProp[0] == nullptr || mPairedProp[1] == nullptr))
        return;
    if ((f & kNeedsSub) != 0 && partner->partner == nullptr)
        return;

    // For action 370, the side of the partner the player stands on, in the partner's own space:
    // local z of 0.4 gives 0, while -0.4 or exactly 0 gives 1. It is handed to the partner below
    // as the step of its action 1.
    int side = 0;
    if (row->action == 370)
        side = IntoSpace(partner->Root().world, Position()).z > 0.0f ? 0 : 1;
    if ((f & kGauge) != 0)
        cGameProgress::SpendGauge400();
    NormaliseForForcedAction();

    // The slots are filled after the normalisation because that clears poleObject, which the 374
    // slots set.
    switch (row->slot) {
    // Entry 318 pairs with the enemy its gimmick holds; 350, 354 and 358
    // keep the gimmick.
    case kSlotForced: linkPartner = row->action == 318 ? enemy : partner; break;
    case kSlot245: pendingHeldObject = partner; break;
    case kSlot374: poleObject = partner; break;
    case kSlot374Forced: poleObject = linkPartner = partner; break;
    case kSlot378: pickUpObjectA = partner; break;
    case kSlot379: pickUpObjectB = partner; break;
    case kSlot380: pickUpEnemy = partner; break;
    case kSlot382:
        pairPickA = partner;
        pairPickB = partner->partner;
        break;
    case kSlot382Prop:
        pairPickA = partner;
        pairPickB = nullptr;
        break;
    case kSlot384: throwObject = partner; break;
    case kSlot385: operatePartner = partner; break;
    case kSlot367: gimmickPartnerSwitch = partner; break;
    case kSlot368: gimmickPartnerOperate = partner; break;
    case kSlot370: doorPartner = partner; break;
    case kSlot371: drawPartner = partner; break;
    case kSlotWait: waitPartner = partner; break;
    case kSlot404: turretObject = partner; break;
    case kSlotCarried: partnerCharacter = partner; break;
    case kSlotNone: break;
    }
    // The enemy gets 3 by default, 2 with kPartnerGuard2 and nothing with kNoPartnerGuard, which
    // leaves its timer as it was.
    if (enemy != nullptr && (f & kNoPartnerGuard) == 0)
        enemy->noDamageTimer = (f & kPartnerGuard2) != 0 ? 2.0f : kGuardFrames;
    // A gimmick that holds the enemy is a separate object and needs a guard of its own; this one
    // ignores the partner guard flags.
    if (enemy != partner && partner != nullptr)
        partner->noDamageTimer = kGuardFrames;
    // Replaces the 3 that the normalisation has just set, so this must stay after it. Action 387,
    // for example, ends up with 30 and actions 397 to 400 with 2.
    const float guard = (f & kPlayerGuard2) != 0 ? 2.0f : (f & kPlayerGuard30) != 0 ? 30.0f : kGuardFrames;
    noDamageTimer = guard;
    mSpecialHurtTimer = guard;
    frame.mSkipHitCheck = 1;
    if ((f & kLock) != 0)
        mLockTarget = partner;

    // kScales is absent on purpose of the table: those rows reset channel scales and freezes below
    // while a running slow motion goes on.
    const bool slow = row->release == kFull || row->release == kFullPlayerOnly || row->release == kSlowOnly;
    if (slow) {
        EndSlowState(0);
        if (SlowMotionManager::IsRunning() != 0)
            SlowMotionManager::Stop(1, SlowMotionManager::kChosenByType, 0);
    }
    if (row->release == kFull || row->release == kFullPlayerOnly || row->release == kScales) {
        ChannelsToOne();
        SetFreeze(0.0f);
        if (row->release != kFullPlayerOnly && enemy != nullptr)
            enemy->SetFreeze(0.0f);
        // Reached only when the gimmick and the enemy are different objects, as the enemy has been
        // unfrozen just above.
        if ((f & kReleaseGimmick) != 0 && partner != nullptr && partner != enemy)
            partner->SetFreeze(0.0f);
    }

    int param = row->parameter;
    if ((f & kTakesParameter) != 0)
        param = parameter;
    int partnerAction = row->partnerAction;
    // With the gimmick in action 2, entry 318 sends the enemy into action 57 instead of the row's
    // 56 and tells the player through parameter 1, so both sides play the same variant.
    if (row->action == 318 && partner->action == 2) {
        partnerAction = 57;
        param = 1;
    }
    // The partner's state and finisher words: its phase word (em0300's
    // variant where it shows one) and word 9.
    const cBossLinkData* boss = BossLinkOf(enemy);
    // Either source is enough to pick the variant: a phaseWord of 2 gives parameter 1, and so does
    // a phaseWord of 0 with a boss variant of 2. Values of 0 or 1 in both keep parameter 0. The
    // link data may be null and is tested first.
    if (row->action == 329 && (enemy->phaseWord > 1 || (boss != nullptr && boss->variant > 1)))
        param = 1;
    if (row->action == 336 && enemy->word9 != 0)
        param = 1;
    if (row->action == 387 && partner->objId == kSideGimmick)
        param = 1;
    if ((f & kRotationReset) != 0)
        ResetRotation(enemy);
    // 0.87266463 radians is 50 degrees. It has to follow the rotation reset above, which would set
    // the angle back to 0.
    if (row->action == 333)
        enemy->Angles().y = 0.87266463f;
    if (row->action == 336)
        PlaceInArena(enemy, false);
    if (row->action == 335)
        PlaceInArena(enemy, true);
    if (row->action == 374)
        PlaceOnPole(partner);
    // The bar must have a bone 0 to stand on. Without one the entry ends here, before SetAction,
    // so the player does not start action 376.
    if (row->action == 376 && PlaceOnBar(partner) == 0)
        return;
    if (row->action == 327) {
        // Face to face at once (rate 1.0, limit pi).
        const D3DXVECTOR4 own = Position();
        // The target angle is written along with the current one, so no turn toward an older
        // target is left over on either side.
        Angles().y = targetAngle = GetAngleToPos(enemy->Position());
        enemy->Angles().y = enemy->targetAngle = enemy->GetAngleToPos(own);
    }
    if ((f & kVelocityReset) != 0)
        mVelocity = mLocalVelocity = mContactVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    if ((f & kPartnerHpZero) != 0)
        partner->hp = 0;
    if ((f & kAttachLink) != 0)
        mAttachedToLink = 1;
    if ((f & kUseLink) != 0)
        mUsingLink = 1;
    // partnerCharacter was stored by the slot switch for entry 398; the other carry rows use the
    // one already there. The cast gives null when there is none, and the guard is then skipped.
    if ((f & kCarryPair) != 0) {
        mCarryPair = 1;
        if (cGameObj* carried = dynamic_cast<cGameObj*>(partnerCharacter))
            carried->noDamageTimer = 2.0f;
    }
    if ((f & kHeld) != 0)
        mHeld = 1;
    if (row->action == 9)
        action9Word = 0;

    // Called after the placements and the word changes above, so the new action begins with the
    // final position, facing and parameter.
    SetAction(kModeNormal, row->action, row->step, param);

    // A partnerAction of -1 leaves the partner in its current action. Otherwise it starts right
    // after the player's, at the row's step: 331 starts both sides at step 2.
    if (partnerAction >= 0 && enemy != nullptr)
        enemy->EnterPairedAction(partnerAction, row->partnerStep);
    if ((f & kLinkedSide) != 0 && enemy != nullptr)
        enemy->EnterLinkedAction();
    if (row->action == 370)
        partner->EnterPairedAction(1, side);
    // The gimmick's own part: 318 is told that the player is bound, while the other held-enemy
    // rows start a gimmick action, 5 for 350, 4 for 354 and 1 for 358.
    if (row->action == 318)
        partner->OnPlayerBound();
    else if ((f & kHeldEnemy) != 0)
        partner->EnterPairedAction(row->action == 350 ? 5 : row->action == 354 ? 4 : 1, 0);
    // Only variant 2 of entry 382 uses this slot. The prop is first linked to the partner and then
    // placed at its position and facing; a prop that is not an et0062 is left alone.
    if (row->slot == kSlot382Prop)
        if (et0062* prop = AsEt0062(mPairedProp[0])) {
            prop->partner = partner;
            prop->StartLink3(partner);
            prop->PlaceAt(partner, partner->Position(), partner->Angles().y);
        }
    if (row->action == 397)
        pl0045::OnSwitchOut(dynamic_cast<cGameObj*>(partnerCharacter));
    // Covers 397 to 400. Action 401 has a row next to these but does not mark the switch as busy.
    if (row->action >= 397 && row->action <= 400)
        characterSwitchBusy = 1;
    if (row->action == 404)
        if (gm0580* cannon = gm0580::Of(partner))
            cannon->StartManned();
    if (row->action == 372)
        partner->Detach(0);
    // The object held in mPartner is activated before it is retired, and the pointer is cleared at
    // once so that nothing here refers to it afterwards.
    if (row->action == 367)
        if (cObj* carried = this->mPartner) {
            carried->Activate();
            carried->Retire();
            this->mPartner = nullptr;
        }
    if (row->action == 327)
        GameFlags::ClearBits(6, 0x4000000);

    // These effects need the cEnemyObj class, so a held prop or another kind of partner simply
    // goes without them.
    if (cEnemyObj* e = AsEnemy(enemy)) {
        if ((f & kTimer) != 0)
            e->damageRecordTimer = 0.0f;
        if ((f & kDefeat) != 0)
            e->ReportDefeat(0);
        if ((f & kHealthGauge) != 0)
            e->SetGaugeFlagA();
    }
    if ((f & kDisableEnemies) != 0) {
        // Switched on again however the action is left (what an earlier
        // linked action left undone first).
        if (linkExitAction >= 0)
            EndLinkedExtras();
        // The whole kind is switched off by object id, which takes in the partner too, so the
        // partner is enabled again straight after. Swapping the two calls would undo that.
        ObjManager::SetKindDisabled(enemy->objId, 1);
        enemy->Enable();
        linkEnemiesOff = 1;
        // A value of 0 or more means that the enemies still have to be switched on again; the test
        // above relies on this when a second such action begins first.
        linkExitAction = row->action;
    }
    if ((f & kEnemyPaired) != 0) {
        mForcedAction = 1;
        pairedHold.Begin(enemy, row->action);
        linkSignal = 0;
        unlinkedFrames = 0;
        // Actions 282 to 285 also make the enemy the automatic target; the other paired actions
        // keep the target they had.
        if (row->action >= 282 && row->action <= 285)
            autoTarget = enemy;
        mHoldState = 0;
        // Action 331 starts already in hold state 1 and keeps the earlier damage values. The
        // others start at 0 with a damage of 10, written to the player and to pairedHold alike.
        if (row->action == 331)
            mHoldState = 1;
        else
            mForcedDamage = pairedHold.linkDamage = kForcedDamage;
    }
    // kForcedWord raises mForcedAction and leaves mHoldState as it was, while kForcedFields also
    // clears it. Rows of the enemy-paired kind have set both already.
    if ((f & (kForcedWord | kForcedFields)) != 0)
        mForcedAction = 1;
    if ((f & kForcedFields) != 0)
        mHoldState = 0;
}

namespace {

struct cFinisherCode {
    int code;
    int action;
};
// Pairs of hand code and player action; two codes may lead to one action, as 2 and 16 both do to
// 115.
constexpr cFinisherCode kHandFinishers[] = {{3, 131}, {2, 115}, {16, 115}, {6, 163}, {14, 163},
                                            {7, 182}, {15, 182}, {9, 214}};
constexpr int kOtherHandFinisher = 69;
constexpr int kCatchFinisher = 131;
// The action the partner takes when the player's finisher is 131. For the other finishers an enemy
// gets SpecialReactionA instead.
constexpr int kCatchPartnerAction = 87;

// Codes outside the table fall back to action 69: code 15 gives 182, code 4 gives 69.
int HandFinisherOf(int code)
{
    for (const cFinisherCode& c : kHandFinishers)
        if (c.code == code)
            return c.action;
    return kOtherHandFinisher;
}

} // namespace

// pl0000::EnterPairedFinisher (the entry of offer 131). In: the partner,
// the hand and foot catch windows the running action raised, the hand
// input. Out: the weapon hold stopped, the partner stored, the hand or foot
// finisher started, the partner's part begun, catchPoint, the interaction
// words; nothing starts while neither window is raised.
void pl0000::EnterPairedFinisher(cObj* partner)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    auto* p = dynamic_cast<cGameObj*>(partner);
    if (p == nullptr)
        return;
    // The gun and kick sets raise the hand window under its older name.
    const bool handWindow = frame.catchWindow != 0 || frame.markedMoveFrame != 0;
    const bool footWindow = frame.footCatchWindow != 0;
    StopWeaponHold();
    NormaliseForForcedAction();
    linkPartner = p;
    partnerObject = p;
    int chosen = -1;
    // The hand input: button 0 held or a buffered hand press.
    const bool hand = IsButtonDown(0) != 0 || windows.Window(kHandWindow) > 0;
    // The hand finisher goes first when both windows are up and there is hand input. Without that
    // input a raised foot window still gives 181 for foot codes 7 and 15, or 94 for other codes.
    if (handWindow && hand)
        chosen = HandFinisherOf(HandCode());
    else if (footWindow)
        chosen = FootCode() == 7 || FootCode() == 15 ? 181 : 94;
    if (chosen < 0)
        return;
    SetAction(kModeNormal, chosen, 0, 0);
    cEnemyObj* e = AsEnemy(p);
    // The catch drives the partner through its paired action, whatever its class, while the other
    // finishers ask for a reaction that only a cEnemyObj has.
    if (chosen == kCatchFinisher)
        p->EnterPairedAction(kCatchPartnerAction, 0);
    else if (e != nullptr)
        e->SpecialReactionA();
    if (e != nullptr)
        e->damageRecordTimer = 0.0f;
    // catchPoint; the forced-action words are the interaction's
    // (interactionActive and interactionPhase for the weapon sets).
    catchPoint = p->Position();
    mForcedAction = 1;
    mHoldState = 0;
    interactionActive = 1;
    interactionPhase = 0;
    mForcedDamage = kForcedDamage;
}

// Swaps the partner in the middle of a link: the new one takes over the health of the earlier one,
// which is sent into action 106. An earlier partner with hp 40 of 120 leaves the new one at 40 of
// 120; with no earlier partner, or the same object again, all three values become 100.
void pl0000::EnterAction388(cGameObj* p)
{
    std::lock_guard<std::recursive_mutex> hold(mLock);
    if (p == nullptr)
        return;
    // Must be read before EnterForced, which overwrites linkPartner with the new partner.
    cGameObj* earlier = dynamic_cast<cGameObj*>(linkPartner);
    std::int32_t hpNow = 100, hpBefore = 100, hpMax = 100;
    if (earlier != nullptr && earlier != p) {
        earlier->EnterPairedAction(106, 0);
        hpNow = earlier->hp;
        hpBefore = earlier->previousHp;
        hpMax = earlier->maxHp;
    }
    p->hp = hpNow;
    p->previousHp = hpBefore;
    p->maxHp = hpMax;
    // The 0 is not used, as the row for 388 does not take the caller's parameter: the action
    // starts at step 12 with parameter 1. The lock is taken a second time inside, which the
    // recursive mutex allows.
    EnterForced(ForcedEntry(388), p, 0);
    PlaceOnTrack();
}

void pl0000::PlaceOnPole(cGameObj* pole)
{
    const D3DXMATRIX& m = pole->Root().world;
    const float top = pole->objId == kTallPole ? 4.0f : 3.0f;
    // The height is measured along the pole and lowered by 0.5, then kept between 0.5 and the top.
    // A local y of 2.0 gives 1.5, 0.2 gives 0.5, and 9.0 gives 3.0, or 4.0 on the tall pole.
    const float height = std::clamp(IntoSpace(m, Position()).y - 0.5f, 0.5f, top);
    // Local x and z are 0, so the player lands exactly on the pole's axis, even if the pole leans.
    Position() = OutOfSpace(m, D3DXVECTOR3(0.0f, height, 0.0f));
    const D3DXMATRIX r = RotationMatrix();
    D3DXMATRIX turn, turned;
    // Turns about the player's own row 1 toward the pole's row 2, with rate 1.0 and limit pi so
    // that the whole turn happens in one call.
    MatrixTurnToward(&turn, Row3(r, 2), Row3(m, 2), Row3(r, 1), 1.0f, kPi);
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    RebuildInverseRotation();
}

// Returns 1 when the player has been placed, or 0 with nothing moved when the bar has no bone 0.
int pl0000::PlaceOnBar(cGameObj* bar)
{
    const cModelNode* bone = bar->GetBoneAt(0);
    if (bone == nullptr)
        return 0;
    const D3DXMATRIX& m = bone->world;
    // The place along the bar comes from centre, not from Position, and is kept within one unit on
    // the negative side: -0.3 stays, 0.5 becomes 0 and -2.0 becomes -1.0.
    const float x = std::clamp(IntoSpace(m, centre).x, -1.0f, 0.0f);
    // The same local x is kept in the action's work vector, so the place on the bar can be used
    // again without measuring it.
    mActionWorkVec = D3DXVECTOR4(x, 0.0f, 0.0f, 1.0f);
    Position() = OutOfSpace(m, D3DXVECTOR3(x, 0.0f, 0.0f));
    const D3DXMATRIX r = RotationMatrix();
    const D3DXVECTOR3 back = -Row3(m, 0);
    D3DXMATRIX turn, turned;
    MatrixTurnToward(&turn, Row3(r, 2), back, Row3(r, 1), 1.0f, kPi);
    D3DXMatrixMultiply(&turned, &r, &turn);
    SetRotationMatrix(turned);
    RebuildInverseRotation();
    return 1;
}

// Looks for ground up to 30 units below the track point found for the player's position. On a hit
// the player stands there, upright to the surface normal; on a miss position and facing stay as
// they were.
void pl0000::PlaceOnTrack()
{
    D3DXVECTOR4 point;
    CameraTrackSet::Evaluate(&point, Position());
    const D3DXVECTOR4 below(point.x, point.y - 30.0f, point.z, 1.0f);
    mGroundQuery.BeginOwnerQuery(&colOwner, kGroundFilter, 0);
    if (mGroundQuery.TestSegment(point, below, kGroundFilter, 0) == 0)
        return;
    const cColInfo& hit = mGroundQuery.Result();
    Position() = D3DXVECTOR4(hit.position.x, hit.position.y, hit.position.z, 1.0f);
    TurnUpToward(D3DXVECTOR3(hit.normal.x, hit.normal.y, hit.normal.z), 1.0f, kPi);
}

// Brings both sides to one shared position and rotation. Action 336 moves them to the origin,
// while 335 keeps the player's position and brings the partner to it.
void pl0000::PlaceInArena(cGameObj* partner, bool keepPosition)
{
    if (!keepPosition)
        Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    // The player is reset first because the partner copies the player's position, angles and
    // matrix below; with no partner the player is still placed.
    ResetRotation(this);
    if (partner == nullptr)
        return;
    partner->Position() = Position();
    partner->Angles() = Angles();
    partner->SetRotationMatrix(RotationMatrix());
    partner->RebuildInverseRotation();
}
