/*
 * Builds a weapon case that waits to be hit and then opens a single time. PreUpdate polls the
 * damage volume and calls Break, which switches the action and spawns the weapon; Update then
 * steps the motion of the current action. Both actions use step 0 to start their motion and
 * effect, and later frames only advance the motion. The opened word and hp are the shared state
 * that keeps a second hit from doing anything.
 */
#include "gimmick/gm01/gm018b.h"

#include "esp/EspCallEffect.h"
#include "gimmick/gm01/gm0189.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/catalogue/ObjClass.h"

#include <cstdio>

namespace {

using CaseActions = ObjActionTable<gm018b, gm018b::kActionCount>;

constexpr float kCaseCapsuleTop = 2.5f, kCaseCapsuleRadius = 0.3f;
constexpr std::uint32_t kCaseVolumeFlag = 0x4;
constexpr float kCaseBodyY = 0.5f, kCaseBodyRadius = 0.5f, kCaseBodyHeight = 1.0f;
constexpr std::uint32_t kCaseBodyFlag = 0x2;
constexpr std::uint32_t kWeaponLying = 0x80000000u;

} // namespace

cDmgWk* gm018b::HitVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

cObjHit* gm018b::BodyVolume() const
{
    return static_cast<cObjHit*>(ObjClassMember(*this, ObjMem::ObjHit, 0));
}

int gm018b::Init()
{
    if (GimmickInitModel() == 0)
        return 0;
    LoadEffectBank(kId, "gm018b");
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    LoadSoundBank();
    if (cDmgWk* v = HitVolume()) {
        v->SetCapsuleTwoBones(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), kCaseCapsuleRadius, 0,
                              D3DXVECTOR4(0.0f, kCaseCapsuleTop, 0.0f, 1.0f));
        v->flags |= kCaseVolumeFlag;
    }
    SetHp(1, 1);
    SetHitMesh(CreateCollisionFromPack(0, -1, 1));
    SetMeshFlag10(1);
    if (cObjHit* body = BodyVolume())
        body->SetUprightCapsule(D3DXVECTOR4(0.0f, kCaseBodyY, 0.0f, 1.0f), kCaseBodyRadius, kCaseBodyHeight, -1,
                                &hitOwner, 0, 0);
    flags.fetch_and(~kCaseBodyFlag);
    opened = 0;
    SetAction(kModeNormal, kActionIdle, 0, 0);
    return 1;
}

// Either the stored hit word or a fresh IsHit query counts. Break sets hp to 0, so the volume is
// no longer read once the case is open.
void gm018b::PreUpdate()
{
    cDmgWk* v = HitVolume();
    if (hp > 0 && v != nullptr && (v->hit != 0 || v->IsHit() != 0))
        Break();
}

void gm018b::Update()
{
    static constexpr CaseActions::Handler kTable[kActionCount] = {&gm018b::ActIdle, &gm018b::ActOpen};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    CaseActions::RunEntry(*this, kTable);
    UpdateMatrices();
}

void gm018b::PlayCase(const char* number, float start)
{
    char path[48];
    std::snprintf(path, sizeof path, "gm018b.dat\\gm018b_%s.mot", number);
    PlayMotionFile(path, 0.0f, start, 1.0f);
}

void gm018b::ActIdle()
{
    // Variants 1 and 2 start at a frame picked by serial, so neighbouring cases don't move in
    // step: serial 6 gives 6 & 3 = 2, which is frame 20. Any other variant plays motion 000 from
    // frame 0.
    if (step == 0) {
        const float start = kIdleStart[serial & 3u];
        if (variant == 1)
            PlayCase("001", start);
        else if (variant == 2)
            PlayCase("002", start);
        else
            PlayCase("000", 0.0f);
        EspManager::CallEffectOnObject(kId, 0, &timeScaleHandle, this, 0, this, 0);
        step = 1;
        return;
    }
    motion.Update();
}

void gm018b::ActOpen()
{
    if (step == 0) {
        PlayCase("000", 0.0f);
        // Runs before the opening effect starts, so that the kill can't reach the new effect.
        KillKeyedEffects();
        EspManager::CallEffectOnObject(kId, 1, &timeScaleHandle, this, 0, this, 0);
        step = 1;
        return;
    }
    motion.Update();
}

void gm018b::Break()
{
    if (opened != 0)
        return;
    // Set before the spawn, so a failed spawn is not tried again on a later call.
    opened = 1;
    hp = 0;
    SetAction(kModeNormal, kActionOpen, 0, 0);
    HideMesh(1);
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = Position();
    // Only the yaw is passed on; the other angles keep what Init gave them.
    spawn.angles[1] = Angles().y;
    spawn.spawnFlags = kWeaponLying;
    cObj* o = ObjManager::CreateWithFiles(gm0189::kId, &spawn, -1);
    gm0189* w = AsGm0189(o);
    if (w == nullptr) {
        HwDebugPrint("[gm018b] open: no weapon made\n");
        return;
    }
    w->StartAppearGm0189();
    HwDebugPrint("[gm018b] open\n");
}
