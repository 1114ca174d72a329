/*
 * Runs a two-handed weapon that can be replaced for a while by a thrown copy of itself. Throw
 * creates the copy, StepThrown watches it in PreUpdate and reports its end through returned and
 * workG, and PostUpdate keeps the weapon inactive meanwhile. PostUpdate also fades four meshes by
 * bone channels and records the visible one in shownMesh, which Fire reads to choose its effects.
 */
#include "weapon/wp0003.h"

#include "effectobj/et0041.h"
#include "esp/EspCallEffect.h"
#include "model/cModelMesh.h"
#include "obj/ObjManager.h"
#include "weapon/WeaponPlayerHooks.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr std::uint32_t kPackA3 = 0x300a3, kWp0011Id = 0x30011;
constexpr int kWp0003PropFlag = 1;
// The bones whose local z drives meshes 0-3.
constexpr int kFormBones[wp0003::kFormMeshes] = {28, 30, 29, 31};
// clang-format off
constexpr std::uint16_t kWp0003Codes[wp0003::kMotionCodes] = {
    0x000, 0x001, 0x002, 0x003, 0x004, 0x005, 0x006, 0x007, 0x100, 0x101, 0x102,
    0x103, 0x104, 0x105, 0x106, 0x107, 0x108, 0x10a, 0x10b, 0x10c, 0x120, 0x121,
    0x122, 0x123, 0x110, 0x10d, 0x10e, 0x10f, 0x111, 0x112, 0x113, 0x114, 0x119,
    0x11a, 0x115, 0x116, 0x117, 0x105, 0x118, 0x008, 0x11b,
};
// clang-format on

} // namespace

int wp0003::Init()
{
    if (objId != 0x30003 && objId != 0x30026)
        return 0;
    AllocBoneLinks(2, ObjManager::Heap().GetHeap());
    if (LoadIdModel(*this, "wp0003") == 0)
        return 0;
    if (GetBone(0) != nullptr)
        AddBoneLink(0, 12, nullptr);
    if (GetBone(12) != nullptr)
        AddBoneLink(12, 18, nullptr);
    UpdateMatrices();
    gunKind = 8;
    motion.Update();
    SetMeshFlag10(1);
    SetDrawLayer(kOwnLayer);
    SetLightMask(kOwnSortKey);
    baseScale = classFloat = 1.0f;
    effectFlag = 0;
    shownMesh = 0;
    BindTimeChannel();
    return 1;
}

void wp0003::CreateChildren()
{
    packA.Set(CreateChild(kPackA3));
    CreateChildProp(kWp0011Id);
    thrown.Clear();
    PlayPackMotion("wp00a3.dat\\wp0003_000.mot", nullptr, 0.0f, 1.0f);
    motion.Update();
}

void wp0003::SetMotion(int code)
{
    LogMotionCode(code);
    char mot[kPathSize];
    if (code >= 0 && code < kMotionCodes)
        std::snprintf(mot, sizeof mot, "wp00a3.dat\\wp0003_%03x.mot", kWp0003Codes[code]);
    // mot is filled only for a code inside the table, so any other code has to pass null instead
    // of the unset buffer.
    PlayMotionCode(code, code >= 0 && code < kMotionCodes ? mot : nullptr, nullptr, 0.0f);
}

void wp0003::Throw()
{
    if (thrown.Get() != nullptr)
        return;
    thrown.Set(CreateChild(et0041::kId, 0));
    workG = 1;
    returned = 0;
}

void wp0003::CancelThrow()
{
    returned = 0;
    workG = 0;
    DropChild(thrown);
}

void wp0003::StepEffectState()
{
    if (IsActive() != 0) {
        if (effectState != effectStatePrev) {
            effectFlag = 0;
            EspManager::KillByKey(0, this, 0);
        }
        effectStatePrev = effectState;
        // No effect is started here. The flag marks that the weapon has been active, so the kill
        // below runs once when it stops.
        effectFlag = 1;
    } else if (effectFlag != 0) {
        effectFlag = 0;
        EspManager::KillByKey(0, this, 0);
    }
}

// A copy with done set raises returned until the next call, which lowers it again; workG is
// cleared only by a call that finds thrown empty, so it outlasts returned's rise. A copy that
// vanished by itself clears workG without raising returned.
void wp0003::StepThrown()
{
    returned = 0;
    et0041* copy = AsEt0041(thrown.Get());
    if (thrown.Get() == nullptr)
        workG = 0;
    else if (copy != nullptr && copy->done != 0) {
        DropChild(thrown);
        returned = 1;
    }
}

void wp0003::PreUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StepEffectState();
    StepThrown();
}

void wp0003::Update()
{
    // Code 1 goes back to neutral in the next frame without waiting for
    // its end.
    if (IsPlayerPaused() == 0 && autoReturn != 0 && motionCode == 1 && returnToNeutral == 0)
        SetMotion(0);
    cPlayerWeapon::Update();
}

void wp0003::ShowMeshForms()
{
    float tint[3];
    WeaponPlayer::ColourTint(tint);
    for (int m = 0; m < kFormMeshes; ++m) {
        const cModelNode* bone = GetBone(kFormBones[m]);
        float v = bone != nullptr ? bone->translation.z : 0.0f;
        // Snaps both ends: a channel of 0.995 counts as 1 and one of 0.005 hides the mesh. In
        // between, 0.6 with fadeAlpha 0.5 gives alpha 0.3.
        v = v > 0.99f ? 1.0f : v < 0.01f ? 0.0f : v;
        const float alpha = v * fadeAlpha;
        cModelMesh* mesh = GetMesh(m);
        if (mesh == nullptr)
            continue;
        mesh->SetColor(tint[0], tint[1], tint[2], alpha);
        if (alpha > 0.0f) {
            ShowMesh(m);
            // The highest visible mesh wins: while 0 and 1 cross-fade this ends as 1. With none
            // visible the old value stays.
            shownMesh = static_cast<std::uint32_t>(m);
        } else {
            HideMesh(m);
        }
    }
}

void wp0003::PostUpdate()
{
    if (IsPlayerPaused() != 0)
        return;
    StopWithHolder();
    // Comes before the IsActive test so that the weapon does not follow the holder while its copy
    // is out.
    if (thrown.Get() != nullptr)
        Deactivate();
    if (IsActive() != 0)
        FollowHolderBone();
    ShowChildProp(childProp, ChildPropMayShow(kWp0003PropFlag) != 0, true);
    ShowMeshForms();
}

void wp0003::Fire(int kind)
{
    static_cast<void>(kind);
    // Mesh 0 plays effects 0 and 1, mesh 1 plays 2 and 3; meshes 2 and 3 have no shot effect.
    if (shownMesh > 1)
        return;
    const int first = 2 * static_cast<int>(shownMesh);
    for (int e : {first, first + 1})
        EspManager::CallEffectOnObject(kShotOwner, e, nullptr, this, -1, nullptr, 0);
}

void wp0003::Release()
{
    DropChild(thrown);
    cPropWeapon::Release();
}
