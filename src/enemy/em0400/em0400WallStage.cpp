// The wall stage's own actions: the entry (66), the wait circling after the
// player (38), the rubble sub-stage (39 start, 40 wait, 41 end, 42 attack),
// the arm sweep that pushes the player off (44), the sequences that drive
// the head piece (45, 46, 48) and, on the same sequence table, the two
// summons of the ring (43, 47). Every wall action but the entry keeps
// the platform's collider on.

#include "enemy/em0400.h"

#include "camera/CameraObjectRequests.h"

#include "esp/EspCallEffect.h"
#include "hw/input/HwPad.h"
#include "model/cMotion.h"
#include "obj/ObjActionTable.h"

namespace em0400WallStage {

constexpr float kBlend = 20.0f, kLoopBlend = 3.0f;
constexpr float kIdleTurn = 0.0349066f;
constexpr std::int32_t kRubbleHpRule = 10000;
constexpr ObjSeqRumble kWallRumble[] = {{30, 0.7f}, {31, 1.0f}, {20, 0.2f}, {21, 0.5f}};
constexpr int kEntryEffect = 43, kEntryKey = 1;
constexpr float kSummonSoundFrames = 80.0f;
constexpr int kSummonCue = 175;

// One sequence of the wall stage: the opening motion (its _0 sequence,
// blend 20), a loop played twice, the closing motion (blend 3, its _0
// sequence when closeSeq), the head piece's motion of each part (the loop's
// may be drawn), the opening's effect (-1 none; paired: on the body and the
// head piece, else on the head piece alone), whether the loop pushes the
// player, summons the ring or rumbles, whether the attack word stands all
// through, the sink's limit before and after step 2 (0 none), what follows.
struct cStageRow {
    int action;
    int open, closing, loop;
    int openPart, loopPart, closePart;
    int effect;
    bool paired, pushes, ring, rumbles, attacksAll, closeSeq;
    float sinkEarly, sinkLate;
    int next;
};
constexpr cStageRow kRows[] = {
    {em0400::kActMotion13c, 0x13c, 0x13e, 0x13d, 21, 22, 23, 90, true, true, false, false, false, false, 0.2f, 1.0f,
     em0400::kActMotion137},
    {em0400::kActMotion118, 0x118, 0x11a, 0x119, 1, 2, 4, 5, true, false, false, false, false, true, 0.0f, 0.0f,
     em0400::kActWallWait},
    {em0400::kActMotion120, 0x120, 0x122, 0x121, 8, 9, 10, 7, false, true, false, false, false, true, 0.0f, 0.0f,
     em0400::kActWallWait},
    {em0400::kActMotion139, 0x139, 0x13b, 0x13a, 14, 16, 17, 89, true, false, false, true, true, true, 0.2f, 0.2f,
     em0400::kActMotion137},
    {em0400::kActSummonDescend, 0x13f, 0x141, 0x140, 18, 19, 20, -1, false, false, true, true, true, true, 0.2f, 0.2f,
     em0400::kActMotion137},
    {em0400::kActSummon, 0x133, 0x135, 0x134, 5, 6, 7, 5, true, false, true, false, false, true, 0.0f, 0.0f,
     em0400::kActWallWait},
};

const cStageRow* RowOf(int action)
{
    for (const cStageRow& r : kRows)
        if (r.action == action)
            return &r;
    return nullptr;
}

} // namespace em0400WallStage

namespace ws = em0400WallStage;

void em0400::PairedEffect(int n)
{
    EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, n, &timeScaleHandle, this,
                                   static_cast<int>(0x80000000u), nullptr, 0);
    if (cObj* head = em0402Child.Get(); head != nullptr && !head->IsRetired())
        EspManager::CallEffectOnHandleSub(&motionEffects.effectC, kOwner, n, 1, &timeScaleHandle, head,
                                          static_cast<int>(0x80000000u), nullptr, 0);
}

int em0400::RubbleAttackPartMotion(std::int32_t hpNow, float r)
{
    if (hpNow > ws::kRubbleHpRule)
        return 16;
    return r < 0.5f ? 15 : 16;
}

// Action 66: onto the wall; the lasting effect under key 1, then 39.
void em0400::ActWallEntry()
{
    PlatformColliderOn(false);
    if (step == 0) {
        PlayBody(0x30b, 0, 0.0f);
        // The game camera drops its blends at once for the climb.
        CameraObjectRequests::AskReset(0.0f, 1);
        step = 1;
    }
    if (motion.Update() != 0) {
        EspManager::CallEffect(nullptr, kOwner, ws::kEntryEffect, &timeScaleHandle, this, nullptr, nullptr,
                               ws::kEntryKey, this, 0);
        StartAction(kActMotion136);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    ObjRumbleOnSeqFlags(*this, ws::kWallRumble);
}

// Action 38: the idle after the bearing; the motion restarts only when the
// wanted idle changes (0 and 2 both show 009).
void em0400::ActWallWait()
{
    PlatformColliderOn(true);
    if (step == 0) {
        PlayBody(0x009, -1, ws::kBlend);
        shownIdle = wantedIdle = 0;
        step = 1;
    }
    if (wantedIdle != shownIdle) {
        shownIdle = wantedIdle;
        if (wantedIdle == 1)
            PlayBody(0x00a, 0, ws::kBlend);
        else
            PlayBody(0x009, -1, ws::kBlend);
        ++idleRestarts;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    const float b = CircleTowardPlayer(0.2f, 0.0261799f);
    wantedIdle = b < -ws::kIdleTurn ? 1 : b > ws::kIdleTurn ? 2 : 0;
}

// Action 39: the rubble sub-stage starts; then the arm sweep.
void em0400::ActMotion136()
{
    PlatformColliderOn(true);
    if (step == 0) {
        PlayBody(0x136, 0, ws::kLoopBlend);
        PartMotion(11);
        step = 1;
        rubblePhase = 1;
    }
    if (motion.Update() != 0) {
        StartAction(kActMotion13c);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Action 40: the rubble wait; only the decision moves it on.
void em0400::ActMotion137()
{
    PlatformColliderOn(true);
    wallAttackActive = 1;
    if (step == 0) {
        PlayBody(0x137, -1, ws::kLoopBlend);
        PartMotion(12);
        step = 1;
    }
    motion.Update();
    motion.ApplyRootMotion(1.0f, 1.0f);
    SinkTowardFloor(0.2f);
}

// Action 41: the end of the rubble sub-stage.
void em0400::ActMotion138()
{
    PlatformColliderOn(true);
    wallAttackActive = 1;
    if (step == 0) {
        PlayBody(0x138, 0, ws::kLoopBlend);
        PartMotion(13);
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(kActWallWait);
        rubblePhase = 0;
        wallDamage = 0;
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

// Actions 42-44, 46-48: opening, a loop twice, closing.
void em0400::ActWallSequence()
{
    const ws::cStageRow* row = ws::RowOf(action);
    if (row == nullptr) {
        ReturnToBase();
        return;
    }
    PlatformColliderOn(true);
    if (row->attacksAll || (action == kActMotion13c && step >= 4))
        wallAttackActive = 1;
    switch (step) {
    case 0:
        PlayBody(row->open, 0, 20.0f);
        PartMotion(row->openPart);
        if (row->effect >= 0 && row->paired) {
            PairedEffect(row->effect);
        } else if (cObj* head = em0402Child.Get(); row->effect >= 0 && head != nullptr && !head->IsRetired()) {
            EspManager::CallEffectOnHandle(&motionEffects.effectC, kOwner, row->effect, &timeScaleHandle, head,
                                           static_cast<int>(0x80000000u), nullptr, 0);
        }
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2: {
        StartLoop(row->loop);
        int part = row->loopPart;
        if (action == kActMotion139)
            part = RubbleAttackPartMotion(hp, random.RangeFloat(0.0f, 1.0f));
        else if (action == kActMotion118)
            part = random.RangeFloat(0.0f, 1.0f) >= 0.5f ? 3 : 2;
        PartMotion(part);
        lastLoopPart = part;
        if (row->ring)
            SpawnEm0406Ring();
        summonSoundTimer = action == kActSummonDescend ? ws::kSummonSoundFrames : 0.0f;
        step = 3;
        [[fallthrough]];
    }
    case 3:
        if (action == kActMotion13c)
            flags.fetch_and(~0x02u);
        if (row->pushes)
            pushPlayerRequest = 1;
        if (row->rumbles)
            SetPadVibration(0, 0.3f, 0.3f, 2, 0);
        if (summonSoundTimer > 0.0f) {
            summonSoundTimer -= timeScale;
            if (summonSoundTimer <= 0.0f)
                PlaySe(ws::kSummonCue, static_cast<int>(kOwner), 1, 0);
        }
        if (LoopEnded())
            step = 4;
        break;
    case 4:
        PlayBody(row->closing, row->closeSeq ? 0 : -1, ws::kLoopBlend);
        PartMotion(row->closePart);
        step = 5;
        [[fallthrough]];
    default:
        if (motion.Update() != 0) {
            StartAction(row->next);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (const float m = step > 2 ? row->sinkLate : row->sinkEarly; m > 0.0f)
        SinkTowardFloor(m);
}

// Action 45: one motion, effect 25; back to the wall's wait.
void em0400::ActMotion10e()
{
    PlatformColliderOn(true);
    if (step == 0) {
        PlayBody(0x10e, 0, ws::kBlend);
        BodyEffect(25);
        step = 1;
    }
    if (motion.Update() != 0) {
        StartAction(kActWallWait);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
