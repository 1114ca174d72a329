/*
 * Drives a scenery prop through one of four actions and swaps its named mesh sets on top of that.
 * Init ends its setup in SetInitialState, which turns the variant into a starting action and
 * motion number. Each Update first puts the player into object space, because the near set and the
 * wait test both read playerLocal, then runs the action, then rebuilds the matrices. The attack
 * box follows in PostUpdate, so it uses the root matrix of the same frame.
 */
#include "gimmick/base/gm0340.h"

#include "esp/EspCallEffect.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwGeometry.h"
#include "model/MotFile.h"
#include "model/node/cModelNode.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCameraPort.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "scene/SceneManager.h"
#include "state/ScenarioPointTest.h"

#include <atomic>
#include <cmath>

namespace {

using SceneryActions = ObjActionTable<gm0340, gm0340::kActionCount, eActionGuard::kNoGuard>;

constexpr std::uint32_t kChildA = 0x50398, kChildB = 0x50399;
constexpr std::uint32_t kRoomEffectOwner = 0xf300;
constexpr int kCueTrigger = 648, kCueBreakA = 649, kCueBreakB = 650;
// 800 units, squared.
constexpr float kNearSetRangeSq = 640000.0f;
// 0.2 and 0.3 degrees a frame, so a whole fall of 360 frames turns 72 and 108 degrees.
constexpr float kFallTurnX = 0.0034906585f, kFallTurnZ = 0.0052359877f;
constexpr std::uint32_t kKeyPersistent = 0x80000000u;

bool IsTriggeredVariant(int v)
{
    return v >= 20;
}

// One switch shared by all instances, not a state of a single object.
std::atomic<int> gTriggerSwitch{0};

} // namespace

void gm0340::SetTriggerSwitch(int on)
{
    gTriggerSwitch.store(on != 0 ? 1 : 0);
}

int gm0340::TriggerSwitch()
{
    return gTriggerSwitch.load();
}

bool gm0340::MayTrigger()
{
    // Outside the held room the flag is not read at all.
    return SceneManager::GetRoomId() != kHeldRoom || ProgressFlagsAllow(kHeldFlag, -1) != 0;
}

// Motion numbers 0 to 3 take the default of 300.
float gm0340::TriggerDistance(int n)
{
    switch (n) {
    case 4: return 400.0f;
    case 5: return 500.0f;
    case 6: return 600.0f;
    case 7: return 700.0f;
    case 8: return 730.0f;
    case 9: return 760.0f;
    default: return 300.0f;
    }
}

int gm0340::Init()
{
    triggerEnabled = 1;
    if (GimmickInitModel() == 0)
        return 0;
    motion.ResetLayers();
    // Must come before SetInitialState: variant 1 sets hasVariant but is below 20, so this id
    // shows its set without ever waiting for the player.
    if (objId == kIdGm0392)
        variant = 1;
    SetHp(10, 10);
    if (spawnWordA == 0)
        mesh = CreateCollisionFromPack(0, -1, 1);
    SetInitialState();
    const bool ownBank = objId == kIdGm0348 || objId == kIdGm0362 || (objId >= 0x50365 && objId <= 0x5036f);
    if (ownBank)
        LoadEffectBank(objId, GetName());
    if (effectBank != 0 && HasEffect(0) != 0)
        EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, static_cast<int>(kKeyPersistent), this,
                                       0);
    // The flag and the meshes must start in agreement, since UpdateNearSet acts only on a change.
    nearSetShown = 0;
    HideMeshesByName("_VOFF03");
    return 1;
}

void gm0340::SetInitialState()
{
    HideMeshesByName("_VOFF");
    ClearMeshAttrBit(1);
    shown = 0;
    hasVariant = variant != 0 ? 1 : 0;
    ResetPose();
    int start = kActionStill;
    // gm0380 stays still whatever its variant; the other ids wait from 20 up.
    if (objId == kIdGm0380) {
        if (variant == 50)
            ShowMeshesByName("_VOFF02");
    } else if (IsTriggeredVariant(variant)) {
        start = kActionWait;
    }
    if (IsTriggeredVariant(variant)) {
        SetMeshAttrBit(1);
        // The ones digit picks the motion and through it the trigger distance: variant 37 gives
        // motion 7 and 700 units.
        motionNumber = (variant - 20) % 10;
    }
    const bool far = objId == kIdGm0347 || objId == kIdGm0348;
    referenceOffset = D3DXVECTOR4(0.0f, 0.0f, far ? -200.0f : -50.0f, 0.0f);
    // Squared distances: 450 units for the two far ids, 200 for the rest.
    farDistanceSq = far ? 202500.0f : 40000.0f;
    SetIntact();
    SetMeshAttrBit(50);
    ClearMeshAttrBit(51);
    SetAction(kModeNormal, start, 0, 0);
}

// Only the pose and the action go back; shown, breakState and nearSetShown are not touched here.
void gm0340::ResetToPlacement()
{
    ResetPose();
    if (IsStaticShowVariant()) {
        ShowMeshesByName("_VOFF02");
        SetAction(kModeNormal, kActionStill, 0, 0);
        return;
    }
    SetAction(kModeNormal, IsTriggeredVariant(variant) && objId != kIdGm0380 ? kActionWait : kActionStill, 0, 0);
}

void gm0340::CreateChildren()
{
    if (objId != kIdGm0388)
        return;
    const std::uint32_t ids[2] = {kChildA, kChildB};
    for (int i = 0; i < 2; ++i) {
        ObjSpawnInfo s;
        s.Init();
        s.position = Position();
        cObj* c = ObjManager::Create(ids[i], &s, ObjManager::kCategoryAsTable);
        // A child that could not be created leaves its slot unset, and the loop goes on with the
        // next.
        if (c == nullptr)
            continue;
        children[i].Set(c);
        // The transform is copied once, here; ExecFall moves only this object, not its children.
        c->Position() = Position();
        c->Angles() = Angles();
        c->Scale() = Scale();
    }
}

void gm0340::ReleaseChildren()
{
    for (cObjRef& c : children)
        ReleaseChild(c);
}

void gm0340::Release()
{
    ReleaseChildren();
    cGimmickObj::Release();
}

// Codes outside 0 to 3 do nothing.
void gm0340::SetSwitch(int code)
{
    if (code == 0) {
        ResetToPlacement();
    } else if (code >= 1 && code <= 3) {
        fallMode = code - 1;
        SetAction(kModeNormal, kActionFall, 0, 0);
    }
}

// Without a player the last playerLocal stays. The root matrix is the one from before this frame's
// UpdateMatrices, so the result does not yet include this frame's movement.
void gm0340::UpdatePlayerLocal()
{
    cGameObj* player = gPlayer;
    if (player == nullptr)
        return;
    const D3DXVECTOR3 c(player->centre.x, player->centre.y, player->centre.z);
    D3DXMATRIX inverse;
    D3DXMatrixInverse(&inverse, nullptr, &Root().world);
    D3DXVECTOR3 local;
    D3DXVec3TransformCoord(&local, &c, &inverse);
    playerLocal = D3DXVECTOR4(local.x, local.y, local.z, 1.0f);
}

// Measures to a point offset from the centre, not to the centre itself. The offset is turned with
// the object but not scaled or moved by the matrix.
void gm0340::UpdateCameraDistance()
{
    D3DXVECTOR3 turned;
    const D3DXVECTOR3 offset(referenceOffset.x, referenceOffset.y, referenceOffset.z);
    D3DXVec3TransformNormal(&turned, &offset, &RotationMatrix());
    const D3DXVECTOR4 reference(centre.x + turned.x, centre.y + turned.y, centre.z + turned.z, 1.0f);
    cameraDistanceSq = Hw::DistanceSq(ObjCameraEye(0), reference);
}

void gm0340::DrawByDistance()
{
    const int near = gPlayer != nullptr && cameraDistanceSq < farDistanceSq ? 1 : 0;
    SetMeshFlag(0x20, near);
    SetMeshFlag1000(near);
    // Doubling the squared distance widens the range by about 1.41, not 2: 200 units become about
    // 283.
    batchValue = cameraDistanceSq < 2.0f * farDistanceSq ? 1 : 0;
}

void gm0340::Update()
{
    static constexpr SceneryActions::Handler kTable[kActionCount] = {&gm0340::ExecStill, &gm0340::ExecWait,
                                                                     &gm0340::ExecPlay, &gm0340::ExecFall};
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    UpdatePlayerLocal();
    ShowTriggeredSet();
    UpdateNearSet();
    UpdateCameraDistance();
    SceneryActions::RunEntry(*this, kTable);
    DrawByDistance();
    UpdateMatrices();
}

// Runs its body once, as soon as MayTrigger allows; the player's distance plays no part. A
// spawnKey other than 0 to 2 shows nothing but still sets shown, which UpdateAttackBox also tests.
void gm0340::ShowTriggeredSet()
{
    if (shown != 0 || hasVariant == 0 || !MayTrigger())
        return;
    if (variant == 50) {
        ShowMeshesByName("_VOFF02");
    } else {
        switch (spawnKey) {
        case 0: ShowMeshesByName("_VOFF"); break;
        case 1: ShowMeshesByName("_VOFF01"); break;
        case 2:
            ShowMeshesByName("_VOFF00");
            SetMeshAttrBit(1);
            break;
        default: break;
        }
    }
    shown = 1;
    HwDebugPrint("[%s] shown\n", GetName());
}

void gm0340::UpdateNearSet()
{
    cGameObj* player = gPlayer;
    // The player's centre must be at least half a unit below the origin in object space, no
    // further back than z -210, and within 800 units.
    const bool near = player != nullptr && playerLocal.z >= -210.0f && playerLocal.y <= -0.5f &&
                      Hw::DistanceSq(player->centre, centre) < kNearSetRangeSq;
    if (near && nearSetShown == 0) {
        ShowMeshesByName("_VOFF03");
        nearSetShown = 1;
    } else if (!near && nearSetShown != 0) {
        HideMeshesByName("_VOFF03");
        nearSetShown = 0;
    }
    if (objId == kIdGm0348 && breakState != 0)
        HideMesh(4);
}

void gm0340::ExecWait()
{
    if (step == 0) {
        cModelNode* bone = GetBone(0);
        // Without bone 0 the step stays 0, so the object never gets to the trigger test.
        if (bone == nullptr)
            return;
        bone->translation = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
        step = 1;
    }
    if (!MayTrigger() || triggerEnabled == 0 || gPlayer == nullptr)
        return;
    if ((objId == kIdGm0384 || objId == kIdGm038a) && TriggerSwitch() == 0)
        return;
    // A signed test on z alone: motion 5 starts at z 499, and also at any negative z, however far
    // to the side the player is.
    if (TriggerDistance(motionNumber) > playerLocal.z)
        SetAction(kModeNormal, kActionPlay, 0, 0);
}

void gm0340::ExecPlay()
{
    if (step == 0) {
        const int member = ownPack.IndexByExt("mot", motionNumber);
        const MotFile mot = member < 0 ? MotFile() : MotFile::Make(ownPack.GetData(member), ownPack.GetSize(member));
        if (!mot) {
            // With no such motion in the pack it goes straight to the resting step, without
            // effect, sound or vibration.
            step = 2;
            return;
        }
        PlayTriggerEffect();
        motion.Play(mot, 0.0f, 0.0f, 1.0f, 0, 0);
        SetPadVibration(0, 0.6f, 0.6f, 30, 0);
        playedMotion = motionNumber;
        HwDebugPrint("[%s] trigger motion %d\n", GetName(), motionNumber);
        step = 1;
    }
    // Reached in the same call as step 0, so the motion already advances on its first frame. Step
    // 2 does nothing, and the action stays kActionPlay, so the trigger cannot repeat until
    // something sets another action.
    if (step == 1) {
        motion.SetSpeed(timeScale);
        if (motion.Update() != 0)
            step = 2;
    }
}

void gm0340::PlayTriggerEffect()
{
    // Variants 20 to 29 give 0 and 30 to 39 give 1; gm0380 to gm0386 use the next effect up, so
    // variant 35 there plays effect 2.
    if (variant < 20 || variant > 39)
        return;
    const int a = (variant - 20) / 10;
    ObjSoundPlaySeOnObject("room", kCueTrigger, this, -1);
    const int effect = objId >= kIdGm0380 && objId <= kIdGm0386 ? a + 1 : a;
    EspManager::CallEffectOnObject(kRoomEffectOwner, effect, &timeScaleHandle, this, 0, this, 0);
}

// Moves by fixed amounts per call, not scaled by timeScale. Mode 2 starts faster and mode 1 turns
// the other way. From 0.1 the speed grows by 0.05 a frame, so 360 frames drop it about 3267 units.
void gm0340::ExecFall()
{
    if (step == 0) {
        fallSpeed = fallMode == 2 ? 1.4f : 0.1f;
        fallFrames = 0.0f;
        step = 1;
    }
    D3DXVECTOR4& at = Position();
    at.y -= fallSpeed;
    at.x += 0.1f;
    at.z += 0.1f;
    fallSpeed += 0.05f;
    const float sign = fallMode == 1 ? -1.0f : 1.0f;
    D3DXVECTOR4& angles = Angles();
    angles.x = WrapAngle(angles.x + sign * kFallTurnX);
    angles.z = WrapAngle(angles.z + sign * kFallTurnZ);
    angles.y = WrapAngle(angles.y);
    fallFrames += 1.0f;
    if (fallFrames >= kFallFrames) {
        Deactivate();
        SetAction(kModeNormal, kActionStill, 0, 0);
        HwDebugPrint("[%s] fallen\n", GetName());
    }
}

void gm0340::Break()
{
    if (effectBank != 0)
        EspManager::CallEffectOnObject(effectBank, 1, &timeScaleHandle, this, 0, this, 0);
    if (objId == kIdGm0348) {
        ObjSoundPlaySeOnObject("room", kCueBreakA, this, -1);
        ObjSoundPlaySeOnObject("room", kCueBreakB, this, -1);
    }
    SetBroken();
}

// Counterpart of SetBroken: attribute bits 10 and 11 must swap together with the meshes, so
// exactly one of the two is set.
void gm0340::SetIntact()
{
    ShowMeshesByName("_break00");
    ShowMeshesByName("_BREAK00");
    HideMeshesByName("break01");
    HideMeshesByName("BREAK01");
    SetMeshAttrBit(10);
    ClearMeshAttrBit(11);
    breakState = 0;
}

void gm0340::SetBroken()
{
    HideMeshesByName("break00");
    HideMeshesByName("BREAK00");
    ShowMeshesByName("_break01");
    ShowMeshesByName("_BREAK01");
    ClearMeshAttrBit(10);
    SetMeshAttrBit(11);
    breakState = 1;
}

// Bit 1 is also written by SetInitialState and ShowTriggeredSet, so the latest call decides it.
void gm0340::SetMeshSetN(int on)
{
    if (on != 0) {
        HideMeshesByName("_N00");
        ShowMeshesByName("_N01");
        ClearMeshAttrBit(1);
        SetMeshAttrBit(0);
    } else {
        ShowMeshesByName("_N00");
        HideMeshesByName("_N01");
        ClearMeshAttrBit(0);
        SetMeshAttrBit(1);
    }
}

void gm0340::UpdateAttackBox()
{
    if (spawnKey != 2 || shown == 0)
        return;
    D3DXVECTOR4 offset(0.0f, -5.0f, 2.0f, 1.0f);
    D3DXMATRIX tilt;
    D3DXMatrixIdentity(&tilt);
    if (objId == kIdGm034d) {
        // 5.5 degrees about z here, 5 degrees about x for the other id.
        D3DXMatrixRotationZ(&tilt, 0.0959931f);
    } else if (objId == kIdGm0344) {
        D3DXMatrixRotationX(&tilt, 0.0872665f);
        offset = D3DXVECTOR4(0.0f, -6.0f, 1.0f, 1.0f);
    }
    D3DXMATRIX place;
    D3DXMatrixTranslation(&place, offset.x, offset.y, offset.z);
    // Row-vector order: the box tilts about its own centre, then moves to its offset, then follows
    // the root. Swapping the factors would swing the offset as well.
    D3DXMATRIX local = tilt * place;
    D3DXMATRIX world = local * Root().world;
    atHit.SetBox(0, &hitOwner, world, D3DXVECTOR4(51.1f, 3.2f, 5.5f, 0.0f));
    atHit.SetTypePower(kAttackType, 0, 0.0f);
}
