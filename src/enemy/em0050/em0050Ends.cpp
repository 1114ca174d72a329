// The em0050's holds by the player (the rides 287 and 288: actions 31 and
// 32 follow the player's phase) and its ends: the half that sinks away
// (48) and the death (49), whose drops are given once.

#include "enemy/em0050.h"

#include "enemy/LinkedPartnerRules.h"
#include "enemy/em0050/em0050Roles.h"
#include "esp/EspCallEffect.h"
#include "hit/cColck.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "obj/HitEffects.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"
#include "state/TimeScale.h"


// ---- 31 and 32: the rides

void em0050::CheckPlayerHold()
{
    cPlayerView* player = MainPlayerView();
    const cPlayerPairedHold* hold = player != nullptr ? player->PairedHold() : nullptr;
    if (hold != nullptr)
        CheckPlayerHold(hold->*em0050Roles::linkPhase, HeldInPlayerLink(*this));
}

void em0050::CheckPlayerHold2()
{
    CheckPlayerHold();
}

void em0050::CheckPlayerHold(int linkState, bool held)
{
    const bool longRide = action == kGunRideAction;
    if (!held) {
        const int lastBlow = longRide ? 6 : 4;
        if (step == lastBlow || step == lastBlow + 1) {
            TakeLinkPressBlow(*this, linkPresses, kTauntAction, kDeathAction);
            return;
        }
        SetAction(kModeNormal, kLetGoAction, 0, 0);
        HwDebugPrint("[em0050] let go from the gun ride\n");
        return;
    }
    const int next = LinkPhaseStep(step, linkState, longRide ? 4 : 3);
    if (next == step)
        return;
    step = next;
    // The long ride's finishing phase counts its presses from 0.
    if (longRide && step == 6)
        ClearLinkPresses();
    HwDebugPrint("[em0050] action %d step %d\n", action, step);
}

// The rides' frame: no push, no finish, no counter, held by the player.
// At a phase step (0, 2, 4 ...) the phase's motion starts and the step
// moves on; every frame the body follows the pair's transform and takes no
// hits. The last blow and the let-go come with the player's end of the
// link (the Check), not with this side's motion, which may end first.
void em0050::RideFrame(const char* const* phaseMotions, int phases)
{
    flags.fetch_and(~kFlagBodyPush);
    finishable = 0;
    inReaction = 1;
    useChannel1 = 1;
    gravityOn = 0;
    attackCountered = 0;
    noPrompt = 1;
    moveEnable = 0;
    if (step % 2 == 0 && step / 2 < phases) {
        if (step == 0)
            ResetBoneScales();
        PlayMotionNoSeq(phaseMotions[step / 2], 0.0f, 0x20);
        ++step;
    }
    if (step / 2 >= phases)
        return;
    noDamageTimer = 2.0f;
    // The long ride's last phase (545) lets go at its end.
    if (UpdateTransformBlendOnParent() != 0 && step == 9)
        SetAction(kModeNormal, kLetGoAction, 0, 0);
}

void em0050::ActPlayerHold()
{
    static constexpr const char* kPhases[] = {"541", "542", "543", "544", "545"};
    RideFrame(kPhases, 5);
}

// The short ride: three phases; from step 6 (the player's phase 3) it
// waits for the player to let go.
void em0050::ActPlayerHold2()
{
    static constexpr const char* kPhases[] = {"54a", "54b", "54c"};
    RideFrame(kPhases, 3);
}

// ---- 48: a half of a cut body sinks away

void em0050::ActSink()
{
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    useChannel1 = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    if (step == 0) {
        ResetBoneScales();
        const int p = parameter >= 0 && parameter <= 3 ? parameter : 0;
        char suffix[8];
        std::snprintf(suffix, sizeof suffix, "%03x", static_cast<unsigned>(0x120 + p));
        PlayMotionName(suffix, 3.0f, 0x20);
        EspManager::CallEffectOnObjectSub(kOwner, p < 2 ? 139 : 140, p % 2, &timeScaleHandle, this,
                                          static_cast<int>(kOnBody), nullptr, 0);
        velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        workTimer = 30.0f;
        step = 1;
    }
    const int ended = motion.Update();
    if (step == 1) {
        workTimer -= 1.0f;
        if (workTimer <= 0.0f)
            step = 2;
    }
    if (step == 2) {
        workTimer2 = 0.0f;
        workTimer = 60.0f;
        bodySweep().StopAttackSweep();
        step = 3;
    }
    if (step == 3) {
        if (GameFlags::Test(kAppWord, kRoomIntro)) {
            Position().y += workTimer2 * timeScale;
        } else {
            const D3DXMATRIX& r = RotationMatrix();
            const float move = workTimer2 * timeScale;
            D3DXVECTOR4& at = Position();
            at.x += r._21 * move;
            at.y += r._22 * move;
            at.z += r._23 * move;
        }
        workTimer2 -= gravity * timeScale;
        if (ended != 0)
            SetAction(kModeNormal, kActDeath, 0, 0);
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    gravityOn = 0;
}

// ---- 49: the death. The drops are the object's once-words (ObjDrops):
// asked again every frame after the effect wait, given once.

void em0050::ActDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    noDamageTimer = 2.0f;
    defeated = 1;
    downFlag = 1;
    gravityOn = 0;
    useChannel1 = 1;
    if (step == 0) {
        markerWord = 0;
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.EndAll(10.0f, 0);
        hp = 0;
        motion.sounds.StopAll();
        // No window of the last motion may strike from the body.
        motion.seq.Reset();
        AddComboBonusOnce();
        if (SlowMotionManager::IsRunning() != 0)
            TargetManager::QueueKillTally(1, 0, 0);
        const cModelNode* bone = GetBone(0);
        const D3DXVECTOR4 at =
            bone != nullptr ? D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f) : Position();
        SpawnHitEffect(static_cast<int>(kOwner), IsTwin() ? 80 : 0, at, hitDir, 0, 0.0f);
        if (glowOut == 0) {
            glowOut = 1;
            brightness = 1.0f;
        }
        PlaySe(62, static_cast<int>(kOwner), 1, 0);
        workTimer6 = kFxWait;
        workTimer5 = kBodyWait;
        step = 1;
        HwDebugPrint("[em0050] #%d dies\n", ordinal);
    }
    if (workTimer6 <= 0.0f) {
        const bool given = currencyDropped != 0;
        DropDefaultCurrency();
        DropItem(0);
        if (!given && currencyDropped != 0)
            HwDebugPrint("[em0050] #%d drops\n", ordinal);
        Deactivate();
    } else if (RetireAfter::Tick(workTimer6, GlobalTimeScaleHandles[4].GetScale())) {
        EspManager::KillByKey(0, this, 0);
        PlaySe(28, static_cast<int>(kOwner), 1, 0);
    }
    if (RetireAfter::Tick(workTimer5, GlobalTimeScaleHandles[2].GetScale()) && ReturnTrue() != 0)
        RetireAfter::Finish(*this);
}
