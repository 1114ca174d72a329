// em0200's phase breaks (43-46), arm counters (47, 48) and staggers (49,
// 50): the boss knocks the platform, offers the arm-hold grab and throws a
// player who misses it; the staggers play once and go back to the idle.

#include "enemy/em0200.h"
#include "enemy/em0200/em0200Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/input/HwPad.h"
#include "obj/ObjCommandQueue.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"
#include "ui/hud/HudFacade.h"

namespace em0200Break {

// The A rows play with flags 0x20, the B rows with 0x22 (mirrored).
constexpr std::uint32_t kPlayA = 0x20u, kPlayB = 0x22u;
// The row's effect starts on the boss as sub 0 and, when Core() gives one, again on the core as
// this sub.
constexpr int kCoreSubVariant = 4;
constexpr int kKnockCue = 175, kStaggerCue = 188;
constexpr int kPromptType = 15;
constexpr float kNoHitFrames = 2.0f;
constexpr std::int32_t kSlowFramesEasy = 80, kSlowFramesHard = 40;

struct cBreakRow {
    int number, body;
    bool mirrored;
    int tag, pose, platform, effect;
    // Side B takes the grab's second form and its offer.
    bool sideB;
    // The argument Recover gets after the throw: 2 for an A row, 3 for a B row, but 0 for both
    // late breaks.
    int recover;
};

constexpr cBreakRow kRows[] = {
    {em0200::Act::PhaseBreakA, 0x03a, false, 3, 41, 39, 146, false, 2},
    {em0200::Act::PhaseBreakB, 0x03a, true, 4, 42, 40, 147, true, 3},
    {em0200::Act::LatePhaseBreakA, 0x03b, false, 3, 43, 41, 148, false, 0},
    {em0200::Act::LatePhaseBreakB, 0x03b, true, 4, 44, 42, 149, true, 0},
    {em0200::Act::ArmCounterA, 0x100, false, 3, 45, 45, 48, false, 2},
    // 48 sends pose and platform motion 48, not 46.
    {em0200::Act::ArmCounterB, 0x100, true, 4, 48, 48, 49, true, 3},
};

} // namespace em0200Break

namespace br = em0200Break;

// ActPhaseBreak comes here without an offer on difficulty 0. The player's action is entered by a
// direct call, not through PlayerCommand, and a player that is not a pl0000 is left alone.
void em0200::EnterArmHold(bool sideB)
{
    ++armHoldEntries;
    auto* p = dynamic_cast<pl0000*>(gPlayer);
    if (p == nullptr)
        return;
    if (sideB)
        p->EnterAction448Alt2(this);
    else
        p->EnterAction448(this);
}

void em0200::OfferArmHold(bool sideB)
{
    (sideB ? pl0000::OfferPhaseBreakB : pl0000::OfferPhaseBreakA)(this);
    actionPrompt = kPromptPhaseBreak;
    ++actionOffers;
}

// Step 0 starts the motion, poses, platform and effects; step 1 runs the motion until it ends and
// goes back to Idle. In both, the sequence flags then drive the player's part: 25 knocks, 4
// throws, 2 offers the grab, 6 slows the world.
void em0200::ActPhaseBreak()
{
    const br::cBreakRow* row = em0200Shared::RowOfAction(br::kRows, action);
    if (row == nullptr) {
        StartAction(Act::Idle);
        return;
    }
    // Written again on each frame before the step is looked at, so the no-hit timer is put back to
    // 2 frames for as long as the action runs.
    stateTag = row->tag;
    holdReaction = 1;
    noDamageTimer = br::kNoHitFrames;
    if (step == 0) {
        PlayBody(row->body, 0, 20.0f, row->mirrored ? br::kPlayB : br::kPlayA);
        ArmPose(row->pose, row->pose);
        PlatformCommand(Platform(), kPlatformPlayMotion, row->platform);
        ActionScratch.flagWord = 0;
        ActionScratch.slowFrames = 1;
        EspManager::CallEffectOnObjectSub(kOwner, row->effect, 0, &timeScaleHandle, this, -1, nullptr, 0);
        if (em0204* core = Core())
            EspManager::CallEffectOnObjectSub(kOwner, row->effect, br::kCoreSubVariant, &timeScaleHandle, core, -1,
                                              nullptr, 0);
        SetCollisionSet(0);
        if (row->number == Act::ArmCounterA || row->number == Act::ArmCounterB)
            StopSlowMotion();
        step = 1;
        // The motion is not advanced on this frame, so one that is already over is caught through
        // GetEnded. Otherwise the frame goes on to the flag tests below.
        if (motion.GetEnded() != 0) {
            StartAction(Act::Idle);
            return;
        }
    } else if (motion.Update() != 0) {
        StartAction(Act::Idle);
        return;
    }
    // The knock, the throw and the offer are the player's.
    if (gPlayer == nullptr)
        return;
    if (SeqFlagA(25) != 0) {
        // On difficulty 0 the player goes straight into the hold: no shatter, knock or prompt
        // follows from here.
        if (gGameProgress.difficulty == 0) {
            EnterArmHold(row->sideB);
            return;
        }
        Shatter(Platform());
        // At the player: its own object is not written from here.
        PlaySeAtPos(gPlayer->Position(), br::kKnockCue, static_cast<int>(kOwner), 0, 0);
        PlayerCommand(kPlayerKnockByEnemy, 0);
        HudShowActionPrompt(0, br::kPromptType);
    }
    // Tested before the offer and the slowdown, so a thrown player gets neither in that frame.
    if (SeqFlagA(4) != 0) {
        PlayerCommand(kPlayerThrowByEnemy, 0);
        StartAction(Act::Recover, row->recover);
        return;
    }
    if (SeqFlagA(2) != 0)
        OfferArmHold(row->sideB);
    if (SeqFlagA(6) != 0) {
        const int d = gGameProgress.difficulty;
        // The command carries only the frame count (40 on difficulties 3 and 4, 80 otherwise), so
        // the build stops if the scale that goes with it changes.
        static_assert(kPlayerSlowWorldScale == 0.025f);
        PlayerCommand(kPlayerSlowWorld, d == 3 || d == 4 ? br::kSlowFramesHard : br::kSlowFramesEasy);
        SetPadVibration(0, 1.0f, 1.0f, 15, 0);
    }
}

void em0200::ActStaggered()
{
    holdReaction = 1;
    const bool a = action == Act::StaggeredA;
    if (step == 0) {
        // The sides are swapped against the breaks: StaggeredA plays mirrored (0x22) with pose 51,
        // the other side plain (0x20) with pose 52.
        PlayBody(0x10a, 0, 20.0f, a ? br::kPlayB : br::kPlayA);
        ArmPose(a ? 51 : 52, a ? 51 : 52);
        PlatformCommand(Platform(), kPlatformPlayMotion, 1);
        ActionScratch.flagWord = 0;
        ActionScratch.slowFrames = 1;
        PlaySe(br::kStaggerCue, static_cast<int>(kOwner), 0, 0);
        SetCollisionSet(0);
        step = 1;
        return;
    }
    if (motion.Update() != 0)
        StartAction(Act::Idle);
}
