// em0400's attacks from the wall while it circles after the player (49,
// 50, the catch 51 with its hold 52, the shot 53) and its fall from the
// wall (54), which leaves it 10000 hit points when it went down with 1.

#include "enemy/em0400.h"

#include "esp/EspCallEffect.h"
#include "model/cMotion.h"
#include "ui/hud/HudFacade.h"

namespace em0400WallAttacks {

constexpr float kBlend = 20.0f;
constexpr float kCircleRate = 0.2f, kCircleStep = 0.0261799f;
constexpr int kShotFlag = 6, kHoldFlag = 6;
constexpr std::int32_t kRiseHp = 10000;
constexpr int kPromptType = 15;

struct cAttackRow {
    int action, motion, effect, hardEffect;
};
constexpr cAttackRow kRows[] = {
    {em0400::kActWallAttack124, 0x124, 40, 113},
    {em0400::kActWallAttack125, 0x125, 41, 114},
    {em0400::kActWallCatch, 0x12d, 45, 120},
    {em0400::kActWallAttack12c, 0x12c, 44, 119},
};

const cAttackRow* RowOf(int action)
{
    for (const cAttackRow& r : kRows)
        if (r.action == action)
            return &r;
    return nullptr;
}

} // namespace em0400WallAttacks

namespace wa = em0400WallAttacks;

// Actions 49, 50, 51 and 53: hard decided, the motion, back to the wait at
// its end; circling every frame; 51 catches, 53 fires once on flag 6.
void em0400::ActWallAttack()
{
    const wa::cAttackRow* row = wa::RowOf(action);
    if (row == nullptr) {
        ReturnToBase();
        return;
    }
    PlatformColliderOn(true);
    if (action == kActWallCatch) {
        catchWindow = 1;
        wallCatchUncounted = 1;
    } else {
        LookAtPlayer();
    }
    if (step == 0) {
        hardVariant = Hard();
        PlayBodyHard(row->motion, wa::kBlend);
        BodyEffect(hardVariant != 0 ? row->hardEffect : row->effect);
        shotPending = action == kActWallAttack12c ? 1 : 0;
        step = 1;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    if (action == kActWallAttack12c && motion.seq.TestFlagA(wa::kShotFlag) != 0 && shotPending != 0) {
        shotPending = 0;
        ShootAtPlayer();
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    CircleTowardPlayer(wa::kCircleRate, wa::kCircleStep);
}

// Action 52: the hold from the wall; flag 6 lets the player go. No
// circling.
void em0400::ActWallCatchHold()
{
    PlatformColliderOn(true);
    catchWindow = 1;
    wallCatchUncounted = 1;
    if (step == 0) {
        PlayBody(0x12e, 0, 3.0f);
        step = 1;
    }
    if (motion.Update() != 0) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (motion.seq.TestFlagA(wa::kHoldFlag) != 0)
        caughtPlayer = 0;
}

// Action 54: the fall (210), the lie (211), the rise (212); the rubble
// sub-stage ends for good.
void em0400::ActWallDown()
{
    PlatformColliderOn(true);
    downWord = 1;
    rubblePhase = 0;
    if (step <= 3)
        reactionLock = 1;
    static constexpr cFallRow kFall{0x210, 0x211, 0x212, 10.0f, 3.0f, 3.0f, 32, 32, 82, true};
    if (step == 0) {
        PartMotion(0);
        EspManager::CallEffectOnObject(kOwner, 86, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr, 0);
    }
    bool rising = false;
    const bool ended = RunFallLieRise(kFall, &rising);
    if (rising) {
        BodyEffect(83);
        if (hp <= 1) {
            EspManager::CallEffectOnObject(kOwner, 87, &timeScaleHandle, this, static_cast<int>(0x80000000u), nullptr,
                                           0);
            hp = wa::kRiseHp;
            HudShowActionPrompt(0, wa::kPromptType);
        }
    }
    if (ended) {
        ReturnToBase();
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
