// The em0040's armour and forms: the six mesh controls, the damage stages
// that fall with the hit points (their break effects and one cue a call),
// the split forms' meshes and retired children, the split itself and the
// weapon a dying one leaves.

#include "enemy/em0040.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "model/PoseCopy.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "state/TimeScale.h"

#include <algorithm>

namespace sh = em0040Shared;

namespace {

struct cGroupMesh {
    int ctrl, group, mesh;
};
// Control 0: the body (groups 0-5 the whole, armour gone, the halves);
// 1, 4, 5 single pieces; 2 and 3 the two sides.
constexpr cGroupMesh kMeshes[] = {
    {0, 0, 2},  {0, 0, 0},  {0, 1, 11}, {0, 1, 0},  {0, 1, 11}, {0, 2, 7},  {0, 3, 8},  {0, 4, 9},  {0, 5, 10},
    {1, 0, 1},  {1, 1, 12}, {2, 0, 3},  {2, 0, 17}, {2, 1, 3},  {2, 1, 17}, {2, 2, 3},  {2, 2, 18}, {2, 3, 13},
    {2, 3, 17}, {2, 4, 13}, {2, 4, 17}, {2, 5, 13}, {2, 5, 18}, {3, 0, 4},  {3, 0, 19}, {3, 1, 4},  {3, 1, 19},
    {3, 2, 4},  {3, 2, 20}, {3, 3, 14}, {3, 3, 19}, {3, 4, 14}, {3, 4, 19}, {3, 5, 14}, {3, 5, 20}, {4, 0, 5},
    {4, 1, 15}, {5, 0, 6},  {5, 1, 16},
};
constexpr int kHidden = 9;

// The stages in the order they are tested: bit, break effect of em0040 and
// em0041, em0042, em0043.
struct cStage {
    std::uint32_t bit;
    int effect[3];
};
constexpr cStage kStages[6] = {
    {em0040::kStage29, {27, 78, 84}}, {em0040::kStage28, {29, 80, 86}}, {em0040::kStage27, {28, 79, 85}},
    {em0040::kStage26, {30, 81, 87}}, {em0040::kStage30, {25, 76, 82}}, {em0040::kStage31, {26, 77, 83}},
};
// The pattern stages' fractions (f29, f28, f27, f26) by armourPattern.
constexpr float kPatternFractions[5][4] = {
    {0.9f, 0.8f, 0.6f, 0.5f}, {0.8f, 0.9f, 0.5f, 0.6f}, {0.9f, 0.6f, 0.8f, 0.5f},
    {0.5f, 0.9f, 0.6f, 0.8f}, {0.9f, 0.8f, 0.6f, 0.5f},
};

} // namespace

void em0040::SetupMeshes()
{
    for (const cGroupMesh& m : kMeshes)
        if (m.mesh < GetMeshCount())
            meshCtrl(m.ctrl).Add(*this, m.group, m.mesh);
    for (int i = 0; i < kMeshCtrls; ++i)
        meshCtrl(i).Select(0);
}

// em0040::UpdateDamageStages. In: the hit points' fraction, armourPattern.
// Out: each stage reached sets its bit once and starts its break effect;
// the first of a call plays cue 20 (pattern stages) or 21 (30, 31) unless
// silent, and the last stage as the first also its effect 9.
void em0040::UpdateDamageStages(int silent)
{
    if (maxHp <= 0)
        return;
    const float h = static_cast<float>(hp) / static_cast<float>(maxHp);
    const float* f = kPatternFractions[std::clamp(armourPattern, 0, 4)];
    const float thresholds[6] = {f[0], f[1], f[2], f[3], 0.7f, 0.3f};
    const int column = objId == kEm0042 ? 1 : objId == kEm0043 ? 2 : 0;
    bool first = true;
    for (int i = 0; i < 6; ++i) {
        const cStage& s = kStages[i];
        if ((damageStages & s.bit) != 0 || h > thresholds[i])
            continue;
        damageStages |= s.bit;
        HwDebugPrint("[em0040] armour bit %d falls\n", 31 - __builtin_clz(s.bit));
        EspManager::CallEffect(nullptr, kOwner, s.effect[column], &GlobalTimeScaleHandles[2], this, nullptr, nullptr,
                               static_cast<int>(0x80000000u), nullptr, 0);
        if (first && silent != 1) {
            PlaySe(i < 4 ? 20 : 21, static_cast<int>(kOwner), 1, 0);
            if (s.bit == kStage31)
                EspManager::CallEffect(nullptr, kOwner, 9, &timeScaleHandle, this, nullptr, nullptr, 1, this, 0);
        }
        first = false;
    }
}

void em0040::UpdateMeshes()
{
    const auto select = [this](int ctrl, int group) { meshCtrl(ctrl).Select(group); };
    select(1, (damageStages & kStage30) != 0 ? 1 : 0);
    select(2, (damageStages & kStage29) != 0 ? 5 : 2);
    select(3, (damageStages & kStage28) != 0 ? 5 : 2);
    select(4, (damageStages & kStage27) != 0 ? 1 : 0);
    select(5, (damageStages & kStage26) != 0 ? 1 : 0);
    select(0, (damageStages & kStage31) != 0 ? 1 : 0);
    if ((spawnWordC & kSplitBits[0]) != 0) {
        select(0, 2);
        select(4, kHidden);
        select(5, kHidden);
        RetireChild(pieces[2]);
        RetireChild(pieces[1]);
        RetireChild(pieces[0]);
    } else if ((spawnWordC & kSplitBits[1]) != 0) {
        select(0, 3);
        for (int c : {1, 2, 3})
            select(c, kHidden);
        for (cObjRef* slot : {&pieces[0], &pieces[1], &pieces[2], &weaponA, &weaponB, &weaponGlowA, &weaponGlowB})
            RetireChild(*slot);
    } else if ((spawnWordC & kSplitBits[2]) != 0) {
        select(0, 4);
        for (int c : {1, 3, 5})
            select(c, kHidden);
        for (cObjRef* slot : {&pieces[1], &weaponB, &weaponGlowB})
            RetireChild(*slot);
    } else if ((spawnWordC & kSplitBits[3]) != 0) {
        select(0, 5);
        for (int c : {1, 2, 4})
            select(c, kHidden);
        for (cObjRef* slot : {&pieces[2], &pieces[0], &weaponA, &weaponGlowA})
            RetireChild(*slot);
    }
    for (int i = 0; i < kMeshCtrls; ++i)
        meshCtrl(i).Apply();
}

// em0040::SplitInTwo. In: the cut's category (1: bits 28/29, else 30/31).
// Out: the weapons dropped when allowed, the drops, this half in action 52
// and the other half made as a full object in this one's pose.
void em0040::SplitInTwo(int categoryOne)
{
    const int dropped = DropWeapons();
    DropDefaultCurrency();
    DropItem(0);
    const std::uint32_t own = categoryOne != 0 ? kSplitBits[3] : kSplitBits[1];
    std::uint32_t other = categoryOne != 0 ? kSplitBits[2] : kSplitBits[0];
    spawnWordC |= own;
    SetAction(kModeNormal, kActHalf, 0, categoryOne != 0 ? 3 : 1);
    if (const cModelNode* bone = GetBone(0)) {
        D3DXMATRIX at = bone->world;
        EspManager::CallEffectMatrix(nullptr, sh::kCoreBank, categoryOne != 0 ? 15 : 14, &GlobalTimeScaleHandles[5],
                                     nullptr, &at, nullptr, static_cast<int>(0x80000000u), nullptr, 0);
    }
    if (dropped != 0)
        other |= kNoWeapons;
    ObjSpawnInfo record;
    record.spawnWordA = spawnWordA;
    record.position = Position();
    record.spawnWordC = other;
    record.angles[1] = Angles().y;
    record.rotation = RotationMatrix();
    HwDebugPrint("[em0040] split %d %d\n", categoryOne != 0 ? 28 : 30, categoryOne != 0 ? 29 : 31);
    cObj* made = ObjManager::Create(objId, &record, -1);
    if (made == nullptr)
        return;
    CopyBonePose(*this, *made);
}

// em0040::DropWeapons: one family weapon at bone 0 once a life, while no
// other of the family lies in the world and the dying action asked.
int em0040::DropWeapons()
{
    if (dropBlocked != 0)
        return 0;
    dropBlocked = 1;
    if (dropRequested == 0)
        return 0;
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return 0;
    for (cObjRef* slot : {&weaponA, &weaponB, &weaponGlowA, &weaponGlowB})
        RetireChild(*slot);
    ObjSpawnInfo record;
    record.position = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    record.spawnWordC = 0x80000000u;
    if (gPlayer != nullptr)
        record.rotation = gPlayer->RotationMatrix();
    const std::uint32_t id = objId == kEm0041 ? 0x30160u : objId == kEm0042 ? 0x30163u
                           : objId == kEm0043 ? 0x30165u : 0x30126u;
    ObjManager::Create(id, &record, -1);
    HwDebugPrint("[em0040] drops %x\n", static_cast<unsigned>(id));
    return 1;
}
