// em0400's end: the finishing offer while it lies at 1 hit point in the
// wall stage, the defeat the player's finisher starts (67, never leaving
// its last step: the room releases the body), the small form's death (68,
// on the world's time scale), the props of the defeat and the room
// scripts' calls (all parts broken, a head state).

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "hit/cColliderSet.h"
#include "model/cMotion.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"
#include "player/PlayerOffers.h"
#include "scene/cButtonMash.h"
#include "obj/RetireAfter.h"
#include "obj/StunMarker.h"
#include "state/TimeScale.h"

namespace em0400Defeat {

// Takes the body from the finishing offer to its end. UpdateFinisherOffer makes the offer, the
// player's answer comes in through EnterPairedAction, and StartDefeat sets the flag that closes
// the offer and starts ActDefeat, which plays three motions in turn and then holds. The small form
// goes another way: ActSmallDeath cleans up once, counts down and retires the body with its
// children. BreakAllParts and SetHeadFlag stand apart and change the part state directly.
constexpr std::uint32_t kEt0065 = 0x60065;
constexpr int kDefeatPropFirst = 2, kDefeatPropLast = 8;
constexpr std::uint32_t kBreakAllBits = 0x5e000000u;
constexpr std::int32_t kBreakAllHp = 80000;
constexpr float kDeathFrames = 121.0f;
constexpr int kMashFrames = 300, kMashKind = 2, kMashChannel = 10;
constexpr ObjSeqRumble kDefeatRumble[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};

} // namespace em0400Defeat

namespace df = em0400Defeat;

bool em0400::FinisherOffered(int hpNow, int active, bool playerGrounded, int small, int wall, int started)
{
    // The two hit point tests together leave exactly 1.
    return hpNow > 0 && active != 0 && playerGrounded && small == 0 && wall != 0 && started == 0 && hpNow <= 1;
}

void em0400::UpdateFinisherOffer()
{
    // Hidden on every call and shown again only when the offer stands, so the early return below
    // leaves the gauge off.
    HideHealthGauge();
    cPlayerView* view = MainPlayerView();
    // The player's view decides whether the player is grounded; the raw flag serves only when
    // there is no view.
    const bool grounded = gPlayer != nullptr && (view != nullptr ? view->IsGrounded() != 0 : gPlayer->groundFlag != 0);
    if (!FinisherOffered(hp, IsActive() ? 1 : 0, grounded, smallForm, wallPhase, defeatStarted))
        return;
    finisherOffered = 1;
    ShowHealthGauge();
    OfferAction335(this);
    ++finisherOffers;
}

void em0400::UpdateStunMarker()
{
    if (hp > 0) {
        DecayStun();
        if (stunTimer > 0.0f)
            stunTimer -= timeScale;
    }
    // Also called at zero hit points, with false, so the marker hears that the stun is over.
    StunMarker::Update(*this, stunMarker, hp > 0 && stunTimer > 0.0f);
}

void em0400::StartDefeat()
{
    useTimeChannel1 = 1;
    // FinisherOffered refuses while this is set, so the offer is not repeated during the defeat.
    defeatStarted = 1;
    StartAction(kActDefeat);
}

void em0400::EnterPairedAction(int n, int s)
{
    // The player's mount (334), ride (336) and finisher (335) rows.
    if (n == kActPaired) {
        OnPlayerMount();
        return;
    }
    if (n == kActRidden) {
        OnPlayerRide();
        return;
    }
    // The player's finisher row arrives here as action 67; numbers other than these three go to
    // the base class.
    if (n == kActDefeat) {
        StartDefeat();
        return;
    }
    cEnemyObj::EnterPairedAction(n, s);
}

int em0400::SpawnDefeatProps()
{
    // Without a player nothing is made and the call is not counted.
    if (gPlayer == nullptr)
        return 0;
    cPlayerView* view = MainPlayerView();
    const std::uint32_t prop = view != nullptr ? view->MapPropObjectId(df::kEt0065) : df::kEt0065;
    int made = 0;
    // Variants 2 to 8 make seven props and the object below an eighth, so a full success returns
    // 8; each failed creation lowers the result by one.
    for (int v = df::kDefeatPropFirst; v <= df::kDefeatPropLast; ++v) {
        ObjSpawnInfo record;
        record.variant = v;
        made += ObjManager::Create(prop, &record, -1) != nullptr ? 1 : 0;
    }
    ObjSpawnInfo record;
    record.variant = 0;
    made += ObjManager::Create(em040a::kId, &record, -1) != nullptr ? 1 : 0;
    ++defeatPropCalls;
    return made;
}

// Action 67: 400, 401 (a button-mash prompt ended at once), 402; then the
// defeated word, and it stays.
void em0400::ActDefeat()
{
    useTimeChannel1 = 1;
    PlatformColliderOn(false);
    // A step that starts a motion falls through to the one that updates it, so the new motion
    // advances in the same call. A finished motion only sets the next step, which runs on the
    // following call.
    switch (step) {
    case 0:
        PlayBody(0x400, 0, 0.0f);
        PartMotion(0);
        SpawnDefeatProps();
        EspManager::KillByKey(1, this, 0);
        EspManager::CallEffectOnObject(kOwner, 79, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
        RemovePlatformCollider();
        FanOut(platform).Release();
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        PlayBody(0x401, 0, 0.0f);
        const int slot = cButtonMash::Start(df::kMashFrames, 0, df::kMashKind, df::kMashChannel);
        mashSlot = slot;
        // A negative slot means no prompt was started, so there is nothing to end.
        if (slot >= 0)
            cButtonMash::End(slot);
        step = 3;
        [[fallthrough]];
    }
    case 3:
        if (motion.Update() != 0)
            step = 4;
        break;
    case 4:
        PlayBody(0x402, 0, 0.0f);
        EspManager::CallEffectOnObject(kOwner, 80, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
        step = 5;
        [[fallthrough]];
    // Nothing here changes step, so the last motion goes on being updated and defeated stays set
    // once it has ended.
    default:
        // Step 5 holds: the room releases the body.
        if (motion.Update() != 0)
            defeated = 1;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ObjRumbleOnSeqFlags(*this, df::kDefeatRumble);
}

// Action 68: the small form's death; retired with its pieces after 121
// frames of the world's scale.
void em0400::ActSmallDeath()
{
    flags.fetch_and(~0x02u);
    defeated = 1;
    // Forced back to 1 on every call, so a slowdown of the body itself does not stretch its death;
    // the countdown below follows the global scale instead.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    useTimeChannel1 = 1;
    // Guarded by step so the clean-up, the bonus and the timer start happen once; repeating them
    // would keep resetting the countdown.
    if (step == 0) {
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        motion.seq.Reset();
        AddComboBonusOnce();
        deathTimer = df::kDeathFrames;
        step = 1;
    }
    Deactivate();
    bodyColour = 0.0f;
    if (RetireAfter::Tick(deathTimer, GlobalTimeScaleHandles[2].GetScale())) {
        RetireAfter::Finish(*this);
        // Released only when the countdown has ended, so the pieces last as long as the body.
        ReleaseChildren();
    }
}

void em0400::BreakAllParts()
{
    hp = df::kBreakAllHp;
    bodyExposed = 1;
    partHitsUncounted = 1;
    for (int k = 0; k < kParts; ++k)
        if (em0404* p = Part(k))
            ObjCommandQueue::Push(p, Em0400Commands::kKill, 0);
    // Sets bits 25 to 28 and 30, none of which SetHeadFlag uses, and keeps those already set.
    partFlags |= df::kBreakAllBits;
}

void em0400::SetHeadFlag(int type)
{
    switch (type) {
    case 0:
        // The bit is set even when the child is missing or already retired; only the switch-off
        // command depends on it.
        partFlags |= 1u << 29;
        if (cObj* face = em0403Child.Get(); face != nullptr && !face->IsRetired())
            ObjCommandQueue::Push(face, Em0400Commands::kSwitchOff, 1);
        break;
    case 1: partFlags |= 1u << 24; break;
    case 2: partFlags |= 1u << 23; break;
    default: break;
    }
}
