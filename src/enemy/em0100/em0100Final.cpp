// em0100's final stance (39-51): hung on its anchor facing the player, the
// idle that decides, the body and em0101 attacks, the pause that chains
// them, the em0106 summons, the drop onto the player and the climb back,
// and the finisher offer at hp 1. Timer 1 is workTimer[0], counter 1
// workCounter[0].

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "effectobj/et0003.h"
#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"
#include "ui/hud/HudFacade.h"

#include <algorithm>
#include <utility>
#include <cmath>

namespace em0100Final {

// Five degrees in radians; ActFinalIdle decides only while the yaw error to the player's centre is
// below this on either side.
constexpr float kFacing = 0.08726646f;
constexpr float kIdleFrames = 60.0f, kIdleFramesAfterDrop = 180.0f;
constexpr float kPauseFrames = 120.0f, kSummonGap = 60.0f, kAlignFrames = 60.0f;
// Reload for finalTimer once a drop has been chosen. The first drop waits on the shorter 1200
// frames that BeginFinalStance sets.
constexpr float kDropFrames = 1800.0f;
constexpr std::uint32_t kDropFloorMask = 0x400000u;
constexpr float kDropStep = 2.0f, kMarkerReach = 150.0f;
constexpr int kOfferPrompt = 27, kAfterOfferPrompt = 15;
constexpr int kSlowFramesHard = 40, kSlowFrames = 80;
constexpr std::uint32_t kEm0106 = 0x20106, kEt0003 = 0x60003;

} // namespace em0100Final

namespace fi = em0100Final;
namespace sh = em0100Shared;

// Shared by every em0100, and Init may replace it from a developer setting. Zero or less turns the
// limit off, because step 5 of the drop tests for a positive value first.
float em0100::dropFallLimit = em0100::kDropFallFrames;

// Frame words before the step code: ground follow off, the push off and
// the raised-stance word (all but the climb back).
void em0100::FinalFrameWords(bool pushOff)
{
    // BeginFrame raises this flag again and sets pushEnable back to 1 at each Update, so the
    // actions have to call this every frame and not only in step 0.
    flags.fetch_and(~kFlagBackground);
    if (pushOff) {
        pushEnable = 0;
        // Update reads this word after the action has run: set, it lets raisedTime grow and zeroes
        // groundTime; clear, the reverse.
        raisedStance = 1;
    }
}

int em0100::ChooseFinalAction()
{
    // Tested first, so at hp 1 neither an expired drop timer nor the random picks can take the
    // place of the finisher offer.
    if (hp <= 1)
        return kActFinalBlowOffer;
    // The kFlagGameObj test guards the static_cast below. Without a live anchor the drop cannot be
    // chosen, however long finalTimer has been out.
    if (cObj* a = anchor.Get(); finalTimer <= 0.0f && a != nullptr && !a->IsRetired() &&
                                (a->flags.load() & kFlagGameObj) != 0 && gPlayer != nullptr) {
        D3DXMATRIX inv;
        const D3DXMATRIX root = sh::RootOf(*static_cast<cGameObj*>(a));
        // The inverse of the anchor's root takes the player's centre into anchor space, so the
        // drop band moves and turns with the anchor.
        D3DXMatrixInverse(&inv, nullptr, &root);
        if (InDropBand(sh::PointThrough(gPlayer->centre, inv).x)) {
            // Reloaded only when the drop is really taken. With the player outside the band the
            // timer stays expired, and the next decision tries again.
            finalTimer = fi::kDropFrames;
            return kActDropAttack;
        }
    }
    // Three ordinary picks bring the counter to 3; from then on a draw above 0.25 gives body A and
    // starts the count again. A lower draw falls through to an ordinary pick, and the counter goes
    // on to 4 with the same test next time.
    if (finalCounter >= 3 && gRandom.RangeFloat(0.0f, 1.0f) > 0.25f) {
        finalCounter = 0;
        return kActFinalBodyA;
    }
    ++finalCounter;
    const float r = gRandom.RangeFloat(0.0f, 1.0f);
    // One draw splits the range: 0.4 gives part A, 0.6 body B and 0.9 body C, so part A covers
    // half of it and the two body attacks a quarter each.
    return r <= 0.5f ? kActFinalPartA : r <= 0.75f ? kActFinalBodyB : kActFinalBodyC;
}

void em0100::ActFinalIdle()
{
    FinalFrameWords(true);
    if (step == 0) {
        PlayBody(0x021, 0);
        PartMotion(kPartEm0104, 3);
        // ActClimbBack passes parameter 1, so the idle that follows a drop lasts 180 frames
        // instead of 60.
        workTimer[0] = parameter != 0 ? fi::kIdleFramesAfterDrop : fi::kIdleFrames;
        // Cleared here and not in the pause, so the budget of two extra attacks covers the whole
        // chain from one idle to the next.
        extraAttacks = 0;
        step = 1;
    }
    motion.Update();
    workTimer[0] -= timeScale;
    // WrapAngle is needed before fabs: headings just either side of the half turn would otherwise
    // differ by almost a full circle and count as not facing.
    const bool facing =
        gPlayer != nullptr && std::fabs(WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y)) < fi::kFacing;
    // Both conditions must hold. The timer runs on below zero while the boss is still turning, so
    // the decision falls on the first facing frame after it has run out.
    if (workTimer[0] > 0.0f || !facing)
        motion.ApplyRootMotion(1.0f, 1.0f);
    else
        StartAction(ChooseFinalAction());
    // Without an anchor (the stance entered where the boss stands) it turns
    // to the player itself, or it would never face the player to decide.
    if (KeepFinalPosition(84.0f, 60.0f) == 0 && anchor.Get() == nullptr && gPlayer != nullptr) {
        SetTargetAngleToPos(gPlayer->centre);
        TurnToTargetAngle(0.05f, 0.034906585f);
    }
}

void em0100::ActFinalPose()
{
    FinalFrameWords(true);
    if (step == 0) {
        PlayBody(0x101, 0);
        step = 1;
    }
    if (motion.Update() != 0)
        StartAction(kActFinalIdle);
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
    // The place on the anchor is corrected only while the motion raises sequence flag 3; outside
    // that window root motion alone moves the body.
    if (SeqFlag(3) != 0)
        KeepFinalPosition(84.0f, 60.0f);
}

// 41 and 48.
void em0100::ActFinalBodyAttack()
{
    const bool a = action == kActFinalBodyA;
    FinalFrameWords(true);
    if (step == 0) {
        // Must come before the effect is picked, since hardVariant chooses its number: body A uses
        // 95 when it is set and 55 when not, the other attack 94 or 52.
        ComputeHardVariant();
        PlayBody(a ? 0x16e : 0x16d, VariantSeq());
        BodyEffect(nullptr, a ? (hardVariant != 0 ? 95 : 55) : (hardVariant != 0 ? 94 : 52), this, 255);
        step = 1;
    }
    // BeginFrame zeroes the request and WriteCameraRecord reads it after the action, so it has to
    // be made again on each frame of the attack.
    cameraRequest = 13;
    if (motion.Update() != 0)
        StartAction(kActFinalIdle);
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
    if (a && SeqFlag(3) != 0)
        KeepFinalPosition(84.0f, 60.0f);
}

// 42, 43 and 47.
void em0100::ActFinalPartAttack()
{
    FinalFrameWords(true);
    cameraRequest = action == kActFinalPartB ? 17 : 16;
    if (step == 0) {
        cObj* e0101 = parts[kPartEm0101].Get();
        // A missing or retired em0101 costs only the effect. The body motion still plays and step
        // still advances, so the action runs to its end.
        const bool part = e0101 != nullptr && !e0101->IsRetired();
        if (action == kActFinalPartA) {
            PlayBody(0x16a, 0);
            PartMotion(kPartEm0101, 3);
            if (part)
                BodyEffect(nullptr, 40, e0101, 255);
        } else if (action == kActFinalBodyB) {
            PlayBody(0x16f, 0);
            BodyEffect(nullptr, 61, this, 255);
        } else {
            ComputeHardVariant();
            PlayBody(0x16b, VariantSeq());
            PartMotion(kPartEm0101, 5);
            if (part)
                BodyEffect(nullptr, hardVariant != 0 ? 93 : 41, e0101, 255);
        }
        step = 1;
    }
    // The result is kept so that root motion is applied on the ending frame too, before the switch
    // to the pause.
    const bool ended = motion.Update() != 0;
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (ended)
        StartAction(kActFinalPause);
}

void em0100::ActFinalPause()
{
    FinalFrameWords(true);
    cameraRequest = 16;
    if (step == 0) {
        PlayBody(0x007, 0);
        PartMotion(kPartEm0101, 4);
        workTimer[0] = fi::kPauseFrames;
        step = 1;
    }
    motion.Update();
    workTimer[0] -= timeScale;
    if (workTimer[0] <= 0.0f) {
        if (hp <= 1) {
            // Each extra attack leads back to this pause, and after two of them the chain has to
            // close with the follow-up. A draw above 0.75 closes it sooner.
            StartAction(kActFinalBlowOffer);
        } else if (extraAttacks < 2 && gRandom.RangeFloat(0.0f, 1.0f) <= 0.75f) {
            // The low bit alternates the two: 0 gives the summon, 1 part B, 2 the summon again.
            // Nothing in these actions resets it, so the order carries over from one chain to the
            // next.
            StartAction((alternation & 1) != 0 ? kActFinalPartB : kActSummon);
            ++alternation;
            ++extraAttacks;
        } else {
            StartAction(kActFinalFollowUp);
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    KeepFinalPosition(93.0f, 24.1f);
}

void em0100::ActFinalFollowUp()
{
    FinalFrameWords(true);
    if (step == 0) {
        PlayBody(0x16c, 0);
        PartMotion(kPartEm0101, 7);
        step = 1;
    }
    if (motion.Update() != 0)
        StartAction(kActFinalIdle);
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0100::ActSummon()
{
    FinalFrameWords(true);
    cameraRequest = 15;
    // Update clears this word after stepping cloth 0, so the reset must be asked for on each frame
    // of the summon.
    clothReset = 1;
    if (step == 0) {
        PlayBody(0x170, 0);
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() != 0)
            step = 2;
        // Runs on the ending frame as well; the return then leaves the next motion to start one
        // frame later.
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (step == 2) {
        PlayBody(0x171, -1);
        workTimer[0] = 0.0f;
        // The count goes 3, 2, 1, 0 with a summon at each decrement, and the step to -1 ends it.
        // That makes three summons, with the timer at 0 letting the first through at once.
        workCounter[0] = 3;
        step = 3;
    }
    if (step == 3) {
        // The first at once, the others 60 time-scaled frames apart; the step
        // ends 60 frames after the third.
        workTimer[0] -= timeScale;
        if (workTimer[0] <= 0.0f) {
            --workCounter[0];
            workTimer[0] = fi::kSummonGap;
            if (workCounter[0] < 0)
                step = 4;
            else
                SpawnEm0106();
        }
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (step == 4) {
        PlayBody(0x172, 0);
        step = 5;
    }
    if (motion.Update() != 0)
        StartAction(kActFinalPause);
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0100::ActDropAttack()
{
    FinalFrameWords(true);
    cameraRequest = 12;
    if (step == 0) {
        PlayBody(0x026, 0);
        PartMotion(kPartEm0104, 5);
        step = 1;
    }
    if (step == 1) {
        if (motion.Update() == 0) {
            motion.ApplyRootMotion(1.0f, 1.0f);
            return;
        }
        step = 2;
        return;
    }
    if (step == 2) {
        PlayBody(0x02b, -1);
        PartMotion(kPartEm0104, 6);
        workTimer[0] = fi::kAlignFrames;
        step = 3;
    }
    if (step == 3) {
        // The result is ignored: the boss drops after 60 time-scaled frames whether or not it has
        // reached the point over the player.
        AlignOverPlayer();
        workTimer[0] -= timeScale;
        if (workTimer[0] <= 0.0f)
            step = 4;
        motion.Update();
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (step == 4) {
        PlayBody(0x029, -1);
        PartMotion(kPartEm0104, 8);
        // Placed before the first falling frame, while Position() is still the point the drop
        // starts from.
        DropGroundMarker();
        dropFall = 0.0f;
        step = 5;
    }
    if (step == 5) {
        motion.Update();
        const D3DXMATRIX& m = RotationMatrix();
        // Down is the body's own negative y axis, not the world's, so the fall follows the tilt of
        // the hanging boss. The w of 0 marks a direction.
        const D3DXVECTOR4 down = sh::Through(D3DXVECTOR4(0.0f, -fi::kDropStep, 0.0f, 0.0f), m);
        const D3DXVECTOR4 from = Position();
        D3DXVECTOR4 to(from.x + down.x * timeScale, from.y + down.y * timeScale, from.z + down.z * timeScale, 1.0f);
        D3DXVECTOR4 at;
        // The whole stretch of this frame's movement is tested, so a thin floor cannot be passed
        // between two frames. On a hit the body stops at the contact point.
        const bool hit = ColQueryThreadSegmentPos(&at, from, to, fi::kDropFloorMask, 0, nullptr) != 0;
        Position() = hit ? D3DXVECTOR4(at.x, at.y, at.z, 1.0f) : to;
        if (gPlayer != nullptr) {
            SetTargetAngleToPos(gPlayer->Position());
            TurnToTargetAngle(0.1f, 0.1745329f);
        }
        dropFall += timeScale;
        // The landing plays from the next frame.
        if (hit) {
            step = 6;
            return;
        }
        if (dropFallLimit > 0.0f && dropFall >= dropFallLimit) {
            // No drop floor under the boss: it climbs back rather than fall
            // for ever.
            if (std::exchange(dropLimitLogged, 1) == 0)
                HwDebugPrint("[em0100] drop met no floor in %d frames: climb back\n", static_cast<int>(dropFall));
            StartAction(kActClimbBack);
        }
        return;
    }
    if (step == 6) {
        PlayBody(0x02a, 0, 3.0f);
        PartMotion(kPartEm0104, 9);
        EspManager::CallEffectOnObject(kOwner, 51, &timeScaleHandle, this, -1, nullptr, 0);
        for (cSway* s : {&swayA, &swayB}) {
            s->timer = 60.0f;
            s->amplitude = 0.5235988f;
        }
        step = 7;
    }
    if (motion.Update() != 0)
        StartAction(kActClimbBack);
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0100::ActClimbBack()
{
    // FinalFrameWords is left out on purpose of the stance: the values from BeginFrame stand, with
    // push on, the background flag up and raisedStance 0, so this time counts as groundTime.
    if (step == 0) {
        PlayBody(0x020, 0);
        PartMotion(kPartEm0104, 2);
        step = 1;
    }
    if (motion.Update() != 0)
        StartAction(kActFinalIdle, 1);
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0100::ActFinalBlowOffer()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    pushEnable = 0;
    raisedStance = 1;
    if (step == 0) {
        PlayBody(0x04e, 1);
        BodyEffect(&motionEffects.effectA, 83, this, 255);
        // Remembers whether the offer was open on the previous frame: 1 while sequence flag 2 is
        // up, 0 otherwise.
        workCounter[0] = 0;
        step = 1;
    }
    // Back in the idle, hp is still 1 unless the finisher landed, so ChooseFinalAction comes here
    // again and the offer repeats.
    if (motion.Update() != 0)
        StartAction(kActFinalIdle);
    else
        motion.ApplyRootMotion(1.0f, 1.0f);
    if (SeqFlag(2) != 0) {
        pl0000::OfferFinalBlow(this, Position());
        offeredPrompt = fi::kOfferPrompt;
        ShowHealthGauge();
        workCounter[0] = 1;
        if (std::exchange(offerLogged, 1) == 0)
            HwDebugPrint("[em0100] final blow offered\n");
    } else {
        // Only the first frame after the window closes finds 1 here, so the closing prompt is
        // shown once per window.
        if (workCounter[0] == 1) {
            HudShowActionPrompt(0, fi::kAfterOfferPrompt);
            ++prompts15Shown;
        }
        workCounter[0] = 0;
    }
    if (gPlayer != nullptr && SeqFlag(6) != 0) {
        const int d = gGameProgress.difficulty;
        // Difficulties 3 and 4 get 40 frames, the others 80. The order goes through the player's
        // queue on each frame that flag 6 is up.
        ObjCommandQueue::Push(gPlayer, kPlayerSlowWorld,
                              d == 3 || d == 4 ? fi::kSlowFramesHard : fi::kSlowFrames);
    }
    KeepFinalPosition(93.0f, 33.1f);
}

// em0100::AlignOverPlayer: KeepFinalPosition's path to (0, 18.1, 5) with
// the player's anchor-space x clamped to the drop band, gain 0.1, the step
// cut to 2; 0 when the step was cut.
int em0100::AlignOverPlayer()
{
    cObj* a = anchor.Get();
    if (gPlayer == nullptr || a == nullptr || a->IsRetired() || (a->flags.load() & kFlagGameObj) == 0)
        return 0;
    const D3DXMATRIX root = sh::RootOf(*static_cast<cGameObj*>(a));
    D3DXMATRIX inv;
    D3DXMatrixInverse(&inv, nullptr, &root);
    D3DXVECTOR4 player = sh::PointThrough(gPlayer->centre, inv);
    player.x = std::clamp(player.x, -30.0f, 20.0f);
    const D3DXVECTOR4 self = sh::PointThrough(Position(), inv);
    const float heading = std::atan2(player.x, player.z);
    // The goal lies 5 units off the anchor's axis, on the player's side. A player at x 40, z 20 is
    // clamped to x 20, so the heading is 45 degrees and the goal about (3.5, 18.1, 3.5).
    const D3DXVECTOR4 goal(5.0f * std::sin(heading), 18.1f, 5.0f * std::cos(heading), 1.0f);
    const D3DXVECTOR4 raw((goal.x - self.x) * 0.1f, (goal.y - self.y) * 0.1f, (goal.z - self.z) * 0.1f, 0.0f);
    // A tenth of the gap is covered per call, up to 2 units: a gap of 10 gives a step of 1, a gap
    // of 30 would give 3 and is cut.
    const D3DXVECTOR4 step = sh::Cut(raw, 2.0f);
    StepInAnchorSpace(root, self, step);
    // 1 says that the step was short enough to go uncut, not that the goal has been reached.
    return step.x == raw.x && step.y == raw.y && step.z == raw.z ? 1 : 0;
}

cObj* em0100::DropGroundMarker()
{
    const D3DXVECTOR4 from = Position();
    const D3DXVECTOR4 down = sh::Through(D3DXVECTOR4(0.0f, -fi::kMarkerReach, 0.0f, 0.0f), RotationMatrix());
    const D3DXVECTOR4 to(from.x + down.x, from.y + down.y, from.z + down.z, 1.0f);
    D3DXVECTOR4 at;
    // With no floor within 150 units below, the marker is still made, at the world's origin.
    if (ColQueryThreadSegmentPos(&at, from, to, fi::kDropFloorMask, 0, nullptr) == 0)
        at = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    ObjSpawnInfo spawn;
    spawn.position = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    spawn.variant = 1;
    spawn.rotation = RotationMatrix();
    return ObjManager::Create(fi::kEt0003, &spawn, -1);
}

cObj* em0100::SpawnEm0106()
{
    // Without a player nothing is made and summons does not move; past this test it counts
    // attempts, including those where Create returns null.
    if (gPlayer == nullptr)
        return nullptr;
    ++summons;
    cObj* made = ObjManager::Create(fi::kEm0106, nullptr, -1);
    if (made != nullptr)
        HwDebugPrint("[em0100] em0106 summoned (%d)\n", static_cast<int>(summons));
    else if (std::exchange(summonLogged, 1) == 0)
        HwDebugPrint("[em0100] em0106 not made\n");
    return made;
}
