/*
 * Waits out a delay set by its variant, then warns, erupts and lingers, one numbered step after
 * another. The variant is read in the first running Update, so it has to be set by then. Update
 * raises strikeNow and PostUpdate places the box for it.
 */
#include "effectobj/et001c.h"

#include "esp/EspCallEffect.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"

float et001c::DelayOf(int variant)
{
    // Steps of 15 frames stagger pillars started together: variant 3 gets 45, and a variant
    // outside 1 to 4 gets 0.
    return variant >= 1 && variant <= 4 ? 15.0f * static_cast<float>(variant) : 0.0f;
}

int et001c::Init()
{
    if (InitBlast(1) == 0)
        return 0;
    OnMoveObjList::Add(this, 1, 1);
    if (gPlayer != nullptr)
        CopyGround(gPlayer);
    return 1;
}

void et001c::Update()
{
    if (!BeginFrame())
        return;
    if (step == 0) {
        actionTimer = DelayOf(variant);
        ClearHits();
        step = 1;
    }
    if (step == 1) {
        if (RetireAfter::Tick(actionTimer, timeScale))
            step = 2;
    } else if (step == 2) {
        EspManager::CallEffectOnObject(kBank, kWarningEffect, &timeScaleHandle, this, 0, this, 0);
        PlaySe(kWarningCue, static_cast<int>(kBank), 0, 0);
        actionTimer = kWarningFrames;
        step = 3;
    }
    if (step == 3) {
        if (RetireAfter::Tick(actionTimer, timeScale)) {
            EspManager::CallEffectOnObject(kBank, kStrikeEffect, &timeScaleHandle, this, 0, this, 0);
            // Raised in the same update as the strike effect; the linger timer is set only in the
            // next one.
            strikeNow = 1;
            step = 4;
        }
    } else if (step == 4) {
        actionTimer = kLingerFrames;
        step = 5;
    }
    if (step == 5 && RetireAfter::Tick(actionTimer, LingerScale())) {
        step = 6;
        Retire();
    }
    UpdateMatrices();
}

void et001c::PostUpdate()
{
    if (Paused() || strikeNow == 0)
        return;
    blastHit->SetTypePower(kAttackType, kPower, 0.0f);
    blastHit->SetBox(0, &hitOwner, Root().world, D3DXVECTOR4(0.5f, 5.0f, 0.5f, 0.0f));
}
