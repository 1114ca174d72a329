// The em0050's body: its mesh groups (armour intact or broken, the calm or
// active look, the halves), the seven armour stages that break as its hit
// points fall, the looping body effects, the stun marker and the cutting
// death that splits it in two.

#include "enemy/em0050.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/StunMarker.h"
#include "state/TimeScale.h"

#include <bit>


float em0050::BreakThreshold(int index, int pattern)
{
    if (index < 3)
        return kBreaks[index].fixed;
    const int row = pattern >= 1 && pattern <= 3 ? pattern : 0;
    return kPatternThresholds[row][index - 3];
}

void em0050::StartBodyEffect(int effect, int key)
{
    EspManager::CallEffectOnObject(kOwner, effect, &timeScaleHandle, this, key, this, kOnBody);
}

void em0050::SetupMeshes()
{
    const int meshes = GetMeshCount();
    for (const cGroupMeshes& g : kGroups)
        for (int m : g.meshes)
            if (m >= 0 && m < meshes)
                meshCtrl(g.control).Add(*this, g.group, m);
    UpdateMeshes();
}

void em0050::UpdateMeshes()
{
    const bool active = activeLook != 0 || GameFlags::Test(kAppWord, kMatricesFirst);
    meshCtrl(2).Select(((breakBits & (1u << 29)) != 0 ? 1 : 0) + (active ? 2 : 0));
    meshCtrl(7).Select(showMesh18 != 0 ? 0 : kHiddenGroup);
    for (int i = 0; i < 4; ++i)
        meshCtrl(3 + i).Select((breakBits & (1u << (28 - i))) != 0 ? 1 : 0);
    meshCtrl(0).Select((breakBits & (1u << 31)) != 0 ? 1 : 0);
    meshCtrl(1).Select((breakBits & (1u << 30)) != 0 ? 1 : 0);
    for (int h = 0; h < 4; ++h) {
        if ((spawnWordC & kHalfBits[h]) == 0)
            continue;
        for (int c = 1; c < kMeshCtrls; ++c)
            meshCtrl(c).Select(kHiddenGroup);
        meshCtrl(0).Select(kHalves[h].group);
        for (int p : kHalves[h].pieces)
            if (p > 0)
                RetireChild(pieces[p - 1]);
        break;
    }
    for (int c = 0; c < kMeshCtrls; ++c)
        meshCtrl(c).Apply();
}

// em0050::UpdateArmourBreak. Every stage whose threshold the hit points'
// share has reached breaks; the first one broken in the call plays its cue
// (unless silent) and starts its effect.
void em0050::UpdateArmourBreak(int silent)
{
    const float ratio = maxHp > 0 ? static_cast<float>(hp) / static_cast<float>(maxHp) : 0.0f;
    bool first = true;
    for (int i = 0; i < 7; ++i) {
        const std::uint32_t bit = kBreakBits[i];
        if ((breakBits & bit) != 0 || ratio > BreakThreshold(i, armourPattern))
            continue;
        breakBits |= bit;
        int cue = -1;
        if (first) {
            first = false;
            if (silent == 0) {
                cue = kBreaks[i].cue;
                PlaySe(cue, static_cast<int>(kOwner), 1, 0);
            }
            StartBodyEffect(IsTwin() ? kBreaks[i].twinEffect : kBreaks[i].effect, -1);
        }
        if (i == 0)
            SetMeshFlag2(0);
        if (i == 1) {
            // The aura goes with bit 29.
            EspManager::KillByKey(kAuraKey, this, 0);
            auraFxActive = auraFxIdle = 0;
        }
        HwDebugPrint("[em0050] armour bit %d cue %d\n", std::countr_zero(bit), cue);
    }
}

// The broken look's two sets (active, calm) after bit 29: switched by key
// whenever activeLook changes, both ended at 0 hit points.
void em0050::UpdateBrokenFx()
{
    if ((breakBits & (1u << 29)) == 0)
        return;
    if (hp <= 0) {
        if (brokenFxActive != 0 || brokenFxIdle != 0) {
            EspManager::KillByKey(kBrokenKeyA, this, 0);
            EspManager::KillByKey(kBrokenKeyB, this, 0);
            brokenFxActive = brokenFxIdle = 0;
        }
        return;
    }
    const bool active = activeLook != 0;
    std::int32_t& on = active ? brokenFxActive : brokenFxIdle;
    std::int32_t& off = active ? brokenFxIdle : brokenFxActive;
    if (off != 0) {
        off = 0;
        EspManager::KillByKey(kBrokenKeyA, this, 0);
        EspManager::EndByKey(15.0f, kBrokenKeyB, this, 0);
    }
    if (on == 0) {
        on = 1;
        const bool twin = IsTwin();
        StartBodyEffect(active ? (twin ? 78 : 55) : (twin ? 79 : 58), kBrokenKeyA);
        StartBodyEffect(active ? (twin ? 101 : 56) : (twin ? 102 : 59), kBrokenKeyB);
        StartBodyEffect(active ? 68 : 69, kBrokenKeyB);
    }
}

void em0050::UpdateAuraFx()
{
    if ((breakBits & (1u << 29)) != 0 || fxBlockTimer > 0.0f || hp <= 0) {
        if (auraFxActive != 0 || auraFxIdle != 0) {
            EspManager::KillByKey(kAuraKey, this, 0);
            auraFxActive = auraFxIdle = 0;
        }
        return;
    }
    const bool active = activeLook != 0;
    std::int32_t& on = active ? auraFxActive : auraFxIdle;
    std::int32_t& off = active ? auraFxIdle : auraFxActive;
    if (off != 0) {
        off = 0;
        EspManager::KillByKey(kAuraKey, this, 0);
    }
    if (on == 0) {
        on = 1;
        StartBodyEffect(active ? (IsTwin() ? 85 : 60) : (IsTwin() ? 86 : 44), kAuraKey);
    }
}

void em0050::UpdateChargeFx()
{
    if (fxBlockTimer <= 0.0f && hp > 0 && chargeFxTimer > 0.0f) {
        chargeFxTimer -= timeScale;
        if (chargeFxOn == 0) {
            chargeFxOn = 1;
            const bool broken = (breakBits & (1u << 29)) != 0, active = activeLook != 0, twin = IsTwin();
            const int effect = broken ? (active ? (twin ? 125 : 115) : (twin ? 126 : 116))
                                      : (active ? (twin ? 123 : 71) : (twin ? 124 : 72));
            StartBodyEffect(effect, kChargeKey);
        }
        return;
    }
    if (chargeFxOn != 0) {
        chargeFxOn = 0;
        EspManager::KillByKey(kChargeKey, this, 0);
    }
}

void em0050::UpdateStunEffect()
{
    if (hp <= 0) {
        RetireChild(stunEffect);
        return;
    }
    DecayStun();
    const bool stunned = stunTimer > 0.0f;
    if (stunned)
        stunTimer -= timeScale;
    StunMarker::UpdateOnBone(*this, stunEffect, stunned, kStunBone, 1.0f, 2.5f);
}

// em0050::SplitInTwo. The other half is made through the object manager's
// creation alone, from a record of this one's place and turn: it finds its
// half bit at its start and never hears of this one again (the intake runs
// on a worker beside it).
void em0050::SplitInTwo(int cut)
{
    DropDefaultCurrency();
    DropItem(0);
    const std::uint32_t own = cut != 0 ? kHalfBits[3] : kHalfBits[1];
    const std::uint32_t other = cut != 0 ? kHalfBits[2] : kHalfBits[0];
    spawnWordC |= own;
    SetAction(kModeNormal, kActHalf, 0, cut != 0 ? 3 : 1);
    if (const cModelNode* bone = GetBone(0)) {
        const D3DXMATRIX at = bone->world;
        EspManager::CallEffectMatrix(nullptr, EspManager::kCoreOwner, cut != 0 ? 15 : 14, &timeScaleHandle, nullptr, &at,
                                     nullptr, -1, nullptr, 0);
    }
    ObjSpawnInfo record;
    record.position = Position();
    record.spawnWordA = spawnWordA;
    record.spawnWordC = other;
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    HwDebugPrint("[em0050] split %d %d\n", cut != 0 ? 28 : 30, cut != 0 ? 29 : 31);
    ObjManager::Create(objId, &record, -1);
}
