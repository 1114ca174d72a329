// The player's action machine: the two handler tables, the dispatcher and
// the end of an action.

#include "player/pl0000.h"
#include "obj/Player.h"
#include "obj/PlayerRecord.h"

#include "hw/debug/HwDebug.h"
#include "weapon/cPlayerWeapon.h"
#include "obj/cObjSeqEvents.h"
#include "state/GameProgress.h"

#include <atomic>

namespace {

// Action numbers the end of an action chooses.
constexpr int kActionRide = 391;
constexpr int kActionFlyingMount = 390;
constexpr int kActionPropWeapon = 269;
constexpr int kActionGimmickRide = 394;
constexpr std::uint32_t kPartnerGimmicks[] = {0x50189, 0x5018a};
constexpr int kEffectOwnerCodes[] = {2, 16};
constexpr int kEffectOwnerCodeB = 3;

// Actions without a handler of their own share the default pair; each
// reports its number once.
std::atomic<bool> gReported[pl0000::kActionCount];

template <auto Handler>
pl0000::HandlerTable FilledTable()
{
    pl0000::HandlerTable t{};
    t.fill(Handler);
    return t;
}

struct cTables {
    pl0000::HandlerTable check = FilledTable<&pl0000::DefaultCheck>();
    pl0000::HandlerTable exec = FilledTable<&pl0000::DefaultExec>();
    cTables()
    {
        pl0000::FillMovementRows(check, exec);
        pl0000::FillDamageRows(check, exec);
        pl0000::FillHoldRows(check, exec);
        pl0000::FillHandRows(check, exec);
        pl0000::FillVolleyRows(check, exec);
        pl0000::FillKickRows(check, exec);
        pl0000::FillWeaponSetRows(check, exec);
        pl0000::FillKick8Rows(check, exec);
        pl0000::FillWp00abRows(check, exec);
        pl0000::FillEnemyRideRows(check, exec);
        pl0000::FillCode18Rows(check, exec);
        // The set of hand code 9.
        pl0000::FillWp00a3Rows(check, exec);
        // The set of codes 6 and 14.
        pl0000::FillCode6Rows(check, exec);
        pl0000::FillCode6LateRows(check, exec);
        // The enemy-linked actions.
        pl0000::FillLinkedRows(check, exec);
        // The summoned forms.
        pl0000::FillFormRows(check, exec);
        // Weapon codes 7 and 15.
        pl0000::FillGunRows(check, exec);
        // The field actions.
        pl0000::FillFieldRows(check, exec);
        // The vehicle ride and the mount ride.
        pl0000::FillRideRows(check, exec);
        // The held object's moves.
        pl0000::FillBorrowedRows(check, exec);
    }
};

const cTables kTables;
const pl0000::HandlerTable& kCheckTable = kTables.check;
const pl0000::HandlerTable& kExecTable = kTables.exec;

bool IsPartnerGimmick(const cObj* partner)
{
    if (partner == nullptr)
        return false;
    for (std::uint32_t id : kPartnerGimmicks)
        if (partner->objId == id)
            return true;
    return false;
}

} // namespace

const pl0000::HandlerTable& pl0000::ActionCheckTable()
{
    return kCheckTable;
}

const pl0000::HandlerTable& pl0000::ActionExecTable()
{
    return kExecTable;
}

void pl0000::SetPlayerAction(std::uint32_t newMode, std::int32_t newAction, std::int32_t newStep,
                             std::int32_t newParameter)
{
    if (newAction < 0)
        return;
    SetAction(newMode, newAction, newStep, newParameter);
}

void pl0000::DefaultExec()
{
    const int n = action;
    if (n >= 0 && n < kActionCount && !gReported[n].exchange(true, std::memory_order_relaxed))
        HwDebugPrint("pl0000: action %d has no handler\n", n);
    ClearPendingMove();
    EndAction(0);
}

// One frame of the action machine. In: the action state, the active weapon
// set's hand weapon. Runs the current action's check, then the exec of the
// action the check left (both clamped to idle when out of range), then the
// frame events of the main motion's sequence.
void pl0000::DispatchWith(const HandlerTable& check, const HandlerTable& exec)
{
    if (action < 0 || action >= kActionCount)
        action = kActionIdle;
    (this->*check[static_cast<std::size_t>(action)])();
    if (linkExitAction >= 0 && action != linkExitAction)
        EndLinkedExtras();
    mAutoInputUsed = 0;
    const WeaponSetState& sets = gGameProgress.weaponSets;
    auto* hand = dynamic_cast<cPlayerWeapon*>(mWeaponObj[sets.GetActiveSet()][0]);
    if (gPlayer == this)
        gPlayerRecord.weaponBank.store(hand != nullptr ? static_cast<std::uint32_t>(hand->effectOwner)
                                                       : cPlayerRecord::kNoWeaponBank,
                                       std::memory_order_relaxed);
    if (hand != nullptr) {
        const int code = sets.GetActiveWeapon(0);
        for (int c : kEffectOwnerCodes)
            if (code == c)
                mHandWeaponEffectOwner = hand->effectOwner;
        if (code == kEffectOwnerCodeB)
            mHandWeaponEffectOwnerB = hand->effectOwner;
    }
    // A check (or an entry point) may have left any number: clamp again.
    if (action < 0 || action >= kActionCount)
        action = kActionIdle;
    (this->*exec[static_cast<std::size_t>(action)])();
    UpdateBladeWords();
    if (linkExitAction >= 0 && action != linkExitAction)
        EndLinkedExtras();
    const float speed = motion.GetSpeed();
    if (speed > 0.0f) {
        cObjSeqEvents events(*this);
        motion.seq.FireEvents(&events, speed);
    }
}

void pl0000::EndAction(int preferStance)
{
    for (EspHandle& h : espHandle)
        h.KillAll(0);
    for (EspHandle* h : {&motionEffects.effectA, &motionEffects.effectB, &motionEffects.effectC})
        h->KillAll(0);
    if (rideActive != 0) {
        SetPlayerAction(kModeNormal, kActionRide, 0, 0);
    } else if (flyerRecord.mounted != 0) {
        SetPlayerAction(kModeNormal, kActionFlyingMount, 0, 0);
    } else if (mPendingMove != 0 && mPendingMoveArg == 1) {
        ContinueWeaponHold();
    } else if (heavyCarry != 0) {
        SetPlayerAction(kModeNormal, kActionPropWeapon, 2, 3);
    } else if (gimmickRideActive != 0) {
        SetPlayerAction(kModeNormal, kActionGimmickRide, 0, 0);
    } else if ((carrying != 0 && carriedObj != nullptr) || (partnerCarried != 0 && partnerCharacter != nullptr) ||
               (gimmickCarried != 0 && carriedGimmick != nullptr)) {
        SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    } else if (ridingEnemy != 0 && mRideEm0603Obj != nullptr) {
        SetPlayerAction(kModeNormal, kActionFall, 0, 2);
    } else if (IsPartnerGimmick(linkPartner)) {
        SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    } else if (mLockOnHeld == 0 && preferStance == 0) {
        SetPlayerAction(kModeNormal, kActionIdle, 0, 0);
    } else {
        SetPlayerAction(kModeNormal, kActionStance, 0, 0);
    }
}
