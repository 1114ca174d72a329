// The em0050 in the player's finisher (47, the gauge takedown 302): its
// halves of the player's motions, the blow of the player's link damage,
// and the end by time (a heavy flinch or the kill) or against a wall (the
// wall kill, counted in the player's link kills). The player's counts go
// through the target manager's queue (the enemy runs on a worker); the
// drops are the object's once-words.

#include "enemy/em0050.h"
#include "enemy/em0050/em0050Roles.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "obj/Player.h"
#include "obj/PlayerPairedHold.h"
#include "obj/TargetManager.h"
#include "obj/cPlayerView.h"

namespace {

constexpr int kFinisherCombo = 10;
constexpr int kLastBlow = 100, kNoPlayerDamage = 500;

const cPlayerPairedHold* PlayerHold()
{
    cPlayerView* view = MainPlayerView();
    return view != nullptr ? view->PairedHold() : nullptr;
}

} // namespace

void em0050::FinisherEffect(int effect, int twinEffect)
{
    EspManager::CallEffectOnHandle(&motionEffects.effectA, kOwner, IsTwin() ? twinEffect : effect, &timeScaleHandle,
                                   this, static_cast<int>(kEffectKey), nullptr, 0);
}

// The last blow of 100: a heavy flinch with hit points left, else the kill
// (`wall`: the wall kill, one more of the player's link kills).
void em0050::FinisherBlow(bool wall)
{
    ApplyDamage(kLastBlow, 0, 0);
    SetPadVibration(0, 1.0f, 1.0f, 10, 0);
    const D3DXMATRIX at = Root().world;
    if (hp > 0) {
        HwDebugPrint("[em0050] #%d survives the last blow, %d hit points\n", ordinal, hp);
        EspManager::CallEffectMatrixDefault(kOwner, 73, &timeScaleHandle, &at, -1, nullptr, 0);
        SetAction(kModeNormal, kActHeavyFlinch, 0, 0);
        return;
    }
    if (wall)
        defeated = 1;
    TargetManager::QueuePairedFinish(wall ? 1 : 0, kFinisherCombo);
    const bool given = currencyDropped != 0;
    DropDefaultCurrency();
    DropItem(0);
    PrepareDropRecord();
    SpawnDropItem(0);
    if (!given && currencyDropped != 0)
        HwDebugPrint("[em0050] #%d drops\n", ordinal);
    hp = 0;
    EspManager::CallEffectMatrixDefault(kOwner, IsTwin() ? 135 : 66, &timeScaleHandle, &at, -1, nullptr, 0);
    if (!wall) {
        PlaySe(62, static_cast<int>(kOwner), 1, 0);
        PlaySe(29, static_cast<int>(kOwner), 1, 0);
    }
    HwDebugPrint("[em0050] finished %s\n", wall ? "against a wall" : "by the last blow");
    SetAction(kModeNormal, kActDeath, 0, 0);
}

void em0050::CheckPlayerFinisher()
{
    const cPlayerPairedHold* hold = PlayerHold();
    if (gPlayer == nullptr)
        return;
    if ((step == 2 || step == 3) && hold != nullptr && hold->*em0050Roles::linkPhase == 2)
        step = 4;
    if (step == 7) {
        const D3DXMATRIX& w = Root().world;
        if (ColQueryThreadTestSegment(OwnPoint(w, 0.0f, 1.0f, 0.0f), OwnPoint(w, 0.0f, 1.0f, -2.5f), 0, 2, nullptr) != 0)
            FinisherBlow(true);
    }
}

void em0050::ActPlayerFinisher()
{
    DisableSlopeAlign();
    finishable = 0;
    inReaction = 1;
    attackCountered = 0;
    useChannel1 = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    flags.fetch_and(~kFlagBodyPush);
    gravityOn = 0;
    noDamageTimer = 2.0f;
    switch (step) {
    case 0:
        ResetBoneScales();
        PlayMotionNoSeq("550", 10.0f, 0x20);
        FinisherEffect(62, 131);
        workCount = 1;
        step = 1;
        return;
    case 1:
        if (motion.Update() != 0)
            step = 2;
        return;
    case 2:
        PlayMotionNoSeq("551", 3.0f);
        FinisherEffect(63, 132);
        step = 3;
        break;
    case 3:
        motion.Update();
        break;
    case 4:
        PlayMotionNoSeq("552", 0.0f);
        FinisherEffect(64, 133);
        step = 5;
        break;
    case 5:
        if (motion.Update() != 0)
            step = 6;
        break;
    case 6: {
        const cPlayerPairedHold* hold = PlayerHold();
        const int damage = gPlayer != nullptr && hold != nullptr ? hold->*em0050Roles::linkValue : kNoPlayerDamage;
        ApplyDamage(damage, 1, 0);
        PlayMotionNoSeq("553", 0.0f);
        FinisherEffect(65, 134);
        workTimer = 60.0f;
        step = 7;
        break;
    }
    default:
        motion.Update();
        workTimer -= timeScale;
        if (workTimer <= 0.0f) {
            FinisherBlow(false);
            return;
        }
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}
