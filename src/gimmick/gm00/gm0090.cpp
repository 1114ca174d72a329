/*
 * Turns strikes on a chest into shaking, damage, an opening lid and a drop. CheckHits, run from
 * PreUpdate, judges the strike, and one that leaves no hit points switches the action to opening.
 * Update then runs the handler of the current action: ExecOpen swings the lid and deals with the
 * drop, then hands over to ExecOpened. The handlers share step to do their setup once, and those
 * that use timer set it first.
 */
#include "gimmick/gm00/gm0090.h"

#include "esp/EspCallEffect.h"
#include "hit/cDmgWk.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/input/HwPad.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/HitEffects.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjClass.h"

#include <numbers>

namespace {

using ChestActions = ObjActionTable<gm0090, gm0090::kActionCount, eActionGuard::kNoGuard>;

constexpr float kHalfPi = std::numbers::pi_v<float> / 2.0f;
constexpr int kShakeBone = 1, kLidBone = 2;
constexpr float kVolumeRadius = 1.5f;
constexpr std::uint32_t kVolumeFlag = 0x10;
// Attack types that never strike a chest.
constexpr int kRefusedTypes[] = {408, 406, 259, 258};
// The drop items that get the rare effects.
constexpr std::int32_t kRareFirst = 0x90300, kRareLast = 0x90303;
constexpr std::uint32_t kCommonBank = 1;
constexpr int kCommonRareEffect = 81;
constexpr float kEndFrames = 30.0f, kAwayEndFrames = 5.0f;
constexpr float kDropRaise = 1.5f;
constexpr float kLockOnScale = 1.2f;

bool IsOneHitType(int t)
{
    // The ranges leave a gap: 285 and 289 count, 286 to 288 do not.
    return (t >= 279 && t <= 285) || (t >= 289 && t <= 306);
}

bool NoDropParameter(std::uint32_t parameter)
{
    return parameter >= 20 && parameter <= 24;
}

} // namespace

cDmgWk* gm0090::HitVolume() const
{
    return static_cast<cDmgWk*>(ObjClassMember(*this, ObjMem::DmgWk, 0));
}

int gm0090::Init()
{
    UpdateRotationMatrix();
    if (GimmickInitModel() == 0)
        return 0;
    mesh = CreateCollisionFromPack(0, -1, 1);
    LoadEffectBank(objId, GetName());
    ChestFlags = NoDropParameter(spawnWordA) ? kChestNoDrop : 0u;
    shakeFrames = 0;
    dropRequests = 0;
    lastCue = -1;
    SetHp(kHitPoints, -1);
    SetupHitVolume();
    // fetch_or returns the flags as they were, so the chest joins the target list only if the bit
    // was still clear, and a repeated Init does not add it twice.
    if ((flags.fetch_or(kFlagTargetable) & kFlagTargetable) == 0)
        TargetManager::Add(this);
    lockOnExclusion = 0;
    lockOnBone = -1;
    aimFloatC = kLockOnScale;
    EnableCollision();
    SetAction(kModeNormal, variant == 1 ? kActionOpen : kActionShut, 0, 0);
    UpdateMatrices();
    if (const cModelNode* node = GetBone(kShakeBone))
        boneRest = node->translation;
    HwDebugPrint("[%s] set up %s\n", GetName(), action == kActionOpen ? "open" : "shut");
    return 1;
}

void gm0090::SetupHitVolume()
{
    cDmgWk* v = HitVolume();
    if (v == nullptr)
        return;
    v->SetSphere(1, &hitOwner, -1, D3DXVECTOR4(0.0f, 1.0f, 0.0f, 1.0f), kVolumeRadius);
    v->flags |= kVolumeFlag;
    for (int t : kRefusedTypes)
        v->AddRejectType(t);
}

void gm0090::Update()
{
    // Indexed by action, so the order must match eAction; entries 4 and 6 share ExecVanish.
    static constexpr ChestActions::Handler kTable[kActionCount] = {
        &gm0090::ActShut,     &gm0090::ExecOpen,      &gm0090::ExecOpened, &gm0090::ExecRespawn,
        &gm0090::ExecVanish,  &gm0090::ExecBreakAway, &gm0090::ExecVanish};
    UpdateIntroFlag();
    timeScale = timeScaleHandle.GetScale();
    UpdateShake();
    ChestActions::RunEntry(*this, kTable);
}

// A strike sets shakeFrames to 10: nine calls jitter the bone and the tenth restores boneRest. The
// offsets are added to boneRest, not to the current translation, so the bone cannot drift. The
// count runs down even without the bone.
void gm0090::UpdateShake()
{
    if (shakeFrames <= 0)
        return;
    cModelNode* node = GetBone(kShakeBone);
    --shakeFrames;
    if (node == nullptr)
        return;
    if (shakeFrames == 0) {
        node->translation = boneRest;
        return;
    }
    // x, y, z drawn in that order.
    const float x = gRandom.RangeFloat(-0.05f, 0.05f);
    const float y = gRandom.RangeFloat(-0.02f, 0.02f);
    const float z = gRandom.RangeFloat(-0.05f, 0.05f);
    node->translation = D3DXVECTOR4(boneRest.x + x, boneRest.y + y, boneRest.z + z, boneRest.w);
}

bool gm0090::DropIsRare() const
{
    const std::int32_t id = placementLink.GetDropId();
    return id >= kRareFirst && id <= kRareLast;
}

void gm0090::PlayCue(int cue)
{
    lastCue = cue;
    ObjSoundPlaySeOnObject(GetName(), cue, this, -1);
}

int gm0090::CheckHits()
{
    cDmgWk* v = HitVolume();
    if (v == nullptr || mode != kModeNormal || action != kActionShut || hp <= 0)
        return 0;
    // A hit written straight into the volume is taken as it stands.
    if (v->hit == 0 && v->IsHit() == 0)
        return 0;
    v->hit = 0;
    const int type = v->attackType;
    if (v->IsRejectType(type) != 0)
        return 0;
    int damage = v->power;
    // These types raise the damage to 1200 whatever the volume's power is, and rumble the pad even
    // if group 1 below then returns.
    if (IsOneHitType(type)) {
        damage = kHitPoints;
        SetPadVibration(0, 1.0f, 0.8f, 15, 0);
    }
    SpawnPropHitEffect(*this, type, v->contact, v->hitDirection);
    switch (GetPlayerActionGroup(static_cast<std::uint32_t>(type))) {
    // Group 1 gets its spark and cue but leaves before the shake and ApplyDamage, so it does not
    // wear the chest down, though it still counts as taken.
    case 1:
        PlayCue(kCueGroup1);
        HwDebugPrint("[%s] struck cue %d\n", GetName(), kCueGroup1);
        return 1;
    case 4:
    case 6:
        PlayCue(kCueGroup4);
        break;
    case 5:
        PlayCue(kCueGroup5);
        break;
    default:
        PlayCue(kCueDefault);
        break;
    }
    shakeFrames = kShakeFrames;
    cGameObj* player = gPlayer;
    // Both sides are squares: 36 means 6 units. A player exactly 6 away counts as near, and so
    // does a missing player.
    const bool far = player != nullptr && Hw::DistanceSq(player->Position(), Position()) > kBreakRangeSq;
    ApplyDamage(damage, far ? 1 : 0, 0);
    const bool rare = DropIsRare();
    if (rare)
        EspManager::CallEffectOnObject(kCommonBank, kCommonRareEffect, &timeScaleHandle, this, 0, this, 0);
    if (hp <= 0) {
        HideMeshesByName("_BREAK");
        StartEffect(kEffectBreak);
        if (rare)
            StartEffect(kEffectRare);
        PlayCue(kCueBreak);
        // Replaces the 10 set above, so the next UpdateShake puts the bone at rest instead of
        // jittering it while the lid opens.
        shakeFrames = 1;
        placementLink.NoteChestOpened();
        SetAction(kModeNormal, kActionOpening, 0, 0);
    }
    HwDebugPrint("[%s] struck cue %d hp %d\n", GetName(), lastCue, static_cast<int>(hp));
    return 1;
}

int gm0090::StartEffect(int n)
{
    // The effect number is also passed as the key, with this chest as key owner; the EndByKey
    // calls in the handlers rely on that to find the effect.
    if (effectBank == 0 || HasEffect(n) == 0)
        return 0;
    return EspManager::CallEffectOnObject(effectBank, n, &timeScaleHandle, this, n, this, 0);
}

// Still 0 while the lid swings, since the action is then kActionOpening.
int gm0090::IsOpened() const
{
    return mode == kModeNormal && action == kActionOpen ? 1 : 0;
}

cObj* gm0090::SpawnDrop()
{
    if (placementLink.HasDrop() == 0)
        return nullptr;
    D3DXVECTOR3 raise;
    const D3DXVECTOR3 up(0.0f, kDropRaise, 0.0f);
    // Applies the chest's rotation but no translation, so a tilted chest raises the drop along its
    // own up axis. Upright, it appears 1.5 above centre.
    D3DXVec3TransformNormal(&raise, &up, &RotationMatrix());
    const D3DXVECTOR4 at(centre.x + raise.x, centre.y + raise.y, centre.z + raise.z, 1.0f);
    return placementLink.SpawnDrop(at, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f), Root().world);
}

void gm0090::SetLid(float angle)
{
    if (!HasLid())
        return;
    if (cModelNode* node = GetBone(kLidBone))
        node->rotation.x = angle;
}

float gm0090::LidAngle()
{
    const cModelNode* node = GetBone(kLidBone);
    return node != nullptr ? node->rotation.x : 0.0f;
}

// kChestIdleEffect remembers the last request, so the effect is started or ended once per change
// of kShownInIntro, not every frame.
void gm0090::ExecIdle()
{
    if (step == 0) {
        step = 1;
        SetLid(0.0f);
    }
    const bool shown = (stageState & kShownInIntro) != 0;
    const bool running = (ChestFlags & kChestIdleEffect) != 0;
    if (shown && !running) {
        ChestFlags |= kChestIdleEffect;
        StartEffect(kEffectIdle);
    } else if (!shown && running) {
        ChestFlags &= ~kChestIdleEffect;
        EspManager::EndByKey(kEndFrames, kEffectIdle, this, 0);
    }
}

void gm0090::ExecOpen()
{
    if (step == 0) {
        step = 1;
        EspManager::EndByKey(kEndFrames, kEffectIdle, this, 0);
        ChestFlags &= ~kChestIdleEffect;
        SetLid(0.0f);
        timer = kOpenFrames;
    }
    // The timer reads 7 down to 1 over seven calls: the first leaves the lid at 0, the last at 6/7
    // of a quarter turn, about -77 degrees. ExecOpened then sets the full -90.
    SetLid((kOpenFrames - timer) * -kHalfPi / kOpenFrames);
    timer -= 1.0f;
    if (timer > 0.0f)
        return;
    std::int32_t dropped = -1;
    // With either flag set nothing is spawned, and a drop the placement still has is forgotten.
    // The id in dropped serves only the log line.
    if ((ChestFlags & (kChestNoDrop | kChestKeyOption)) == 0) {
        if (placementLink.HasDrop() != 0)
            dropped = placementLink.GetDropId();
        ++dropRequests;
        SpawnDrop();
    } else if (placementLink.HasDrop() != 0) {
        placementLink.ForgetDrop();
    }
    if (dropped >= 0)
        HwDebugPrint("[%s] opened drop 0x%x\n", GetName(), static_cast<unsigned>(dropped));
    else
        HwDebugPrint("[%s] opened\n", GetName());
    SetAction(kModeNormal, kActionOpen, 0, 0);
}

// A chest that starts open has not been through CheckHits or ExecOpen, so the lid and the meshes
// are set here too.
void gm0090::ExecOpened()
{
    if (step != 0)
        return;
    step = 1;
    SetLid(-kHalfPi);
    HideMeshesByName("_BREAK");
}

void gm0090::ExecRespawn()
{
    if (step == 0) {
        step = 1;
        StartEffect(kEffectRespawn);
        timer = 0.0f;
    }
    timer += 1.0f;
    // The counter restarts between the steps: step 2 comes on the 90th call and the shut action on
    // the 210th (90 + 120). It counts calls and ignores the time scale.
    if (step == 1 && timer >= kRespawnWait) {
        step = 2;
        timer = 0.0f;
        MeshOn();
        Activate();
        ExecIdle();
    } else if (step == 2 && timer >= kRespawnShow) {
        SetAction(kModeNormal, kActionShut, 0, 0);
    }
}

void gm0090::ExecVanish()
{
    if (step != 0)
        return;
    step = 1;
    Deactivate();
    MeshOff();
}

void gm0090::ExecBreakAway()
{
    if (step == 0) {
        step = 1;
        for (int key : {2, 3, 5})
            EspManager::EndByKey(kAwayEndFrames, key, this, 0);
        if (HasEffect(kEffectAway) != 0)
            StartEffect(kEffectAway);
        PlayCue(kCueBreak);
    }
    Deactivate();
    MeshOff();
    SetAction(kModeNormal, kActionGone, 0, 0);
}
