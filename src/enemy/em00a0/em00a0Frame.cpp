// The walker em00a0's frame: its catalogue members, the load, its children
// (weapon, arms, carrier, et0011), the phases, the forwarding operations,
// the fade, the stun mark, the timed state and the release.

#include "enemy/em00a0.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0012.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/gm00/gm004f.h"
#include "hit/ColMeshManager.h"
#include "hit/cAtHit.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/cAddMotion.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ChildFanOut.h"
#include "obj/EyeFade.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "scene/SceneManager.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include "obj/FamilyBody.h"
#include <algorithm>
#include <cmath>

namespace em00a0Frame {

constexpr char kModel[] = "em00a0.dat\\em00a0.wmb";
constexpr char kTextures[] = "em00a0.dat\\em00a0.wtb";
constexpr char kBank[] = "em00a0.dat\\em00a0.eff";
constexpr char kBankName[] = "em00a0";
constexpr std::uint32_t kWeapon = 0x30201, kArm = 0x200a1, kCarrier = 0x5004f, kEt0011 = 0x60011,
                        kEt0012 = 0x60012;
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kAppWord = 2;
constexpr std::uint32_t kEventRuns = 0x40000000u;
constexpr int kBoneWeapon = 1, kBoneArms = 24, kBoneAim = 33;
constexpr float kGiantScale = 12.0f;
constexpr int kCurrency = 300;
constexpr float kStunThreshold = 300.0f;
constexpr float kStandCut = 60.0f;
constexpr float kDamp = 0.1f;
// Squared like playerDistSq itself, so with no player the distance reads as 5 units.
constexpr float kNoPlayerDistSq = 25.0f;
constexpr float kRiderFollowRate = 0.1f, kRiderCameraDistance = 12.0f;
constexpr float kEyeDistance = 4.0f;
constexpr int kTimedCue = 44;
constexpr float kAccessoryGauge = 99999.0f, kGaugeToBegin = 1000.0f;
constexpr std::uint32_t kTimedFrames = 600;
constexpr int kEffectStart = 16, kEffectHalf = 17, kEffectQuarter = 18;

// PreUpdate, Update and PostUpdate all test this bit. A frozen frame therefore keeps the position,
// the timers and the action as they were, and only the effect cooldown in PreUpdate still ticks.
bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

} // namespace em00a0Frame

namespace fa = em00a0Frame;

// Built on the first call and shared by all walkers, so it must hold nothing that belongs to one
// object.
const MotionNames& em00a0::Motions()
{
    static const MotionNames names("em00a0.dat", "em00a0", "em00a0");
    return names;
}

// Writes the parameter on every path, so the pointer must not be null. Start mode 3 takes the
// default and opens idle; what sets it apart is the ring that CreateChildren launches. Mode 4 is
// the one case with parameter 1.
std::int32_t em00a0::OpeningAction(std::int32_t startMode, std::int32_t* parameter)
{
    *parameter = 0;
    switch (startMode) {
    case 1:
        return kEm00a0GiantIdle;
    case 2:
        return kEm00a0RideCarrier;
    case 4:
        *parameter = 1;
        return kEm00a0Reposition;
    default:
        return kEm00a0Idle;
    }
}

// The static_casts check nothing at run time, so the kinds and indices asked for here have to
// agree with the catalogue row of this class.
em00a0::em00a0(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damage_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    // The row's first two attack volumes are not used; the four after the
    // flinch layer take the sequence windows.
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, 2 + i));
    flinch_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
    meshCtrl_[0] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    meshCtrl_[1] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 1));
}

// The base call is qualified because a plain one would call this method again without end. The
// value then goes to the gun and both arms; the carrier, the effect children and the shots do not
// get it.
void em00a0::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(weapon, armA, armB).SetMeshFloatPair(a, b);
}

void em00a0::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(weapon, armA, armB).SetSortKeyForced(v);
}

void em00a0::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    FanOut(weapon, armA, armB).SetFreeze(frames);
}

// The stun mark is switched on its own because its slot is empty while no stun runs. The carrier
// is not in the list and keeps its state.
void em00a0::SetDisabled(int flag)
{
    FanOut(weapon, armA, armB, fxChild).SetDisabled(*this, flag);
    if (cObj* fx = stunFx.Get()) {
        if (flag != 0)
            fx->Disable();
        else
            fx->Enable();
    }
}

// Unlike the forwarding operations this one takes the carrier, the missiles and the arm shots too.
// The hum handle goes back to 0 once stopped, so a second call does not stop it again.
void em00a0::RetireParts()
{
    FanOut(weapon, armA, armB, carrier, fxChild, stunFx).Release();
    for (cObjRef& m : missiles)
        RetireChild(m);
    for (cObjRef& s : armShots)
        RetireChild(s);
    if (humSe != 0) {
        ObjSoundStop(humSe, 3.0f);
        humSe = 0;
    }
}

// Empties the first slot that holds the part and stops there, without retiring the part. The null
// test is needed because an empty slot also gives null and would match a null argument.
void em00a0::ForgetPart(const cObj* part)
{
    for (cObjRef& m : missiles)
        if (part != nullptr && m.Get() == part) {
            m.Clear();
            return;
        }
    for (cObjRef& s : armShots)
        if (part != nullptr && s.Get() == part) {
            s.Clear();
            return;
        }
}

// em00a0::Init. In: the pack "em00a0.dat", startMode. Out: hit points,
// volumes, the opening action; 0 when the model or motion layers do not
// load.
int em00a0::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em00a0", fa::kModel, fa::kTextures) == 0)
        return 0;
    // Start modes 1 and 2 are the giant ones. The flag has to be set before the hit points, the
    // scale and the body box below, which all choose by it.
    giant = StartMode() == 1 || StartMode() == 2 ? 1 : 0;
    gaugeEnabled = 1;
    // A missing collision member is reported but does not fail the load.
    bodyHit = CreateCollisionFromPack(0, -1, 1);
    if (bodyHit == nullptr)
        HwDebugPrint("[em00a0] no collision member: nothing stands on it\n");
    SetHp(giant != 0 ? kGiantHp : kHp, -1);
    currencyAmount = fa::kCurrency;
    stunThreshold = fa::kStunThreshold;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(0x28);
    lockOnBone = subAimBone = fa::kBoneAim;
    if (giant != 0)
        Scale() = D3DXVECTOR4(fa::kGiantScale, fa::kGiantScale, fa::kGiantScale, 1.0f);
    // Comes after the scale is set, so the first matrices already hold the giant's factor of 12.
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fa::kBank, &bankSize);
    // Registered under kOwner, the key that Release frees and that the walker's own effects are
    // called with. The arm shot em00a3 plays its effects 11, 13 and 14 under the same key.
    EspManager::RegisterBank(kOwner, fa::kBankName, bank, bankSize);

    const auto at = [](float x, float y, float z) { return D3DXVECTOR4(x, y, z, 1.0f); };
    bodyDmg(0).SetSphere(1, &hitOwner, fa::kBoneAim, at(0.0f, 0.0f, -0.5f), 1.0f);
    if (giant != 0)
        bodyDmg(1).SetBox(1, &hitOwner, 0, at(0.0f, 1.0f, -5.0f), D3DXVECTOR4(4.0f, 5.0f, 12.0f, 0.0f));
    else
        bodyDmg(1).SetBox(1, &hitOwner, 0, at(0.0f, 1.8f, -8.4f), D3DXVECTOR4(2.4f, 2.4f, 4.4f, 0.0f));
    bodyDmg(0).flags |= 2;
    bodyDmg(1).flags |= 2;

    timeScale = timeScaleHandle.SetChannel(2);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    previousPosition = Position();
    SetupMeshGroups();
    damageLook = 0;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    weaponWait = 60.0f;
    // A request for one frame: the first Update takes time channel 1 and clears this, and later
    // frames use channel 2 unless something sets it again.
    usePlayerTime = 1;
    missileCount = 0;

    std::int32_t parameter = 0;
    const std::int32_t opening = OpeningAction(StartMode(), &parameter);
    SetAction(kModeNormal, opening, 0, parameter);
    // The motion is started and stepped once, and the matrices are rebuilt after it, so the bones
    // stand in a pose before the first Update.
    if (const MotFile m = Motions().NeedMotion(0x000)) {
        motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        motion.Update();
    }
    UpdateMatrices();
    // BeginFrame takes 1 off in each frame it runs and PreUpdate ignores hits while the timer is
    // above 0, so it lasts three updates: 3, 2, 1, 0.
    noDamageTimer = 3.0f;
    SetDrawLayer(8);
    SetLightMask(8);
    contactTest = 1;
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);

    salvoRequest = salvoState = cannonRequest = cannonState = armShotRequest = armShotState = 0;
    std::fill(std::begin(tubeLoaded), std::end(tubeLoaded), 1);
    // Together with weaponWait at 60 and armShotWait at 300, this is counted down by timeScale in
    // BeginFrame. At scale 1 the values are frames; at scale 0.5 they last twice as long.
    beamWait = 900.0f;
    homeYaw = Angles().y;
    armShotWait = 300.0f;
    standTime = 0.0f;
    follower.Clear();
    homePos = Position();
    rideDone = flinchOn = 0;
    flinch().Init(this);
    humSe = 0;
    EspManager::CallEffectOnObject(kOwner, fa::kEffectStart, &timeScaleHandle, this, 0, this, 0);
    timedStateEnable = 1;
    // Room 0x320 draws its meshes with flag 0x8000000.
    if (SceneManager::GetRoomId() == 0x320)
        SetMeshFlag27(1);
    glowOn = 0;
    return 1;
}

// em00a0::CreateChildren: wp0201 on bone 1, the two arms on bone 24, the
// carrier of startMode 2, the ring of startMode 3, et0011. A child not
// made leaves its slot empty.
cObj* em00a0::MakeHeldGun(cGameObj& holder)
{
    ObjSpawnInfo record;
    cObj* w = ObjManager::Create(fa::kWeapon, &record, -1);
    if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
        held->AttachTo(&holder, fa::kBoneWeapon);
        held->Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
        held->Position() = D3DXVECTOR4(0.0f, 2.5f, 0.0f, 1.0f);
        held->Angles().x = 1.5707964f;
    }
    return w;
}

// The arm number travels in the spawn word, so it must be in the record before Create is called.
// An object that is not an em00a1 is still returned, but without a link to the holder.
cObj* em00a0::MakeArm(cGameObj& holder, int arm)
{
    ObjSpawnInfo armRecord;
    armRecord.spawnWordA = static_cast<std::uint32_t>(arm);
    cObj* o = ObjManager::Create(fa::kArm, &armRecord, -1);
    if (em00a1* a = AsEm00a1(o))
        a->link.Attach(&holder, fa::kBoneArms);
    return o;
}

void em00a0::CreateChildren()
{
    weapon.Set(MakeHeldGun(*this));
    armA.Set(MakeArm(*this, 0));
    armB.Set(MakeArm(*this, 1));
    carrier.Clear();
    if (StartMode() == 2) {
        ObjSpawnInfo carried;
        carried.position = Position();
        // The carrier starts at the walker's own position. Its motion and step are set before
        // StepNow, which runs it once here. The slot takes the object even when it is not a
        // gm004f.
        if (cObj* o = ObjManager::Create(fa::kCarrier, &carried, -1)) {
            if (auto* c = dynamic_cast<gm004f*>(o)) {
                c->PlayMotion(10, 0.75f);
                c->selfStep = 0;
                c->StepNow();
            }
            carrier.Set(o);
        }
    }
    SetMeshFlag20(1);
    if (StartMode() == 3)
        LaunchRing();
    for (cObjRef& m : missiles)
        m.Clear();
    for (cObjRef& s : armShots)
        s.Clear();
    ObjSpawnInfo fx;
    fx.spawnWordA = 1;
    fxChild.Set(ObjManager::Create(fa::kEt0011, &fx, -1));
}

// The parts go first, while their slots still refer to them, and the bank registered in Init goes
// last, after the object itself.
void em00a0::Release()
{
    RetireParts();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// Command 11 passes both tests: it returns the walker to idle and then launches the ring. Command
// 0 only returns it to idle, and other values do nothing.
void em00a0::OnCommand(int command)
{
    if (command == 0 || command == 11)
        SetAction(kModeNormal, kEm00a0Idle, 0, 0);
    if (command == 11)
        LaunchRing();
}

// Writes hp directly instead of going through damage. From then on PreUpdate takes no more hits,
// because it returns at hp 0 or less.
void em00a0::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
    SetAction(kModeNormal, kEm00a0Death, 0, 0);
}

// The home point must move with the object. Left behind, it would make HomeAhead measure to the
// place before the transform.
void em00a0::TransformPositions(const D3DXMATRIX& m)
{
    cGameObj::TransformPositions(m);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &homePos, &m);
    homePos = out;
}

// The own table's cues sound from bone 34 (29-31), 36 (32-34) or 0; the
// cues of other tables keep the bone they had.
int em00a0::MapSoundIndex(const ObjectSoundTable* table, int index)
{
    if (table != nullptr && table->ownerId == kOwner)
        soundPart = index >= 29 && index <= 31 ? 34 : index >= 32 && index <= 34 ? 36 : 0;
    return index;
}

// ---- the phases

void em00a0::PreUpdate()
{
    // Stands before the tests below, so the cooldown runs down even while the walker is frozen,
    // dead or cannot be hurt.
    TickEffectCooldown();
    if (fa::Frozen() || hp <= 0 || noDamageTimer > 0.0f || mode == 1)
        return;
    // At most one volume is handled in a frame, since the first one hit ends the method. The
    // sphere on bone 33 is volume 0, so it wins over the body box when both are struck.
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = bodyDmg(i);
        if (d.IsHit() == 0)
            continue;
        const HitInfo hit = HitFromVolume(d);
        // Only the giant offers the hit to TakeHit first. A nonzero answer there, or from the
        // guard below, ends the frame's hit handling before OnHit can run.
        if (giant != 0 && TakeHit(hit, 1) != 0)
            return;
        if (PlayGuardEffect(&hit) != 0)
            return;
        // The player is given the serial number and not a pointer, so the queued command does not
        // refer to the walker's memory.
        if (OnHit(d) != 0 && gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0)
            ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
        return;
    }
}

void em00a0::Update()
{
    if (fa::Frozen())
        return;
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(usePlayerTime != 0 ? 1 : 2);
    // Cleared before RunAction, so an action that wants channel 1 to go on has to ask again in
    // each frame.
    usePlayerTime = 0;
    motion.SetSpeed(timeScale);
    // The distances and the frame defaults of BeginFrame must come before RunAction. The action
    // decides by the first and overrides the second, and StepVelocity then reads what it left.
    UpdateDistances();
    BeginFrame();
    RunAction();
    if (flinchOn != 0) {
        flinch().SetSpeed(timeScale);
        if (flinch().Update() != 0)
            flinchOn = 0;
    }
    StepVelocity();
    UpdateStun();
    UpdateMissiles();
    UpdateCannon();
    UpdateArmShots();
    // The glow rises by a sixth a frame whatever the time scale: from brightness 1 it takes 54
    // frames to reach the cap of 10.
    if (glowOn != 0)
        brightness = std::min(brightness + 1.0f / 6.0f, 10.0f);
    UpdateMatrices();
    // PlayerStandsOn is false without a player, which is what lets AskOfRider use gPlayer
    // untested. The requests are repeated in each frame that the player stands there.
    if (PlayerStandsOn())
        AskOfRider();
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

// The player on its back: the player's floor follow and camera hold land at
// its next update, the camera's distance at the camera's.
void em00a0::AskOfRider()
{
    ObjCommandQueue::Push(gPlayer, kPlayerFloorFollowRates, PlayerCommandFloat(fa::kRiderFollowRate));
    ObjCommandQueue::Push(gPlayer, kPlayerHoldCameraFollow, 1);
    CameraObjectRequests::AskDistance(fa::kRiderCameraDistance);
}

void em00a0::PostUpdate()
{
    if (fa::Frozen())
        return;
    if (GameFlags::Test(fa::kAppWord, fa::kEventRuns))
        UpdateMatrices();
    UpdateMoveDelta();
    // A dead walker builds no attack volumes, while its timed state and mesh choices below are
    // still carried on.
    if (hp > 0)
        SetAttackWindows();
    UpdateTimedState();
    meshCtrlA().Apply();
    meshCtrlB().Apply();
}

bool em00a0::PlayerStandsOn() const
{
    return gPlayer != nullptr && ColMeshManager::IsStandingOn(&gPlayer->colOwner, &colOwner) != 0;
}

// Puts back what holds for one frame: no reaction, not moving, velocity applied. An action that
// wants otherwise sets it again each frame.
void em00a0::BeginFrame()
{
    inReaction = 0;
    moving = 0;
    applyVelocity = 1;
    // This timer counts whole frames and stops at 0. The three waits below follow the time scale
    // and may end slightly below 0, so they should be tested with "<= 0".
    if (noDamageTimer > 0.0f)
        noDamageTimer = std::max(noDamageTimer - 1.0f, 0.0f);
    CountHitStopDown();
    for (float* t : {&weaponWait, &beamWait, &armShotWait})
        if (*t > 0.0f)
            *t -= timeScale;
    flags.fetch_or(6);
    Activate();
    flags.fetch_or(8);
    // Time on the back has no upper limit while the player stays, but is cut to 60 in the first
    // frame off. After 500 frames of riding it reads 60, then needs 60 more frames at scale 1 to
    // run out.
    if (PlayerStandsOn())
        standTime += timeScale;
    else if (standTime > fa::kStandCut)
        standTime = fa::kStandCut;
    else if (standTime > 0.0f)
        standTime -= timeScale;
    EnableSlopeAlign();
}

// A row vector times the root's world matrix, with its scale included. For the giant an offset of
// 2 up becomes 24 units.
D3DXVECTOR4 em00a0::ToWorld(const D3DXVECTOR4& local)
{
    const D3DXMATRIX& m = Root().world;
    return D3DXVECTOR4(m._41 + local.x * m._11 + local.y * m._21 + local.z * m._31,
                       m._42 + local.x * m._12 + local.y * m._22 + local.z * m._32,
                       m._43 + local.x * m._13 + local.y * m._23 + local.z * m._33, 1.0f);
}

// Uses the inverse rotation only, so unlike ToRootFrame the result stays in world units, also for
// the giant.
D3DXVECTOR4 em00a0::ToOwnFrame(const D3DXVECTOR4& point)
{
    const D3DXVECTOR4& p = Position();
    const D3DXVECTOR4 d(point.x - p.x, point.y - p.y, point.z - p.z, 0.0f);
    const D3DXMATRIX& m = InverseRotationMatrix();
    return D3DXVECTOR4(d.x * m._11 + d.y * m._21 + d.z * m._31, d.x * m._12 + d.y * m._22 + d.z * m._32,
                       d.x * m._13 + d.y * m._23 + d.z * m._33, 1.0f);
}

// The root's world matrix inverted (its rows scaled back): the frame the
// heading turns with.
D3DXVECTOR4 em00a0::ToRootFrame(const D3DXVECTOR4& point)
{
    const D3DXMATRIX& m = Root().world;
    const D3DXVECTOR3 d(point.x - m._41, point.y - m._42, point.z - m._43);
    const auto along = [&d](float x, float y, float z) {
        const float sq = x * x + y * y + z * z;
        return sq > 0.0f ? (d.x * x + d.y * y + d.z * z) / sq : 0.0f;
    };
    return D3DXVECTOR4(along(m._11, m._12, m._13), along(m._21, m._22, m._23), along(m._31, m._32, m._33), 1.0f);
}

// Positive when the home point lies ahead, negative when it is behind. The scale is divided out,
// so 24 units ahead of the giant read as 2.
float em00a0::HomeAhead()
{
    return ToRootFrame(homePos).z;
}

bool em00a0::AlivePair() const
{
    return gPlayer != nullptr && gPlayer->hp > 0 && hp > 0;
}

// The conditional applies to the whole chain of tests, so the answer is 1 on difficulty 3 or 4,
// and on any difficulty while the timed state is active.
int em00a0::HardFlag() const
{
    const int d = gGameProgress.difficulty;
    return d == 3 || d == 4 || timedStateActive != 0 ? 1 : 0;
}

// Height is left out: a player 3 to the side, 4 ahead and 10 above gives 9 + 16 = 25.
void em00a0::UpdateDistances()
{
    if (gPlayer == nullptr) {
        playerDistSq = fa::kNoPlayerDistSq;
        closerCount = 0;
        return;
    }
    closerCount = TargetManager::CountCloserTargets(this, gPlayer);
    const D3DXVECTOR4 local = ToOwnFrame(gPlayer->Position());
    playerDistSq = local.x * local.x + local.z * local.z;
}

// The velocity is in the placement's frame (the base rotation); it decays
// outside the walks.
void em00a0::StepVelocity()
{
    if (applyVelocity == 0)
        return;
    const D3DXMATRIX& m = RotationMatrix();
    const D3DXVECTOR4& v = velocity;
    Position().x += (v.x * m._11 + v.y * m._21 + v.z * m._31) * timeScale;
    Position().y += (v.x * m._12 + v.y * m._22 + v.z * m._32) * timeScale;
    Position().z += (v.x * m._13 + v.y * m._23 + v.z * m._33) * timeScale;
    if (moving == 0) {
        const float k = 1.0f - fa::kDamp * timeScale;
        velocity.x *= k;
        velocity.y *= k;
        velocity.z *= k;
    }
}

// The mark is made in the first frame of the stun, tried again if the slot is still empty, and
// then set 2 units up the walker's own axis each frame. Once the timer has run out, or at death,
// the slot goes to RetireChild every frame, so that call also meets an empty slot.
void em00a0::UpdateStun()
{
    if (hp > 0)
        DecayStun();
    if (hp > 0 && stunTimer > 0.0f) {
        stunTimer -= timeScale;
        if (stunFx.Get() == nullptr) {
            ObjSpawnInfo record;
            stunFx.Set(ObjManager::Create(fa::kEt0012, &record, -1));
        }
        if (auto* mark = dynamic_cast<et0012*>(stunFx.Get())) {
            mark->Position() = ToWorld(D3DXVECTOR4(0.0f, 2.0f, 0.0f, 1.0f));
            mark->SetRotationMatrix(RotationMatrix());
            mark->Start();
        }
        return;
    }
    RetireChild(stunFx);
}

void em00a0::UpdateTimedState()
{
    // The comparison is true when bit 30 or bit 31 of the word is set. Being giant counts as a
    // stop too, so the giant is always stepped with stop set.
    const bool stop = hp < 1 || GameFlags::Get(fa::kAppWord) >= 0x40000000u || giant != 0;
    StepGaugedTimedState(stop, fa::kAccessoryGauge, fa::kGaugeToBegin, fa::kTimedFrames, fa::kTimedCue,
                         static_cast<int>(kOwner));
}

// em00a0::UpdateFade: the eye near bones 1-9 or the four points along bone
// 33 fades it (0.1 a frame, to 0.3); the colour goes to both arms too.
void em00a0::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    bool inside = false;
    if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
        const D3DXVECTOR4 eye = camera->View().GetEye();
        const auto near = [&eye](float x, float y, float z) {
            const float dx = x - eye.x, dy = y - eye.y, dz = z - eye.z;
            return dx * dx + dy * dy + dz * dz < fa::kEyeDistance * fa::kEyeDistance;
        };
        for (int b = 1; b <= 9 && !inside; ++b)
            if (const cModelNode* bone = GetBone(b))
                inside = near(bone->world._41, bone->world._42, bone->world._43);
        if (const cModelNode* bone = GetBone(fa::kBoneAim))
            for (int j = 0; j <= 3 && !inside; ++j) {
                const D3DXMATRIX& w = bone->world;
                const float z = -static_cast<float>(j);
                inside = near(w._41 + z * w._31, w._42 + z * w._32, w._43 + z * w._33);
            }
    }
    // FadeNearCamera is given a distance, so 0 stands for a near eye and 1e9 for a far one. A dead
    // walker always counts as far.
    alpha = EyeFade::FadeNearCamera(alpha, inside && hp > 0 ? 0.0f : 1e9f, 1.0f);
    SetColor(brightness, brightness, brightness, alpha);
    const float b = brightness, a = alpha;
    FanOut(armA, armB).Each([b, a](cObj& o) { o.SetColor(b, b, b, a); });
}

// Both controllers get an entry 0 and an entry 1 and start on 0. UpdateDamageLook later selects 1,
// on B at half the hit points and on A at a quarter.
void em00a0::SetupMeshGroups()
{
    meshCtrlA().Add(*this, 0, 0);
    meshCtrlA().Add(*this, 1, 2);
    meshCtrlB().Add(*this, 0, 1);
    meshCtrlB().Add(*this, 1, 3);
    meshCtrlA().Select(0);
    meshCtrlB().Select(0);
}

// The two high bits of damageLook let each change happen once, even if the hit points rise again.
// One heavy hit can trigger both: with maxHp 1000, a drop to 200 passes 500 and 250 in the same
// call.
void em00a0::UpdateDamageLook()
{
    if (hp <= maxHp / 2 && (damageLook & 0x40000000u) == 0) {
        damageLook |= 0x40000000u;
        meshCtrlB().Select(1);
        EspManager::CallEffectOnObject(kOwner, fa::kEffectHalf, &timeScaleHandle, this, 0, this, 0);
    }
    if (hp <= maxHp / 4 && (damageLook & 0x80000000u) == 0) {
        damageLook |= 0x80000000u;
        meshCtrlA().Select(1);
        EspManager::CallEffectOnObject(kOwner, fa::kEffectQuarter, &timeScaleHandle, this, 0, this, 0);
    }
}

// The id is compared first, so the dynamic_cast runs only for a likely match. Null or any other
// object gives null.
em00a0* AsEm00a0(cObj* object)
{
    return object != nullptr && object->objId == em00a0::kId ? dynamic_cast<em00a0*>(object) : nullptr;
}
