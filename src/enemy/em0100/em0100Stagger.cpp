// em0100's reactions its attack logic does not choose (57-61): the
// recovery pose, held down by the player, the ground and air staggers
// (with the stun-grab prompt while it lies held down) and the defeat end.

#include "enemy/em0100.h"
#include "enemy/em0100/em0100Shared.h"

#include "enemy/em0101.h"
#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "player/pl0000.h"

#include <algorithm>
#include <utility>

namespace em0100Stagger {

// Runs the boss's reactions as small state machines on step: step 0 starts the motions of the
// body, heads and parts, and later steps advance them until the action hands over or ends. The
// step tests stand in ascending order, so a phase that does not return flows into the next one in
// the same call. ActAirStagger ends by entering ActStagger at step 2, so both share the held-down
// phase and the rise. OfferStunGrab reads the same action and step to offer its prompt in that
// held-down phase alone.
constexpr float kBlend = 3.0f;
constexpr std::uint32_t kKillEffects = 0x20;
constexpr float kHeldFrames = 300.0f, kAirFrames = 60.0f;
constexpr float kStun = 2.0f, kCooldownCut = 2.0f;
constexpr int kHeldSlowFrames = 8;
constexpr int kGrabBone = 8;
constexpr float kGrabReachSq = 49.0f;
// The shade grows per call, not by time scale: from 0 to 20 takes 40 calls at 0.5 or 20 at the
// fast step.
constexpr float kShadeEnd = 20.0f, kShadeStep = 0.5f, kShadeFastStep = 1.0f, kRetireFrames = 30.0f;
constexpr int kFreezeBone = 42;
constexpr std::uint32_t kBoneFrozen = 8;

} // namespace em0100Stagger

namespace sg = em0100Stagger;
namespace sh = em0100Shared;

void em0100::ActRecoverPose()
{
    if (step == 0) {
        PlayBody(0x000, -1, sg::kBlend);
        // The part may be gone or retired. The order waits in its queue until em0104's own Update
        // drains it.
        if (cObj* o = parts[kPartEm0104].Get(); o != nullptr && !o->IsRetired())
            ObjCommandQueue::Push(o, em0104::kCommandShow, 1);
        step = 1;
    }
    RunToGroundIdle();
}

void em0100::ActHeldDown()
{
    grabWord = 1;
    if (step == 0) {
        PlayBody(0x000, -1, sg::kBlend);
        workCounter[0] = sg::kHeldSlowFrames;
        step = 1;
    }
    // Counted in calls, not scaled time: set to 8 and lowered in the same call, it keeps
    // firstFrame at 1 for the first eight calls.
    if (workCounter[0] > 0) {
        --workCounter[0];
        firstFrame = 1;
    }
    RunToGroundIdle();
}

void em0100::ActStagger()
{
    grabWord = 1;
    if (step == 0) {
        PlayBody(0x070, 0, sg::kBlend, sg::kKillEffects);
        HeadMotions(137, 140, false);
        PartMotion(kPartEm0104, 28);
        PartMotion(kPartEm0101, 11);
        EspManager::CallEffectOnObject(kOwner, 23, &timeScaleHandle, this, -1, nullptr, 0);
        raisedTime = groundTime = 0.0f;
        // Only ever shortens the wait: the 3600 left by a strong attack becomes 2, while 1.5 stays
        // 1.5.
        strongCooldown = std::min(strongCooldown, sg::kCooldownCut);
        step = 1;
    }
    if (step == 1) {
        grabbable = 1;
        // Written again on each call of this phase, so it cannot run out before the rise, which no
        // longer renews it.
        stunTimer = sg::kStun;
        if (motion.Update() != 0)
            step = 2;
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    // Also the entry from ActAirStagger, which has already played its own fall and so skips 070.
    if (step == 2) {
        PlayBody(0x071, -1, sg::kBlend);
        HeadMotions(138, 141, false);
        PartMotion(kPartEm0104, 29);
        PartMotion(kPartEm0101, 12);
        workTimer[0] = sg::kHeldFrames;
        step = 3;
    }
    if (step == 3) {
        // Held down: the raise request ends it at once, else the timer.
        grabbable = 1;
        stunTimer = sg::kStun;
        motion.Update();
        // A raise request does not return, so 072 starts in this very call; when the timer runs
        // out, 072 starts one call later.
        if (raiseRequest != 0.0f) {
            step = 4;
        } else {
            // Scaled time: at a time scale of 0.5 the 300 frames last 600 calls.
            workTimer[0] -= timeScale;
            if (workTimer[0] <= 0.0f)
                step = 4;
            motion.ApplyRootMotion(1.0f, 1.0f);
            return;
        }
    }
    if (step == 4) {
        PlayBody(0x072, 0, sg::kBlend);
        HeadMotions(139, 142, false);
        PartMotion(kPartEm0104, 30);
        PartMotion(kPartEm0101, 13);
        staggerDamage = 0;
        step = 5;
    }
    if (motion.Update() != 0) {
        // Cleared a second time so that nothing added while 072 played carries over into the idle.
        staggerDamage = 0;
        StartAction(kActGroundIdle);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

int em0100::OfferStunGrab()
{
    if (action != kActStagger || step != 3 || raiseRequest != 0.0f || gPlayer == nullptr)
        return 0;
    const D3DXVECTOR4& c = gPlayer->centre;
    // Head 1 is tried first and wins when both are in reach; a missing head or bone is passed
    // over.
    for (int which : {1, 0}) {
        em0102* h = LiveHead(which);
        const cModelNode* bone = h != nullptr ? h->GetBone(sg::kGrabBone) : nullptr;
        if (bone == nullptr)
            continue;
        // The grab point lies 2 units along the bone's z axis, and the player's centre must be
        // less than 7 units from it (49 squared).
        const D3DXVECTOR4 at = sh::PointThrough(D3DXVECTOR4(0.0f, 0.0f, 2.0f, 1.0f), bone->world);
        const float dx = c.x - at.x, dy = c.y - at.y, dz = c.z - at.z;
        if (dx * dx + dy * dy + dz * dz >= sg::kGrabReachSq)
            continue;
        if (which == 1)
            pl0000::OfferStunGrabB(this, Position());
        else
            pl0000::OfferStunGrabA(this, Position());
        offeredPrompt = which == 1 ? 26 : 25;
        return offeredPrompt;
    }
    return 0;
}

void em0100::ActAirStagger()
{
    grabWord = 1;
    if (step == 0) {
        PlayBody(0x073, 0, sg::kBlend, sg::kKillEffects);
        HeadMotions(143, 145, false);
        PartMotion(kPartEm0104, 31);
        actionTimers[0] = sg::kAirFrames;
        raisedTime = groundTime = 0.0f;
        strongCooldown = std::min(strongCooldown, sg::kCooldownCut);
        step = 1;
    }
    if (step == 1) {
        stunTimer = sg::kStun;
        if (motion.Update() != 0)
            step = 2;
        motion.ApplyRootMotion(1.0f, 1.0f);
        return;
    }
    if (step == 2) {
        PlayBody(0x074, 0, sg::kBlend);
        HeadMotions(144, 146, false);
        PartMotion(kPartEm0104, 32);
        BodyEffect(nullptr, 56, this, 255);
        step = 3;
    }
    if (cModelNode* bone = GetBone(sg::kFreezeBone))
        bone->flags |= sg::kBoneFrozen;
    grabbable = 1;
    stunTimer = sg::kStun;
    if (motion.Update() != 0) {
        SetAction(kModeNormal, kActStagger, 2, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// 61 has no starter in the boss's own logic (its hit points stop at 1 and
// the fight ends through 56): it runs when started by number.
void em0100::ActDefeatEnd()
{
    // exchange returns the old value, so the line is printed on the first call only.
    if (std::exchange(endLogged, 1) == 0)
        HwDebugPrint("[em0100] defeat end started by number\n");
    flags.fetch_and(~kFlagBodyPush);
    // Forced on each call, which makes the retire timer below count whole calls.
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    firstFrame = 1;
    if (step == 0) {
        motionEffects.effectA.KillAll(0);
        hp = 0;
        AddComboBonusOnce();
        motion.seq.Reset();
        if (gPlayer != nullptr)
            DropDefaultCurrency();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        step = 1;
    }
    if (step == 1) {
        defeatShade += parameter != 0 ? sg::kShadeFastStep : sg::kShadeStep;
        if (defeatShade < sg::kShadeEnd)
            return;
        defeatShade = sg::kShadeEnd;
        step = 2;
        return;
    }
    if (step == 2) {
        EspManager::KillByKey(0, this, 0);
        ReleaseParts();
        workTimer[1] = sg::kRetireFrames;
        step = 3;
    }
    // Step 2 falls through to here, so its call already takes 30 down to 29 and the thirtieth call
    // retires the boss.
    Deactivate();
    defeatShade = 0.0f;
    workTimer[1] -= timeScale;
    if (workTimer[1] <= 0.0f) {
        Deactivate();
        Retire();
        ReleaseParts();
    }
}
