/*
 * Keeps a shield whose look follows its hit points. Each Update turns hp / maxHp into a ratio and
 * hides the parts whose threshold has been reached. Destroy zeroes the hit points, plays the burst
 * and starts a timer that Update runs down before it retires the shield. Holders come in through
 * the static SetState and Drop, which also accept null and objects of another class.
 */
#include "weapon/wp010a.h"

#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cMeshCtrl.h"
#include "model/cModelMesh.h"
#include "obj/catalogue/ObjClass.h"
#include "weapon/EnemyWeaponCalls.h"
#include "weapon/WeaponBank.h"
#include "weapon/cPlayerWeapon.h"

namespace {

constexpr std::uint32_t kShieldBank = 0x3010A;
constexpr std::uint32_t kShieldFamilyBank = 0x20000;
constexpr int kShieldBurstEffect = 131;
constexpr int kShieldBurstKey = static_cast<int>(0x80000000u);
constexpr int kShieldEvent = 170;
constexpr int kShieldPaletteMeshes = 18;

// No hit points, deactivated, the family's burst on it.
void ShieldBurst(cGameObj& shield)
{
    // With hp at 0, PostUpdate deactivates a wp010a again every frame, so it stays inactive while
    // its timer runs.
    shield.hp = 0;
    shield.Deactivate();
    EspManager::CallEffectOnObject(kShieldFamilyBank, kShieldBurstEffect, &shield.timeScaleHandle, &shield,
                                   kShieldBurstKey, &shield, 0);
}

} // namespace

wp010a* AsWp010a(cObj* object)
{
    return dynamic_cast<wp010a*>(object);
}

cMeshCtrl* wp010a::Part(int n) const
{
    return static_cast<cMeshCtrl*>(ObjClassMember(*this, ObjMem::MeshCtrl, n));
}

int wp010a::Init()
{
    if (objId != kId)
        return 0;
    if (cPlayerWeapon::LoadIdModel(*this, "wp010a") == 0)
        return 0;
    UpdateMatrices();
    RegisterFileBank(kShieldBank, "wp010a", "wp010a.dat\\wp010a.eff");
    effectBankId = kShieldBank;
    cPlayerWeapon::PlayPackMotionOn(*this, "wp010a.dat\\wp010a_001.mot", nullptr, 0.0f, 1.0f);
    gripA[0] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gripA[1] = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    gripA[2] = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    gripABone = gripAAltBone = 12;
    gripB[0] = D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f);
    gripB[1] = D3DXVECTOR4(2.0943952f, 0.0f, 0.6981317f, 0.0f);
    gripB[2] = D3DXVECTOR4(0.8f, 0.8f, 0.8f, 1.0f);
    gripBBone = 3;
    SetHp(kHp, -1);
    SetMeshFlag2(1);
    SetMeshFlag10(1);
    SetDrawLayer(8);
    SetLightMask(8);
    // Part control p governs the mesh at the same index of kPartMeshes, in group 0, the group
    // ShowParts selects to show it.
    for (int p = 0; p < kParts; ++p)
        if (cMeshCtrl* c = Part(p))
            c->Add(*this, 0, kPartMeshes[p]);
    destroyTimer = 0.0f;
    partsLogged = kParts;
    return 1;
}

void wp010a::CreateChildren()
{
    cEnemyWeapon::CreateChildren();
    StartFromVariant();
}

void wp010a::PlayMotion(int type, float blend)
{
    // Types 0 and 2 have their own motions; every other value plays 000.
    const char* mot = type == 0   ? "wp010a.dat\\wp010a_001.mot"
                      : type == 2 ? "wp010a.dat\\wp010a_01f.mot"
                                  : "wp010a.dat\\wp010a_000.mot";
    cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, blend, GetTimeScale());
    motionType = type;
    motionEnded = 0;
}

void wp010a::Destroy()
{
    ShieldBurst(*this);
    // Update subtracts timeScale from this, so the wait is 120 updates at a scale of 1 and 240 at
    // 0.5.
    destroyTimer = kDestroyFrames;
    HwDebugPrint("[wp010a] destroyed\n");
}

float wp010a::PartRatio() const
{
    if (maxHp <= 0)
        return 0.0f;
    return static_cast<float>(hp) / static_cast<float>(maxHp);
}

int wp010a::PartsShown(float ratio)
{
    // At 2500 of 5000 hit points the ratio is 0.5, which is at or below 0.8 and 0.6, so two parts
    // remain. A ratio equal to a threshold already loses the part.
    int shown = kParts;
    for (float r : kPartRatios)
        if (ratio <= r)
            --shown;
    return shown;
}

void wp010a::ShowParts()
{
    const float ratio = PartRatio();
    for (int p = 0; p < kParts; ++p)
        if (cMeshCtrl* c = Part(p)) {
            c->Select(ratio <= kPartRatios[p] ? cMeshCtrl::kNoGroup : 0);
            c->Apply();
        }
    // The parts go in table order: each newly gone one is named once.
    const int shown = PartsShown(ratio);
    // This relies on kPartRatios falling from first to last. Going from four parts to two runs p
    // over 0 and 1, meshes 4 and 7. If hit points rise the loop is empty, and partsLogged rises
    // too, so a part lost again is logged again.
    for (int p = kParts - partsLogged; p < kParts - shown; ++p)
        HwDebugPrint("[wp010a] part %d (mesh %d) gone at %d of %d hit points\n", p + 1, kPartMeshes[p], hp, maxHp);
    partsLogged = shown;
}

void wp010a::Update()
{
    // This reads the end mark left by the previous frame, before the base update. started keeps
    // the very first Update from acting on it.
    if (action == kHeldByEnemy && started != 0 && motionEnded != 0 && motionType == 2)
        PlayMotion(0, kReturnBlend);
    started = 1;
    cEnemyWeapon::Update();
    ShowParts();
    // The burst's wait runs on the shield's own clock, held or not.
    if (destroyTimer > 0.0f) {
        destroyTimer -= timeScale;
        if (destroyTimer <= 0.0f)
            Retire();
    }
}

void wp010a::PostUpdate()
{
    cEnemyWeapon::PostUpdate();
    // Running out of hit points only deactivates the shield; the burst and the retirement come
    // from Destroy.
    if (hp <= 0)
        Deactivate();
}

void wp010a::BuildPalettes(bool build)
{
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    // The default heap stands in when there is no scene heap. Meshes the model lacks are skipped,
    // so 18 is an upper limit.
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    for (int m = 0; m < kShieldPaletteMeshes; ++m)
        if (cModelMesh* mesh = GetMesh(m)) {
            if (build)
                mesh->BuildPalettes(heap);
            else
                mesh->ReleasePalettes();
        }
}

void wp010a::OnEventBegin(int kind)
{
    if (kind != 1 && GetCurrentEventNumber() == kShieldEvent)
        BuildPalettes(true);
}

void wp010a::OnEventEnd(int kind)
{
    // Any event end of another kind releases, whatever its number, while building needs event 170.
    if (kind != 1)
        BuildPalettes(false);
}

void wp010a::SetState(cGameObj* shield, int state, float blend)
{
    if (shield == nullptr)
        return;
    if (wp010a* s = AsWp010a(shield))
        s->PlayMotion(state, blend);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::SetState, shield, state, nullptr);
}

void wp010a::Drop(cGameObj* shield)
{
    if (shield == nullptr)
        return;
    if (wp010a* s = AsWp010a(shield))
        s->Destroy();
    else
        ShieldBurst(*shield);
    EnemyWeaponCalls::Note(eEnemyWeaponOp::Drop, shield, 0, nullptr);
}
