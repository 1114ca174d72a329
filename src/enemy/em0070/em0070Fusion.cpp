// The em0070's commanded display (31) and the em0073 fusion: the leader
// (32) draws its two partners (33) into itself and comes out grown. The
// three talk through the command queue only: each partner reports its link,
// its approach and its place to the leader; the leader sends its ready,
// busy and fused words and the meeting point to each partner. Every word is
// applied at the receiver's first Update of the next frame, whatever the
// workers' order within this one.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/debug/HwDebug.h"
#include "model/cMotion.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/Player.h"
#include "weapon/cHeldWeapon.h"

#include <bit>
#include <cmath>

namespace sh = em0070Shared;

namespace em0070Fusion {

constexpr int kBackHandBone = 16;
constexpr std::int32_t kActRemoval = 50;
// Counted down by timeScale, so at half speed the wait takes 360 updates.
constexpr float kWaitFrames = 180.0f;
constexpr std::int32_t kFusedHp = 15000, kFusedCurrency = 1500;
constexpr std::uint32_t kWp0202 = 0x30202;
constexpr int kNewSwordBone = 7;
constexpr float kPiOver6 = 0.5235988f;
// A partner takes its leader as gone from the fusion after this many frames
// without its words.
constexpr float kLeaderSilence = 3.0f;
// Bits, not numbers: a partner's report of 3 means both linked and approached, and the leader
// needs that value from each of the two.
constexpr std::uint32_t kReportLinked = 1, kReportApproached = 2;
constexpr std::uint32_t kLeaderReady = 1, kLeaderBusy = 2, kLeaderFused = 4;

// The queue carries 32-bit integers, so a coordinate travels as its bit pattern: 1.0 goes as
// 0x3f800000 and comes back unchanged. An ordinary conversion would drop the fraction.
std::int32_t Bits(float f)
{
    return std::bit_cast<std::int32_t>(f);
}

float Float(std::int32_t v)
{
    return std::bit_cast<float>(v);
}

// Sends a point as three commands with consecutive numbers for x, y and z. ApplyFusionCommand
// relies on that order to tell the coordinates apart, and w is not sent.
void PushPoint(cObj* to, std::int32_t firstCommand, const D3DXVECTOR4& p)
{
    ObjCommandQueue::PushNextFrame(to, firstCommand, Bits(p.x));
    ObjCommandQueue::PushNextFrame(to, firstCommand + 1, Bits(p.y));
    ObjCommandQueue::PushNextFrame(to, firstCommand + 2, Bits(p.z));
}

} // namespace em0070Fusion

namespace ef = em0070Fusion;

// Returns 1 for a command that belongs to the fusion and 0 for any other. The receiving side only
// stores the values; the Check and Act methods decide what they mean.
int em0070::ApplyFusionCommand(std::int32_t command, std::int32_t value)
{
    if (command == kCommandPartnerReport1 || command == kCommandPartnerReport2) {
        // Replaces the whole word instead of adding bits to it, so a bit the partner no longer
        // sends is gone.
        partnerReport[command == kCommandPartnerReport1 ? 0 : 1] = static_cast<std::uint32_t>(value);
        return 1;
    }
    if (command >= kCommandPartnerPlace1 && command < kCommandPartnerPlace1 + 6) {
        // Six consecutive commands hold two points. With an offset of 4, 4 / 3 picks the second
        // partner and 4 % 3 picks its y.
        const int n = command - kCommandPartnerPlace1;
        D3DXVECTOR4& p = partnerPlace[n / 3];
        (n % 3 == 0 ? p.x : n % 3 == 1 ? p.y : p.z) = ef::Float(value);
        p.w = 1.0f;
        return 1;
    }
    if (command == kCommandLeaderWords) {
        leaderWords = static_cast<std::uint32_t>(value);
        // Hearing from the leader restarts the partner's count of silent frames; the point
        // commands below do not.
        leaderSilence = 0.0f;
        return 1;
    }
    if ((command >= kCommandLeaderPoint && command < kCommandLeaderPoint + 3) ||
        (command >= kCommandLeaderPlace && command < kCommandLeaderPlace + 3)) {
        // Telling the two points apart by one comparison needs the place commands to be numbered
        // above the three point commands.
        const bool place = command >= kCommandLeaderPlace;
        D3DXVECTOR4& p = place ? leaderPlace : leaderPoint;
        const int n = command - (place ? kCommandLeaderPlace : kCommandLeaderPoint);
        (n == 0 ? p.x : n == 1 ? p.y : p.z) = ef::Float(value);
        // w is set here with each coordinate, since the sender leaves it out.
        p.w = 1.0f;
        return 1;
    }
    return 0;
}

// The merge's pull: while flag B18 the body closes 0.2 of the way to the
// point a frame, else it turns toward it (0.3, pi/6 at most).
void em0070::DrawInToward(const D3DXVECTOR4& point)
{
    // Closes a share of the remaining gap, so the step shrinks on the way: from 10 units off, at
    // time scale 1, the body is 8 off after one frame and 6.4 after two. It nears the point
    // without passing it.
    if (motion.seq.TestFlagB(18) != 0) {
        Position() = Position() + (point - Position()) * (0.2f * timeScale);
    } else {
        SetTargetAngleToPos(point);
        TurnToTargetAngle(0.3f, ef::kPiOver6);
    }
}

// ---- 31: the commanded display

void em0070::ActCommanded()
{
    guardTime = 2.0f;
    // Renewed every frame so that PreUpdate takes no hits during the display. The max keeps a
    // longer time that is already running.
    noDamageTimer = std::max(noDamageTimer, 2.0f);
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x324, 0.0f, 0, 0);
        EspManager::CallEffectOnObject(kOwner, 71, &timeScaleHandle, this, -1, nullptr, 0);
        WeaponCode(29, ef::kBackHandBone);
        step = 1;
        [[fallthrough]];
    case 1:
        // Pushed on every frame of this step, not once, until the motion ends.
        if (gPlayer != nullptr)
            ObjCommandQueue::Push(gPlayer, kPlayerEndSlowState, 0);
        if (motion.Update() != 0) {
            step = 2;
            // Signals the end of the first motion; the action itself goes on in the idle motion
            // that follows.
            commandDone = 1;
        }
        break;
    case 2:
        PlayMotion(sh::kPackF, 0x000, 20.0f, 0);
        WeaponCode(1, sh::kHandBone);
        step = 3;
        break;
    default:
        motion.Update();
        // Holds the idle motion until SetActionParam, or another writer, makes the parameter
        // nonzero.
        if (parameter != 0) {
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        break;
    }
    if (motion.seq.TestFlagA(6) != 0)
        rageDone = 1;
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// ---- 32: the fusion's leader

void em0070::CheckFusionLeader()
{
    // From step 4 on the merge is running and from step 10 on it has been given up, so reports
    // that arrive late change neither.
    if (step > 3)
        return;
    em0070* a = AsEm0070(LiveObject(partner[0]));
    em0070* b = AsEm0070(LiveObject(partner[1]));
    // A slot is cleared when its object is gone or is no em0070. One missing partner is enough to
    // keep the test below from passing.
    if (a == nullptr)
        partner[0].Clear();
    if (b == nullptr)
        partner[1].Clear();
    const std::uint32_t ready = ef::kReportLinked | ef::kReportApproached;
    // Each report must contain both bits: a partner that is linked but not yet approached sends 1,
    // and 1 & 3 is not 3.
    if (a != nullptr && b != nullptr && (partnerReport[0] & ready) == ready && (partnerReport[1] & ready) == ready) {
        // This word adds the busy bit to what ActFusionLeader sends, and that bit is what takes
        // the partners into their own step 4.
        leaderBusy = 1;
        step = 4;
    }
}

void em0070::ActFusionLeader()
{
    guardTime = 2.0f;
    // Must be set on every frame, or PostUpdate empties both partner slots.
    partnerWanted = 1;
    cObj* mates[2] = {LiveObject(partner[0]), LiveObject(partner[1])};
    const bool both = mates[0] != nullptr && mates[1] != nullptr;
    // Before the merge a partner that went ends the fusion as the wait's
    // end does.
    if ((step == 4 || step == 5) && !both)
        step = 10;
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, 0x325, 0.0f, 16, 0);
        EspManager::CallEffectOnHandle(&fxHandle2(), kOwner, 110, &timeScaleHandle, this, -1, nullptr, 0);
        WeaponCode(45, ef::kBackHandBone);
        // Clears what an earlier attempt may have left, so that old reports cannot start the
        // merge.
        partnerReport[0] = partnerReport[1] = 0;
        step = 1;
        break;
    case 1:
        // The limit of 0.0872665 is five degrees in radians.
        TurnToPlayer(0.03f, 0.0872665f);
        if (motion.Update() != 0) {
            step = 2;
            commandDone = 1;
        }
        break;
    case 2:
        PlayMotion(sh::kPackE, 0x326, 20.0f, 64);
        actionTimer = ef::kWaitFrames;
        step = 3;
        // Falls through so that the motion advances and the timer starts in the same frame it is
        // set.
        [[fallthrough]];
    case 3:
        motion.Update();
        actionTimer -= timeScale;
        // Giving up is final: step 10 is past the range CheckFusionLeader looks at.
        if (actionTimer <= 0.0f)
            step = 10;
        if (both)
            actionPoint = ((partnerPlace[0] + partnerPlace[1]) * 0.5f + Position()) * 0.5f;
        break;
    case 4:
        PlayMotion(sh::kPackE, 0x327, 2.0f, 64, 0);
        actionPoint = Position() + sh::Through(D3DXVECTOR4(0.0f, 0.0f, 1.0f, 0.0f), Root().world);
        if (both)
            actionPoint = ((partnerPlace[0] + partnerPlace[1]) * 0.5f + Position()) * 0.5f;
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, 111, &timeScaleHandle, this, -1, nullptr, 0);
        step = 5;
        break;
    case 5:
        noDamageTimer = std::max(noDamageTimer, 2.0f);
        DrawInToward(actionPoint);
        if (motion.Update() != 0)
            step = 8;
        break;
    case 8:
        PlayMotion(sh::kPackE, 0x334, 2.0f, 0, 0);
        EspManager::CallEffectOnObject(kOwner, 105, &timeScaleHandle, this, -1, nullptr, 0);
        FreezeHealthGaugeAtOne();
        step = 9;
        break;
    case 9:
        noDamageTimer = std::max(noDamageTimer, 2.0f);
        // The pull ends when the body reaches full scale, which the block below sets in this same
        // step.
        if (Scale().x < 1.0f)
            Position() = Position() + (actionPoint - Position()) * (0.2f * timeScale);
        // The test on fused lets the growth happen once, even if the flag stays up for several
        // frames.
        if (motion.seq.TestFlagA(6) != 0 && fused == 0) {
            Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
            SetMeshPairValue(0, 30.0f);
            SetMeshPairValue(1, 60.0f);
            fused = 1;
            HwDebugPrint("[em0070] #%d fusion scale %.2f\n", static_cast<int>(serial), Scale().x);
        }
        // Returns without sending this frame's words; the partners have had the fused bit since
        // the growth, or else leave on their own timer.
        if (motion.Update() != 0) {
            CompleteFusion();
            return;
        }
        break;
    case 10:
        PlayMotion(sh::kPackE, 0x32e, 20.0f, 0);
        step = 11;
        break;
    default:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        break;
    }
    // The leader's words to its partners, for their next Update.
    const std::uint32_t words = ef::kLeaderReady | (leaderBusy != 0 ? ef::kLeaderBusy : 0u) |
                                (fused != 0 ? ef::kLeaderFused : 0u);
    for (cObj* mate : mates)
        if (mate != nullptr) {
            ObjCommandQueue::PushNextFrame(mate, kCommandLeaderWords, static_cast<std::int32_t>(words));
            ef::PushPoint(mate, kCommandLeaderPoint, actionPoint);
            ef::PushPoint(mate, kCommandLeaderPlace, Position());
        }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// The merge's end: the sweep and body volumes grown, the new sword, 15000
// hit points and the gauge, then idle.
void em0070::CompleteFusion()
{
    // Covers a motion that ended without raising flag A6: the scale has to be full before the
    // volumes below are sized from it.
    if (fused == 0) {
        Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        fused = 1;
    }
    // In the second form the radius is 2.0 times the vertical scale, so 2.0 at full size; the
    // first has a fixed 0.5.
    if (StartMode() == 4)
        sweepQuery().SetSweepPointOnBone(D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), 0.5f, -1);
    else
        sweepQuery().SetSweepPoint(D3DXVECTOR4(0.0f, 2.5f, 0.0f, 1.0f), 2.0f * Scale().y);
    SetupBodyHits(1);
    SetupBodyDamage(1);
    // The old item is retired first because the new sword takes over its slot. If the sword is not
    // made, the slot stays empty and the fusion still completes.
    RetireChild(heldItem);
    if (cObj* o = ObjManager::Create(ef::kWp0202, nullptr, -1); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        auto* sword = static_cast<cGameObj*>(o);
        cHeldWeapon::AttachTo(sword, this, ef::kNewSwordBone);
        sword->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        heldItem.Set(o);
    }
    // Replaces whatever hit points the leader had left, so damage taken before the merge does not
    // carry over.
    SetHp(ef::kFusedHp, -1);
    currencyAmount = ef::kFusedCurrency;
    gaugeEnabled = 1;
    // Undoes the freeze that step 8 put on the gauge.
    gaugeFrozen = 0;
    HwDebugPrint("[em0070] #%d fused: hp %d\n", static_cast<int>(serial), static_cast<int>(hp));
    SetAction(kModeNormal, kDefaultAction, 0, 0);
}

// ---- 33: the fusion's partner

void em0070::CheckFusionPartner()
{
    em0070* boss = AsEm0070(LiveObject(leader));
    if (boss == nullptr)
        leader.Clear();
    // Counts only frames on which time moves, so a stopped time scale does not make the leader
    // look absent. The count may reach 3; at the fourth such frame without words, ready becomes
    // false.
    leaderSilence += timeScale > 0.0f ? 1.0f : 0.0f;
    const bool ready = boss != nullptr && (leaderWords & ef::kLeaderReady) != 0 && leaderSilence <= ef::kLeaderSilence;
    const std::int32_t before = step;
    if (step < 4) {
        // Not ready before the merge sends the partner to step 8, the way back to idle. From step
        // 4 on it no longer turns back, even if the leader goes.
        if (!ready)
            step = 8;
        else if ((leaderWords & ef::kLeaderBusy) != 0) {
            leaderBusy = 1;
            // Protects the partner from the moment it joins, before its action has had a frame in
            // step 4.
            noDamageTimer = std::max(noDamageTimer, 2.0f);
            step = 4;
        }
    }
    // Skipped on a frame that has just changed the step, so the fused word acts only on a partner
    // that was already settled in its step.
    if (step == before && boss != nullptr && (leaderWords & ef::kLeaderFused) != 0) {
        defeated = 1;
        SetAction(kModeNormal, ef::kActRemoval, 0, 0);
    }
}

void em0070::ActFusionPartner()
{
    guardTime = 2.0f;
    // PostUpdate copies this into linked, and the report below is built from both.
    keepLinked = 1;
    // Slot 2 selects the second set of motions and effects, and any other value selects the first.
    // The report's command is chosen by the same rule.
    const bool second = partnerSlot == 2;
    const auto toPoint = [this] {
        Position() = Position() + (leaderPoint - Position()) * (0.2f * timeScale);
    };
    // Used while the bodies meet. With the body push and background flags cleared and no velocity
    // applied, the pull toward the point is not worked against. Each step that needs it calls it
    // again every frame.
    const auto still = [this] {
        flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
        noDamageTimer = std::max(noDamageTimer, 2.0f);
        applyVelocity = 0;
    };
    const bool hasLeader = LiveObject(leader) != nullptr;
    switch (step) {
    case 0:
        PlayMotion(sh::kPackE, second ? 0x32b : 0x328, 20.0f, 8, 0);
        EspManager::CallEffectOnHandle(&fxHandle2(), kOwner, second ? 114 : 112, &timeScaleHandle, this, -1, nullptr,
                                       0);
        WeaponCode(45, ef::kBackHandBone);
        // Cleared at the start so that a second attempt does not report an approach made in the
        // first.
        approachDone = 0;
        step = 1;
        break;
    case 1:
        TurnToPlayer(0.03f, 0.0872665f);
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(sh::kPackE, second ? 0x32c : 0x329, 20.0f, 64);
        actionTimer2 = 60.0f;
        step = 3;
        [[fallthrough]];
    case 3:
        motion.Update();
        SetTargetAngleToPos(leaderPlace);
        TurnToTargetAngle(0.3f, ef::kPiOver6);
        // The approach is judged by time, not distance: after 60 scaled frames here the partner
        // reports it, wherever it stands. The leader's wait is 180, which leaves room for partners
        // that start later.
        actionTimer2 -= timeScale;
        if (actionTimer2 <= 0.0f)
            approachDone = 1;
        break;
    case 4:
        // Zero hit points make PreUpdate return early and stop the sequence attacks in PostUpdate.
        // The gauge is frozen right after. Steps 6 and 7 write the zero again.
        hp = 0;
        FreezeHealthGauge();
        PlayMotion(sh::kPackE, second ? 0x32d : 0x32a, 2.0f, 64, 0);
        EspManager::CallEffectOnHandle(&fxHandle3(), kOwner, second ? 115 : 113, &timeScaleHandle, this, -1, nullptr,
                                       0);
        step = 5;
        break;
    case 5:
        still();
        // Without a leader the motion still plays to its end, but the body is not drawn to a point
        // that nobody updates.
        if (hasLeader)
            DrawInToward(leaderPoint);
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6:
        PlayMotion(sh::kPackE, second ? 0x333 : 0x332, 2.0f, 64);
        FreezeHealthGaugeAtOne();
        actionTimer = 45.0f;
        hp = 0;
        still();
        step = 7;
        break;
    case 7:
        still();
        hp = 0;
        motion.Update();
        // Keeps closing on the last point received, whether or not the leader is still there.
        toPoint();
        actionTimer -= timeScale;
        // Removal comes after 45 scaled frames at the latest; the leader's fused word brings the
        // same end sooner through CheckFusionPartner.
        if (actionTimer <= 0.0f) {
            defeated = 1;
            SetAction(kModeNormal, ef::kActRemoval, 0, 0);
            return;
        }
        break;
    case 8:
        // The way back: one motion for the partner's slot, then idle, with the hit points
        // untouched because step 4 was never reached.
        PlayMotion(sh::kPackE, second ? 0x330 : 0x32f, 20.0f, 8);
        step = 9;
        break;
    default:
        if (motion.Update() != 0) {
            SetAction(kModeNormal, kDefaultAction, 0, 0);
            return;
        }
        break;
    }
    // The partner's report to its leader, for its next Update.
    if (cObj* boss = LiveObject(leader)) {
        // keepLinked was set at the top of this method, so the linked bit is in each report sent
        // from here; only the approach bit varies.
        const std::uint32_t report = (linked != 0 || keepLinked != 0 ? ef::kReportLinked : 0u) |
                                     (approachDone != 0 ? ef::kReportApproached : 0u);
        const bool first = partnerSlot != 2;
        ObjCommandQueue::PushNextFrame(boss, first ? kCommandPartnerReport1 : kCommandPartnerReport2,
                              static_cast<std::int32_t>(report));
        // The second partner's coordinates start three commands later, which ApplyFusionCommand
        // sorts into partnerPlace[1].
        ef::PushPoint(boss, first ? kCommandPartnerPlace1 : kCommandPartnerPlace1 + 3, Position());
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
