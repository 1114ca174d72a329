/*
 * Runs a gun that an enemy can hold or lay down and the player can take and fire. Update chooses
 * one path per frame from action and the placement fields: the player's held switch, the scripted
 * placement, or the enemy base update; the first two return early. LoadShot creates a shot, and
 * PreUpdate then polls it and turns its fired and done marks into wear and the playerUse flags.
 * playerUse[0] and busy stay set until a PreUpdate finds no live shot, so the weapon comes free
 * only if PreUpdate keeps running.
 */
#include "weapon/wp0109.h"

#include "camera/CameraManager.h"
#include "effectobj/et0041.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "hw/app/GameFlags.h"
#include "hw/input/HwPad.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "model/node/cModelNode.h"
#include "obj/cObjSeqEvents.h"
#include "weapon/cHeldMotionSwitch.h"
#include "weapon/cPlayerWeapon.h"

#include <cstdio>

namespace {

// Types 1-45.
constexpr cTakeableMotion kWp0109Motions[wp0109::kTypes] = {
    {"002", nullptr}, {"070", nullptr}, {"003", nullptr}, {"004", nullptr}, {"100", nullptr},
    {"101", nullptr}, {"102", nullptr}, {"103", nullptr}, {"104", nullptr}, {"119", nullptr},
    {"106", nullptr}, {"107", nullptr}, {"117", nullptr}, {"600", nullptr}, {"601", nullptr},
    {"603", nullptr}, {"605", nullptr}, {"608", nullptr}, {"010", nullptr}, {"07a", nullptr},
    {"07a", "wp012f.dat\\wp0109_07a_1.seq"}, {"087", nullptr}, {"07c", nullptr}, {"07d", nullptr},
    {"07e", nullptr}, {"820", nullptr}, {"02c", nullptr}, {"321", nullptr}, {"324", nullptr},
    {"054", nullptr}, {"055", nullptr}, {"056", nullptr}, {"083", nullptr},
    {"083", "wp012f.dat\\wp0109_083_1.seq"}, {"084", nullptr}, {"084", "wp012f.dat\\wp0109_084_1.seq"},
    {"085", nullptr}, {"085", "wp012f.dat\\wp0109_085_1.seq"}, {"086", nullptr},
    {"086", "wp012f.dat\\wp0109_086_1.seq"}, {"033", nullptr}, {"034", nullptr}, {"02a", nullptr},
    {"136", nullptr}, {"100", nullptr},
};

constexpr int kWp0150Event = 173;
constexpr int kGunLayingMotion = 3;

bool GunPaused()
{
    return GameFlags::Test(ObjFlags::kPauseWord, ObjFlags::kPauseEnemy);
}

constexpr int kGunPlacementRumbleBit = 20;

// The take (state 0) blends the weapon from where it is toward its grip
// on the player, plays its cue and the bank's effect.
class cGunTake final : public cHeldMotionExtras {
public:
    std::uint32_t PlayFlags(int) const override { return 0; }
    // This only begins the blend. Update advances it with UpdateTransformBlend while
    // playerMotionState is 1, so the two have to stay in step for the weapon to reach its grip.
    void Started(cEnemyWeapon& w, int state) override
    {
        if (state != 0)
            return;
        D3DXMATRIX base = w.Root().world;
        w.BeginTransformBlend(base, w.gripA[0], w.gripA[1], wp0109::kTakeBlendStart, wp0109::kTakeBlendStep);
        w.PlaySe(wp0109::kTakeCue);
        EspManager::CallEffectOnObject(wp0109::kRow.bank, wp0109::kTakeEffect, &w.timeScaleHandle, &w, -1, &w, 0);
    }
};

} // namespace

// The three ids share this row, so code that must tell them apart tests objId itself, as Init,
// LoadShot and the event handlers do. PlayMotion and PlayNumberedMotion put their motion number
// into the row's pattern.
const cTakeableRow wp0109::kRow = {{kId, kId150, kId151},
                                   {8, 13, 8},
                                   "wp0109",
                                   0x30109,
                                   nullptr,
                                   nullptr,
                                   kHolderId,
                                   kDurability,
                                   12,
                                   "wp012f.dat\\wp0109_%s.mot",
                                   "006",
                                   "000",
                                   false,
                                   0.0f,
                                   kWp0109Motions,
                                   kTypes,
                                   nullptr,
                                   0,
                                   false,
                                   &HeldMotionSwitch::kWp0109};

wp0109* AsWp0109(cObj* object)
{
    return dynamic_cast<wp0109*>(object);
}

int wp0109::Init()
{
    if (cTakeableWeapon::Init() == 0)
        return 0;
    // wp0151 shows wp0109's layout.
    const auto& hooks = EnemyWeaponHooks();
    // Both calls work on the same layoutId, so the old data is released before the new is
    // requested. Both hooks are checked first, so nothing is released without a replacement being
    // asked for.
    if (objId == kId151 && hooks.releaseIdData != nullptr && hooks.requestIdData != nullptr) {
        hooks.releaseIdData(&layoutId);
        hooks.requestIdData(&layoutId, kId);
    }
    placed = placementProgram = placementStep = 0;
    SetAllBoneFlags(1);
    SetMeshFlag8(0);
    return 1;
}

const char* wp0109::MotionByType(int type, const char** seq)
{
    // The type is stored before the lookup, whatever the lookup returns, because Update reads
    // motionType to choose the motion that follows.
    motionType = type;
    return cTakeableWeapon::MotionByType(type, seq);
}

void wp0109::PlayMotion(int type)
{
    const char* seq = nullptr;
    const char* number = MotionByType(type, &seq);
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, kRow.motionPattern, number);
    cPlayerWeapon::PlayPackMotionOn(*this, mot, seq, 0.0f, timeScale);
    // Without this, Update could take the end of the previous motion for the end of this one and
    // move on at once.
    motionEnded = 0;
}

int wp0109::PlayNumberedMotion(int number)
{
    // Three hex digits and the terminator fill digits exactly, hence the upper limit. The number
    // 122 is 0x7a and becomes "07a".
    if (number < 0 || number > 0xfff)
        return 0;
    char digits[4];
    std::snprintf(digits, sizeof digits, "%03x", static_cast<unsigned>(number));
    char mot[cPlayerWeapon::kPathSize];
    std::snprintf(mot, sizeof mot, kRow.motionPattern, digits);
    motionEnded = 0;
    return cPlayerWeapon::PlayPackMotionOn(*this, mot, nullptr, 0.0f, timeScale);
}

// placed outlives placementProgram: the program drops to 0 when the script is through, while
// placed stays 1 until the player holds the weapon. In between, placed makes IsFree report 1.
void wp0109::StartPlacement()
{
    placed = 1;
    placementProgram = 1;
    placementStep = 0;
}

cObj* wp0109::Shot()
{
    return cPlayerWeapon::LiveRef(shot);
}

int wp0109::LoadShot()
{
    // One live shot at a time, and wp0151 gets 0 here. A failed Create also returns 0, before any
    // flag has changed.
    if ((objId != kId && objId != kId150) || Shot() != nullptr)
        return 0;
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.variant = objId == kId ? 1 : 2;
    cObj* s = ObjManager::Create(kShotId, &spawn, -1);
    if (s == nullptr)
        return 0;
    shot.Set(s);
    playerUse[0] = 1;
    playerUse[1] = 0;
    busy = 1;
    return 1;
}

void wp0109::PreUpdate()
{
    if (GunPaused())
        return;
    // playerUse[1] lasts from the call that sees the shot done to the next unpaused call, so a
    // reader has to look at it every frame.
    playerUse[1] = 0;
    cObj* s = Shot();
    if (s == nullptr) {
        playerUse[0] = 0;
        playerUse[2] = 0;
        busy = 0;
        return;
    }
    const et0041* e = AsEt0041(s);
    if (e == nullptr)
        return;
    // playerUse[2] marks the shot as counted, so a fired mark that stays set costs one wear and
    // not one per frame. This comes before the done test, so a shot that fires and finishes
    // between two calls is still counted.
    if (e->fired != 0 && playerUse[2] == 0) {
        playerUse[2] = 1;
        AddWear();
    }
    if (e->done != 0) {
        cPlayerWeapon::DropChild(shot);
        playerUse[1] = 1;
    }
}

cHeldMotionExtras* wp0109::HeldExtras()
{
    // One object serves every weapon of the class, which works because cGunTake has no fields and
    // changes only the weapon passed to it. A field added there would be shared by all of them.
    static cGunTake take;
    return &take;
}

void wp0109::StepPlacement()
{
    switch (placementStep) {
    case 0:
        cPlayerWeapon::PlayPackMotionOn(*this, "wp012f.dat\\wp0109_005.mot", "wp012f.dat\\wp0109_005_0.seq", 0.0f,
                                        1.0f);
        placementStep = 1;
        break;
    case 1:
        if (motion.seq.TestFlagA(kGunPlacementRumbleBit) != 0)
            SetPadVibration(0, 0.5f, 0.5f, 10, 0);
        if (motionEnded != 0)
            placementStep = 2;
        break;
    case 2:
        cPlayerWeapon::PlayPackMotionOn(*this, "wp012f.dat\\wp0109_001.mot", nullptr, 0.0f, 1.0f);
        placementStep = 3;
        break;
    case 3:
        if (motionEnded != 0) {
            placementProgram = 0;
            SetAction(0, kDropped, 2, kGunLayingMotion);
            placementStep = 4;
        }
        break;
    default:
        if (gPlayer != nullptr && EnemyWeaponHooks().offerPickup != nullptr)
            EnemyWeaponHooks().offerPickup(gPlayer, this);
        break;
    }
    // Refreshed after the switch, so a step that has just started a motion overwrites the previous
    // motion's end mark before the next step reads it. No valid motion counts as not ended. The
    // sequence events follow the update because they are fired for the step it just made.
    motionEnded = motion.GetMotion().IsValid() && motion.Update() != 0 ? 1 : 0;
    cObjSeqEvents events(*this);
    motion.seq.FireEvents(&events, motion.GetLastStep());
}

void wp0109::Update()
{
    SetMeshFlag8(1);
    motion.SetSpeed(timeScale);
    // Taking the weapon cancels a placement at whatever step it has reached.
    if (action == kHeldByPlayer) {
        placed = placementProgram = 0;
        HeldMotionSwitch::Step(*this, kRow.held[0], HeldExtras());
        if (playerMotionState == 1)
            UpdateTransformBlend();
        Publish();
        return;
    }
    if (placed != 0)
        SetMeshFlag8(0);
    if (placementProgram != 0) {
        StepPlacement();
        Publish();
        return;
    }
    // Type 2 goes on to 1, and 15 to 18 all go on to 14. PlayMotion stores the new type, and
    // neither 1 nor 14 has a follower here, so the chain ends after one link.
    if (action == kHeldByEnemy && motionEnded != 0) {
        if (motionType == 2)
            PlayMotion(1);
        else if (motionType >= 15 && motionType <= 18)
            PlayMotion(14);
    }
    // placed keeps the lying motion from replacing the pose in which the placement ended.
    if (action == kDropped && placed == 0)
        PlayLyingMotion();
    cEnemyWeapon::Update();
}

void wp0109::Release()
{
    cPlayerWeapon::DropChild(shot);
    cTakeableWeapon::Release();
}

void wp0109::OnEventBegin(int kind)
{
    if (objId != kId150 || kind == 1 || GetCurrentEventNumber() != kWp0150Event)
        return;
    Hw::cHeap* heap = Hw::GetGameHeap(Hw::kHeapScene);
    BuildPalettes(heap != nullptr ? heap : Hw::GetDefaultHeap());
}

void wp0109::OnEventEnd(int kind)
{
    // The event number is not tested here, so the release runs at the end of every event whose
    // kind is not 1, even if OnEventBegin built nothing.
    if (objId == kId150 && kind != 1)
        ReleasePalettes();
}

void wp0109::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    if (action == kDropped) {
        UpdateOcclusionFade();
        return;
    }
    float alpha = 1.0f;
    cGameObj* holder = GetAttachParent();
    const cModelNode* bone = GetBone(0);
    if (holder != nullptr && holder->objId == kNearHolderId && bone != nullptr) {
        const D3DXMATRIX& m = bone->world;
        const D3DXVECTOR4& eye = CameraManager::GetEye(0);
        bool near = false;
        // Three points are tested, the bone's origin and one to each side along its third axis, so
        // a long weapon counts as near when just one end is. The limit is a squared distance: 9
        // means 3 units.
        for (float along : {0.0f, kFadeRange, -kFadeRange}) {
            const float dx = m._41 + m._31 * along - eye.x, dy = m._42 + m._32 * along - eye.y,
                        dz = m._43 + m._33 * along - eye.z;
            near = near || dx * dx + dy * dy + dz * dz < kFadeNear2;
        }
        // The change starts from the last frame's alpha, so going from 1.0 down to the floor of
        // 0.3 takes about seven calls.
        alpha = fadeAlpha + (near ? -kFadeStep : kFadeStep);
        alpha = alpha < kFadeFloor ? kFadeFloor : alpha > 1.0f ? 1.0f : alpha;
        // Applied after the floor, so a holder that has faded below 0.3 takes the weapon down with
        // it.
        if (alpha > holder->fadeAlpha)
            alpha = holder->fadeAlpha;
    }
    const auto& hooks = EnemyWeaponHooks();
    // Either flag overrides the fade, and the stored value too, so a later fade starts again from
    // 1.
    if (hooks.stateFlag != nullptr && (hooks.stateFlag(0) != 0 || hooks.stateFlag(1) != 0))
        alpha = 1.0f;
    fadeAlpha = alpha;
    cModel::SetFadeAlpha(fadeAlpha);
}

void wp0109::ResetTransform()
{
    ResetPose();
    Position() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
}
