// The entries through which enemies grab the player: each checks the
// holder, normalises the player, stores the holder, protects both sides
// for a moment and starts one hold action. Enemies call them from their
// own workers, so every entry runs under the player's lock.

#include "player/pl0000.h"

#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "player/PlayerDamageCommon.h"
#include "obj/SlowMotionManager.h"
#include "state/TimeScale.h"

#include <mutex>

namespace {

using namespace player_damage;

constexpr std::uint32_t kEm0200 = 0x20200;
constexpr std::uint32_t kEm0510 = 0x20510;
// Far larger than the distances in the combat rules, so in effect the em0200 search goes by id and
// hardly by distance.
constexpr float kEm0200Range = 100000000.0f;
// The holder's window is fixed at 30, while the player's own comes from the caller of GripHolder
// as 30 or 3.
constexpr float kHolderProtect = 30.0f;

// Gives the point one unit up the object's own axis, so it leans with a tilted body. HolderAccepts
// uses it to keep the test segment off the floor under both roots.
D3DXVECTOR4 AboveRoot(cObj& o)
{
    // The w of 1 makes the transform add the world translation; with 0 the result would be a
    // direction, not a point.
    const D3DXVECTOR4 up(0.0f, 1.0f, 0.0f, 1.0f);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &up, &o.Root().world);
    return out;
}

// Kind 1..last keeps its number, any other kind 0.
int KindParameter(int kind, int last)
{
    // With last = 2, kind 2 stays 2, while 3, 0 and -1 become 0.
    return kind >= 1 && kind <= last ? kind : 0;
}

} // namespace

// The result can be null although linkPartner is set, because the paired holds store any cObj and
// the cast passes a cGameObj alone.
cGameObj* pl0000::Holder() const
{
    return dynamic_cast<cGameObj*>(linkPartner);
}

bool pl0000::HolderAccepts(cObj* holder, bool wallTest) const
{
    auto* h = dynamic_cast<cGameObj*>(holder);
    // A null holder and one of another type both come out of the cast as null, so callers may pass
    // the attacker unchecked.
    if (h == nullptr || h->IsAttackerQuery() == 0)
        return false;
    if (wallTest) {
        auto& self = const_cast<pl0000&>(*this);
        // A nonzero answer means something stands between the two. The const_cast is needed
        // because AboveRoot takes a mutable reference; nothing is written through it.
        if (ColQueryThreadTestSegment(AboveRoot(self), AboveRoot(*h), 0, 0, nullptr) != 0)
            return false;
    }
    return true;
}

// In: a holder that HolderAccepts passed. Out: the player normalised and
// gripped, both sides protected.
void pl0000::GripHolder(cObj* holder, float ownProtect, bool keepAliveFirst)
{
    // Done before the action is prepared, so that the hold starts on a living player. The hp is
    // set to 1 too, even if it was higher than the vitality.
    if (keepAliveFirst && vitality <= 0)
        vitality = hp = 1;
    PrepareForcedAction(0);
    // The static cast rests on the dynamic cast in HolderAccepts, so GripHolder must not be
    // reached with an unchecked holder.
    auto* h = static_cast<cGameObj*>(holder);
    linkPartner = h;
    h->mHolding = 1;
    mForcedAction = 1;
    mHoldState = 0;
    // Both timers are needed: TakeHits lets volume 9 through by mSpecialHurtTimer alone, whatever
    // noDamageTimer says.
    noDamageTimer = mSpecialHurtTimer = ownProtect;
    h->noDamageTimer = kHolderProtect;
}

// Returns 1 once the hold has started. On 0 the holder was refused before anything was changed,
// and the damage intake falls back to a knockdown.
int pl0000::StartHold425(cObj* holder)
{
    // The mutex is recursive because an entry can be reached by a thread that already holds it, as
    // when StartHold446 calls StartHold445.
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, true))
        return 0;
    GripHolder(holder, 30.0f, false);
    SetPlayerAction(kModeNormal, 425, 0, 0);
    return 1;
}

int pl0000::StartHold426(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, true))
        return 0;
    GripHolder(holder, 30.0f, false);
    // The action has two variants, picked by the holder: sub mode 8 gives parameter 1, any other
    // gives 0. The cast is valid because HolderAccepts has passed.
    SetPlayerAction(kModeNormal, 426, 0, static_cast<cGameObj*>(holder)->mSubMode == 8 ? 1 : 0);
    return 1;
}

// Skips the wall test, lifts a drained player back to 1 and protects the player for 3 instead of
// 30, so hits can land again soon after the grip.
int pl0000::StartHold427(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    GripHolder(holder, 3.0f, true);
    SetPlayerAction(kModeNormal, 427, 0, 0);
    return 1;
}

int pl0000::StartHold428(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    GripHolder(holder, 3.0f, true);
    SetPlayerAction(kModeNormal, 428, 0, 0);
    return 1;
}

int pl0000::StartHold429(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    GripHolder(holder, 30.0f, true);
    SetPlayerAction(kModeNormal, 429, 0, 0);
    return 1;
}

int pl0000::StartHold430(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    // Long protection is combined here with the rescue to 1, so the catch can also start on a hit
    // that emptied the vitality.
    GripHolder(holder, 30.0f, true);
    // The catcher and the boss run on their own workers: both see the catch
    // through their queues in the next frame, whatever the workers' order.
    ObjCommandQueue::PushNextFrame(holder, kCatcherCaught, 1);
    // The boss may be absent; the hold then goes on without the second command.
    if (cObj* em0200 = ObjManager::FindByIdNear(kEm0200, Position(), kEm0200Range))
        ObjCommandQueue::PushNextFrame(em0200, kBossNoDamageFrames, 300);
    PlaySe(72, static_cast<int>(kEm0200), 1, 0);
    SetPlayerAction(kModeNormal, 430, 0, 0);
    return 1;
}

int pl0000::StartHold431(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    GripHolder(holder, 30.0f, false);
    PlaySe(9, kOwnSe, 1, 0);
    PlaySe(31, kModelSe, 1, 0);
    SetPlayerAction(kModeNormal, 431, 0, 0);
    return 1;
}

int pl0000::StartHold432(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    GripHolder(holder, 30.0f, false);
    SetPlayerAction(kModeNormal, 432, 0, 0);
    return 1;
}

int pl0000::StartHold433(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    GripHolder(holder, 30.0f, false);
    SetPlayerAction(kModeNormal, 433, 0, 0);
    return 1;
}

int pl0000::StartHold437(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (!HolderAccepts(holder, false))
        return 0;
    GripHolder(holder, 30.0f, false);
    SetPlayerAction(kModeNormal, 437, 0, 0);
    return 1;
}

int pl0000::StartHold450(cObj* holder)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // The order matters: objId is read after HolderAccepts has ruled out a null holder.
    if (!HolderAccepts(holder, false) || holder->objId != kEm0510)
        return 0;
    GripHolder(holder, 3.0f, true);
    ObjCommandQueue::Push(holder, kCatcherCaught, 1);
    SetPlayerAction(kModeNormal, 450, 0, 0);
    return 1;
}

// Needs no holder, unlike the holds. The intake passes damage 0 since the hit has already been
// charged; the em0600 fall command passes its own amount.
void pl0000::StartLift435(int kind, int damage)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    PrepareForcedAction(0);
    if (damage > 0)
        ApplyDamage(damage, 0);
    noDamageTimer = mSpecialHurtTimer = 30.0f;
    mForcedAction = 1;
    mHoldState = 0;
    // Any nonzero kind selects variant 1. Attack type 388 arrives as kind 0 and type 389 as kind
    // 1.
    SetPlayerAction(kModeNormal, 435, 0, kind != 0 ? 1 : 0);
}

void pl0000::StartLift436()
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    PrepareForcedAction(0);
    noDamageTimer = mSpecialHurtTimer = 30.0f;
    mForcedAction = 1;
    mHoldState = 0;
    SetPlayerAction(kModeNormal, 436, 0, 0);
}

// The paired moves of em0200 and em0500: their bodies place the player by
// the holder, so a null holder starts nothing.
void pl0000::StartHold444(cObj* holder, int kind)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (holder == nullptr) {
        HwDebugPrint("pl0000: paired hold 444 without a holder\n");
        return;
    }
    // Slow motion is wound down before the move begins, and channels 2 and 3 go back to full rate
    // so that they do not keep the scale it left.
    EndSlowState(0);
    if (SlowMotionManager::IsRunning() != 0) {
        SlowMotionManager::Stop(1, 0x7fffffff, 0);
        TimeScaleManager::SetChannelScale(2, 1.0f);
        TimeScaleManager::SetChannelScale(3, 1.0f);
    }
    // Any non-null object is taken here, without the attacker query or the type check of
    // HolderAccepts.
    linkPartner = holder;
    mForcedAction = 1;
    mHoldState = 0;
    noDamageTimer = mSpecialHurtTimer = 60.0f;
    frame.mSkipHitCheck = 1;
    // Kind 1 gives parameter 1 and kind 3 gives 2. Kind 2 keeps 0 without damage, while any other
    // kind, such as 0, keeps 0 and costs 500.
    int parameter = 0;
    if (kind == 1)
        parameter = 1;
    else if (kind == 3)
        parameter = 2;
    else if (kind != 2)
        ApplyDamage(500, 0);
    SetPlayerAction(kModeNormal, 444, 0, parameter);
}

// Also does the linking and protecting for StartHold446 and StartHold447, so a change here reaches
// all three moves.
void pl0000::StartHold445(cObj* holder, int kind)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (holder == nullptr) {
        HwDebugPrint("pl0000: paired hold 445 without a holder\n");
        return;
    }
    linkPartner = holder;
    noDamageTimer = mSpecialHurtTimer = 60.0f;
    frame.mSkipHitCheck = 1;
    mForcedAction = 1;
    mHoldState = 0;
    SetPlayerAction(kModeNormal, 445, 0, KindParameter(kind, 2));
}

void pl0000::StartHold446(cObj* holder, int kind)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    // Tested here as well, because StartHold445 returns without a result and action 446 would
    // otherwise start with no holder.
    if (holder == nullptr) {
        HwDebugPrint("pl0000: paired hold 446 without a holder\n");
        return;
    }
    // Borrows the set-up of 445; the action it starts is replaced at once by 446 on the next line,
    // so that order must stay.
    StartHold445(holder, 0);
    SetPlayerAction(kModeNormal, 446, 0, KindParameter(kind, 6));
}

void pl0000::StartHold447(cObj* holder, int kind)
{
    std::lock_guard<std::recursive_mutex> lock(mLock);
    if (holder == nullptr) {
        HwDebugPrint("pl0000: paired hold 447 without a holder\n");
        return;
    }
    // As in 446, the shared set-up runs first and the final action replaces 445; here kinds 1 to 4
    // keep their number.
    StartHold445(holder, 0);
    SetPlayerAction(kModeNormal, 447, 0, KindParameter(kind, 4));
}

// The hold entries of the damage intake's attack types.
int pl0000::EnterHold(int action, cObj* holder, int parameter)
{
    // A result of 0 tells the caller that no hold began. 435 and 436 ignore the holder and report
    // 1 without a check, and the paired moves 444 to 447 cannot be started from here.
    switch (action) {
    case 425:
        return StartHold425(holder);
    case 426:
        return StartHold426(holder);
    case 427:
        return StartHold427(holder);
    case 428:
        return StartHold428(holder);
    case 429:
        return StartHold429(holder);
    case 430:
        return StartHold430(holder);
    case 431:
        return StartHold431(holder);
    case 432:
        return StartHold432(holder);
    case 433:
        return StartHold433(holder);
    case 437:
        return StartHold437(holder);
    case 450:
        return StartHold450(holder);
    case 435:
        StartLift435(parameter, 0);
        return 1;
    case 436:
        StartLift436();
        return 1;
    default:
        return 0;
    }
}
