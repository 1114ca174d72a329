// The em0000's armour parts: the parts that break off as hit points fall,
// the mesh groups of its twelve controllers and the groups each frame
// shows, and the body volumes that take only the special attacks.

#include "enemy/em0000.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "model/cMeshCtrl.h"
#include "weapon/ArmourBreakStages.h"
#include "weapon/EnemyWeaponCalls.h"

namespace {

constexpr float kFirstBreak = 0.6f, kLastBreak = 0.3f, kNeverBreaks = -1.0f;
constexpr int kPartCue = 11, kHeadCue = 12;
constexpr int kGradeFive = 5;
constexpr int kPartKey = 2;
constexpr int kWeaponBrokenEffect = 101;
constexpr int kPart0Key2Effect = 67, kPart1Key2Effect = 78;
constexpr std::uint32_t kWp0121 = 0x30121, kWp0122 = 0x30122, kWp0123 = 0x30123;

// A part's break: its cue and its effects for grade 5 and the others.
struct cPartRow {
    int part;
    int cue;
    int effectGrade5;
    int effect;
};
// In the order the parts break.
constexpr cPartRow kParts[] = {
    {0, kHeadCue, 95, 31}, {2, kPartCue, 91, 27}, {3, kPartCue, 93, 29},
    {4, kPartCue, 92, 28}, {5, kPartCue, 94, 30}, {1, kHeadCue, 96, 32},
};

// The mesh groups: controller, group, up to two meshes (-1 none).
struct cMeshGroupRow {
    int controller;
    int group;
    int meshes[2];
};
constexpr cMeshGroupRow kMeshGroups[] = {
    {0, 0, {0, -1}},   {0, 1, {6, -1}},   {0, 2, {26, -1}},  {0, 3, {27, -1}},  {0, 4, {28, -1}},
    {0, 5, {29, -1}},  {1, 0, {1, -1}},   {1, 1, {7, -1}},   {1, 2, {30, -1}},  {1, 3, {31, -1}},
    {2, 1, {2, 18}},   {2, 2, {2, 19}},   {2, 4, {8, 22}},   {2, 5, {8, 23}},   {3, 1, {3, 20}},
    {3, 2, {3, 21}},   {3, 4, {9, 24}},   {3, 5, {9, 25}},   {4, 0, {4, -1}},   {4, 1, {10, -1}},
    {5, 0, {5, -1}},   {5, 1, {11, -1}},  {6, 1, {12, -1}},  {7, 1, {13, -1}},  {8, 1, {14, -1}},
    {9, 1, {15, -1}},  {10, 1, {16, -1}}, {11, 1, {17, -1}},
};

// The slice flags of the spawn flags: the group of controller 0 and the
// break stage of the armour.
struct cSliceRow {
    std::uint32_t flag;
    int group;
    int armourStage;
};
constexpr cSliceRow kSlices[] = {
    {0x80000000u, 2, 1}, {0x40000000u, 3, 1}, {0x20000000u, 4, 3}, {0x10000000u, 5, 4}};

constexpr int kSpecialTypes[] = {269, 229, 230, 231, 232, 233, 234, 235, 236, 244, 245, 246};

} // namespace

// em0000::UpdateArmorBreak. In: hit points and their maximum, partLayout,
// sceneLock, the grade. Out: each part at or below its threshold broken once
// in table order, one cue at most in the call (none when cuePlayed), the
// part's effects, the main weapon marked broken and the shield, the armour's
// stage and the helmet released. A maximum of 0 or less breaks nothing.
void em0000::UpdateArmorBreak(int cuePlayed)
{
    if (maxHp <= 0)
        return;
    const float r = static_cast<float>(hp) / static_cast<float>(maxHp);
    float at[6] = {kLastBreak, kLastBreak, kFirstBreak, kFirstBreak, kFirstBreak, kFirstBreak};
    at[randomWord == 1 ? 4 : randomWord == 3 ? 2 : 5] = kLastBreak;
    if (sceneLock != 0)
        for (float& t : at)
            t = kNeverBreaks;
    const bool grade5 = weaponClass == kGradeFive;
    for (const cPartRow& p : kParts) {
        if ((partBits & PartBit(p.part)) != 0 || r > at[p.part])
            continue;
        partBits |= PartBit(p.part);
        if (cuePlayed == 0) {
            PlaySe(p.cue, static_cast<int>(kFamilyOwner), 1, 0);
            cuePlayed = 1;
        }
        int effect = grade5 ? p.effectGrade5 : p.effect;
        if (p.part == 1 && !grade5) {
            const cObj* helmet = childWp0120.Get();
            const std::uint32_t id = helmet != nullptr ? helmet->objId : 0;
            effect = id == kWp0121 ? 90 : id == kWp0122 ? 89 : id == kWp0123 ? 88 : p.effect;
        }
        EspManager::CallEffectOnObject(kFamilyOwner, effect, &timeScaleHandle, this, -1, this, 0);
        if (p.part == 0) {
            EspManager::CallEffectOnObject(kFamilyOwner, kPart0Key2Effect, &timeScaleHandle, this, kPartKey, this, 0);
            if (mainWeaponBroken == 0) {
                mainWeaponBroken = 1;
                if (cGameObj* main = Child(childWp0100)) {
                    wp0100::MarkBroken(main);
                    EspManager::CallEffectOnObject(kFamilyOwner, kWeaponBrokenEffect, &timeScaleHandle, main, -1,
                                                   this, 0);
                }
            }
            wp0110::ShowBreakStage1(Child(childWp0110));
            RetireChild(childWp010a);
        } else if (p.part == 1) {
            EspManager::CallEffectOnObject(kFamilyOwner, kPart1Key2Effect, &timeScaleHandle, this, kPartKey, this, 0);
            RetireChild(childWp0120);
        }
    }
}

void em0000::AddPartMeshGroups(const cModel& model, cMeshCtrl* const* controllers)
{
    for (const cMeshGroupRow& g : kMeshGroups)
        for (int mesh : g.meshes)
            if (mesh >= 0)
                controllers[g.controller]->Add(model, g.group, mesh);
}

void em0000::SetupPartMeshes()
{
    AddPartMeshGroups(*this, meshControllers_);
}

// em0000::ApplyPartMeshes. In: partBits, the mesh choices, the weapons
// carried, the slice flags. Out: each controller's group selected and
// applied; the cut halves' armour stage and falling children.
void em0000::ApplyPartMeshes()
{
    const auto broken = [this](int part) { return (partBits & PartBit(part)) != 0; };
    int group[kMeshControllers] = {};
    group[1] = broken(1) ? 1 : 0;
    if (propsRemoved != 0) {
        group[1] = broken(1) ? 3 : 2;
        wp0110::SetShown(Child(childWp0120), 0);
        wp0110::SetShown(Child(childWp0200), 0);
    }
    const bool bare2 = unarmed != 0 || (childWp0106.Get() != nullptr && drawnWord == 0);
    const bool bare3 = unarmed != 0 || childWp0106.Get() == nullptr;
    group[2] = broken(2) ? (bare2 ? 4 : 5) : (bare2 ? 1 : 2);
    group[3] = broken(3) ? (bare3 ? 4 : 5) : (bare3 ? 1 : 2);
    if (partLookAlt != 0) {
        group[2] = broken(2) ? 5 : 2;
        group[3] = broken(3) ? 5 : 2;
    }
    group[4] = broken(4) ? 1 : 0;
    group[5] = broken(5) ? 1 : 0;
    for (int c = 7; c <= 11; ++c)
        group[c] = broken(c - 6) ? 1 : 0;
    group[0] = broken(0) ? 1 : 0;
    if (broken(0))
        for (int c = 7; c <= 11; ++c)
            group[c] = 0;
    group[6] = broken(1) || powerUpLook != 0 ? 1 : 0;
    for (const cSliceRow& s : kSlices) {
        if ((spawnWordC & s.flag) == 0)
            continue;
        for (int& g : group)
            g = cMeshCtrl::kNoGroup;
        group[0] = s.group;
        cGameObj* armour = Child(childWp0110);
        if (s.armourStage == 1)
            wp0110::ShowBreakStage1(armour);
        else if (s.armourStage == 3)
            wp0110::ShowBreakStage3(armour);
        else
            wp0110::ShowBreakStage4(armour);
        RetireChild(childWp0120);
        ReleaseArmWeapons();
        break;
    }
    for (int c = 0; c < kMeshControllers; ++c) {
        MeshController(c).Select(group[c]);
        MeshController(c).Apply();
    }
}

void em0000::AcceptOnlySpecialTypes()
{
    for (int i = 0; i < kBodyVolumes; ++i)
        for (int type : kSpecialTypes)
            bodyDmg(i).AddAcceptType(type);
}
