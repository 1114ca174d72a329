// The giant em0078: set-up, the ride on the carrier gm004f, its shots, the
// hit intake that only damages, the fade by the eye's distance, and its six
// actions.

#include "enemy/em0078.h"

#include "enemy/em0070.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "effectobj/et0002.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/gm00/gm004f.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwGeometry.h"
#include "hw/math/HwMatrix.h"
#include "hw/memory/HwHeap.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cExpressionCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/HitInfo.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/RetireAfter.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/cPlayerView.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/TimeScale.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace em0078Frame {

constexpr std::uint32_t kObjectFlags = 0x28;
constexpr int kTimeChannel = 2, kPlayerTimeChannel = 1, kGameClock = 2;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr std::int32_t kDropBones[] = {0, 2, 3, 4, 5, 6, 10, 11, 13, 15, 17, 18, 20, 22, 25, 27, 29, 32, 34, 36};
constexpr std::uint32_t kClothLocks[em0078::kCloths] = {0, 1, 1, 3, 2, 3};
constexpr std::uint32_t kWp0201 = 0x30201, kWp0152 = 0x30152;
constexpr int kItemBone = 7, kWeaponBone = 16, kShotBone = 6, kPlayerAimBone = 2, kPlayerLookBone = 5;
constexpr int kFadeBones[6] = {0, 4, 13, 20, 27, 34};
constexpr int kGlowMeshes[] = {1, 4, 6};
constexpr std::uint32_t kFrozenWord = 6, kFrozenBit = 0x20000000u;
constexpr std::uint32_t kDebugDeathWord = 10, kDebugDeathBit = 0x10000000u;
constexpr std::uint32_t kTimedStop = 0xc0000000u, kMatricesFirst = 0x40000000u;
constexpr int kSoundTable = 7;
constexpr float kShotSpeed = 10.0f;
// The lock-on record's target and second radii (as em0070's).
constexpr float kTargetRadius = 5.0f, kSecondRadius = 4.5f;
constexpr int kHeadBone = 6, kHeadSecondBone = 87;
const MotionNames kMotions{"em0078.dat", "em0070", "em0070"};

// Gates PreUpdate, Update and PostUpdate, so hits, actions, timers and cloth all stand still while
// the bit is up; UpdateFade does not ask it.
bool Frozen()
{
    return GameFlags::Test(kFrozenWord, kFrozenBit);
}

} // namespace em0078Frame

namespace f78 = em0078Frame;

using E78 = em0078;

// The index is the action number. With no Check doing anything, an action ends only through its
// own Exec routine, the death paths of PreUpdate and ForceDeath, or a SetAction from outside.
constinit const em0078::Handler em0078::ActionCheckTable[kActionCount] = {
    &E78::CheckNone, &E78::CheckNone, &E78::CheckNone, &E78::CheckNone, &E78::CheckNone, &E78::CheckNone,
};
constinit const em0078::Handler em0078::ActionExecTable[kActionCount] = {
    &E78::ActRide, &E78::ActIdleA, &E78::ActIdleB, &E78::ActFlinch, &E78::ActDeath, &E78::ActRemoval,
};

// The parts come out of the catalogue storage by kind and index, and the class keeps plain
// pointers to them. The defaulted destructor deletes none of them.
em0078::em0078(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        bodyDmg_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    addMotion_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
    headLook_ = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
    for (int i = 0; i < kLayers; ++i)
        layers_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
}

// Accepts null. The id is compared first, so the dynamic_cast runs only for objects that carry
// this id.
em0078* AsEm0078(cObj* object)
{
    return object != nullptr && object->objId == em0078::kId ? dynamic_cast<em0078*>(object) : nullptr;
}

void em0078::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(heldItem, weapon, spare[0], spare[1], spare[2]).SetMeshFloatPair(a, b);
}

void em0078::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(heldItem, weapon, spare[0], spare[1], spare[2]).SetSortKeyForced(v);
}

void em0078::SetDisabled(int disable)
{
    FanOut(heldItem, weapon, spare[0], spare[1], spare[2]).SetDisabled(*this, disable);
}

// The weapon and spare[0] stay out of this list, as they do in the colouring of UpdateFade; the
// mesh and sort key calls reach all five children.
void em0078::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    FanOut(heldItem, spare[1], spare[2]).SetFreeze(frames);
}

// Zero hp matters as much as the action: PreUpdate returns early on it, so a later hit cannot
// start the death again, and the fade heads back to full alpha.
void em0078::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
    SetAction(kModeNormal, 4, 0, 0);
}

// Both failures return before TargetManager and OnMoveObjList learn of the object, so a failed one
// is in neither list. The model and the motion layers are required; the expression and cloth files
// may be missing.
int em0078::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0, expSize = 0;
    const void* wtb = FindFile("em0078.dat\\em0078.wtb", &wtbSize);
    const void* wmb = FindFile("em0078.dat\\em0078.wmb", &wmbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0078] em0078.dat\\em0078.wmb does not load: no em0078 is made\n");
        return 0;
    }
    if (void* exp = const_cast<void*>(FindFile("em0078.dat\\em0078.exp", &expSize)))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    for (int i = 0; i < kCloths; ++i) {
        char path[48];
        std::snprintf(path, sizeof path, "em0078.dat\\em0070_0_%d.clp", i);
        std::uint32_t size = 0;
        if (const void* clp = FindFile(path, &size))
            cloth(i).LoadClp(clp, size, this, this, 0.5f);
        // Only cloths 0 and 1 look for a .clh file; the other four load a .clp alone.
        if (i < 2) {
            std::snprintf(path, sizeof path, "em0078.dat\\em0070_0_%d.clh", i);
            if (const void* clh = FindFile(path, &size))
                cloth(i).LoadClh(clh, size, this);
        }
        cloth(i).planeLock = f78::kClothLocks[i];
    }
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0078] no motion layers: no em0078 is made\n");
        return 0;
    }
    SetHp(kHp, kHp);
    currencyAmount = kCurrency;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(f78::kObjectFlags);
    lockOnBone = subAimBone = 0;
    aimFloatA = f78::kTargetRadius;
    aimFloatB = 1.0f;
    aimFloatC = f78::kSecondRadius;
    OnMoveObjList::Add(this, 1, 1);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile("em0078.dat\\em0070.eff", &bankSize);
    EspManager::RegisterBank(kOwner, "em0070", bank, bankSize);
    timeScale = timeScaleHandle.SetChannel(f78::kTimeChannel);
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    usePlayerTime = 1;
    SetMeshFlag2(1);
    homePoint = Position();
    territoryRadius = 1.0e7f;
    setWords.homeMatrix = RotationMatrix();
    // BeginFrame takes 1 off per unfrozen Update whatever the time scale, and PreUpdate ignores
    // hits while it is above 0, so the first three updates are free of damage.
    noDamageTimer = 3.0f;
    pulsePhase = 0.0f;
    carrierDone = 0;
    SetDrawLayer(f78::kDrawLayer);
    SetLightMask(f78::kSortKey);
    addMotionOn = 0;
    addMotion().Init(this);
    SetDropBones(f78::kDropBones, static_cast<int>(sizeof f78::kDropBones / sizeof f78::kDropBones[0]));
    HwDebugPrint("[em0078] hp %d scale %.0f\n", static_cast<int>(hp), kBodyScale);
    return 1;
}

void em0078::CreateChildren()
{
    // Create hands back a plain cObj, so the flag is tested before the static_cast to cGameObj. A
    // child that fails here leaves its reference unset and the giant goes on without it.
    if (cObj* o = ObjManager::Create(f78::kWp0201, nullptr, -1); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        auto* item = static_cast<cGameObj*>(o);
        cHeldWeapon::AttachTo(item, this, f78::kItemBone);
        item->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
        heldItem.Set(o);
    }
    if (cObj* o = ObjManager::Create(f78::kWp0152, nullptr, -1); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        static_cast<cGameObj*>(o)->AttachToBone(this, f78::kWeaponBone);
        weapon.Set(o);
    }
    ObjSpawnInfo spawn;
    spawn.Init();
    spawn.position = Position();
    // The carrier starts at the giant's own position. It is boarded before Start sets action 0, so
    // the first ActRide already finds its ride; if none could be made, BoardCarrier returns and
    // the giant plays its motions in place.
    BoardCarrier(AsGm004f(ObjManager::Create(gm004f::kId, &spawn, -1)));
    SetMeshFlag10(1);
    Start();
}

// With selfStep off the carrier moves only when stepped from here or from RideCarrier. Leaving it
// on would risk a second step in the same frame.
void em0078::BoardCarrier(gm004f* ride)
{
    if (ride == nullptr)
        return;
    carrier.Set(ride);
    ride->PlayMotion(gm004f::kPathType, 1.0f);
    ride->selfStep = 0;
    ride->StepNow();
}

// Readies the body for action 0: pose, scale, damage volumes, head look, layers and effects. The
// 0x341 played here gives it a pose only until the first ActRide starts 0x343.
void em0078::Start()
{
    Deactivate();
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    SetAction(kModeNormal, 0, 0, 0);
    applyVelocity = 0;
    usePlayerTime = 1;
    motion.Play(f78::kMotions.FindMotion(0x341), 0.0f, 0.0f, 1.0f, 0x10, 0);
    motion.Update();
    Scale() = D3DXVECTOR4(kBodyScale, kBodyScale, kBodyScale, 1.0f);
    em0070::SetupDamageVolumes(*this, bodyDmg_, false);
    headLook().Set(this, f78::kHeadBone, f78::kHeadSecondBone);
    headLook().SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 0.7853982f, 0.7853982f);
    // The order is the layer index that UpdateLayerMotions uses: 0x02b is the layer that stops at
    // death, 0x003 the one that keeps running.
    constexpr int kLayerMotions[kLayers] = {0x002, 0x02b, 0x003};
    for (int i = 0; i < kLayers; ++i) {
        cMotion& layer = layerMotion(i);
        layer.Bind(this, Hw::GetDefaultHeap());
        layer.SetLoop();
        layer.Play(f78::kMotions.FindMotion(kLayerMotions[i]), 0.0f, 0.0f, 1.0f, 0, 0);
    }
    // The 1 and 3 passed with the first two effects match the keys ActDeath later gives to
    // KillByKey.
    EspManager::CallEffectOnObject(kOwner, 4, &timeScaleHandle, this, 1, this, 0);
    EspManager::CallEffectOnObject(kOwner, 37, &timeScaleHandle, this, 3, this, 0);
    EspManager::CallEffectOnObject(kOwner, 0, &timeScaleHandle, this, -1, nullptr, 0);
    // Both values grow with the body: 30 * 18 = 540 and 60 * 18 = 1080.
    SetMeshPairValue(0, 30.0f * kBodyScale);
    SetMeshPairValue(1, 60.0f * kBodyScale);
}

// Starts the motion at the current timeScale. The result only tells whether the motion file was
// found; Play is called either way.
int em0078::PlayMotion(int number, float blend, std::uint32_t playFlags)
{
    const MotFile m = f78::kMotions.FindMotion(number);
    motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return m ? 1 : 0;
}

// Hits only damage it (the kit's intake), its death at 0.
void em0078::PreUpdate()
{
    TickEffectCooldown();
    if (f78::Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    // While the debug bit is up hits are not looked at. The death starts only in a frame where
    // ClaimWaitC grants the claim, otherwise the next frame asks again.
    if (GameFlags::Test(f78::kDebugDeathWord, f78::kDebugDeathBit)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, 4, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    // The first volume found hit ends the search, so at most one hit is taken per frame even when
    // several volumes were struck, and the lower index wins.
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = bodyDmg(i);
        if (d.IsHit() == 0)
            continue;
        TakeHit(HitFromVolume(d), 1);
        if (hp <= 0)
            ForceDeath(0);
        return;
    }
}

// Has to run before the action. It clears the one-frame requests that actions raise again, and it
// turns the object and its push flags back on, which is why ActDeath and ActRemoval clear the flag
// and deactivate every frame and not just once.
void em0078::BeginFrame()
{
    inReaction = lookAtRequest = 0;
    if (noDamageTimer > 0.0f)
        noDamageTimer -= 1.0f;
    CountHitStopDown();
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

void em0078::RunAction()
{
    // An action number outside the table falls back to the ride before it is used as an index.
    if (!ObjActionTable<em0078, kActionCount>::InRange(action))
        action = 0;
    ObjActionTable<em0078, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0078& e) {
        ObjLogFirstEntry("em0078", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

void em0078::UpdateAddMotion()
{
    if (addMotionOn == 0)
        return;
    addMotion().SetSpeed(timeScale);
    if (addMotion().Update() != 0)
        addMotionOn = 0;
}

// The third layer always runs, the second while alive, the first never.
void em0078::UpdateLayerMotions()
{
    const auto run = [this](int n) {
        cMotion& layer = layerMotion(n);
        layer.SetSpeed(timeScale);
        layer.Update();
    };
    run(2);
    if (hp > 0)
        run(1);
}

// The state, wait and phase live in this object and are advanced by the em0070's static step; its
// result goes straight to the meshes.
void em0078::UpdatePulse()
{
    em0070::ApplyPulse(*this, em0070::StepPulse(pulseState, pulseWait, pulsePhase, timeScale));
}

// A request lasts one frame: an action that wants the head to follow must call AimAtPlayer each
// time it runs, or the next update passes false.
void em0078::UpdateHeadLook()
{
    headLook().Update(lookAtPoint, lookAtRequest != 0);
    lookAtRequest = 0;
}

void em0078::ScrollGlowUV()
{
    // A full turn takes about 50 frames (1 / 0.02), at the same pace under any timeScale. From 0
    // the first step gives -0.02, which wraps to 0.98.
    glowPhase[1] -= 0.02f;
    if (glowPhase[1] < 0.0f)
        glowPhase[1] += 1.0f;
    for (int n : f78::kGlowMeshes)
        if (cModelMesh* mesh = GetMesh(n))
            mesh->SetUvScroll(glowPhase[0], glowPhase[1]);
}

void em0078::Update()
{
    if (f78::Frozen())
        return;
    // Taken before the action runs, since the ride and the root motion change the position there.
    previousPosition = Position();
    // usePlayerTime is read here and then cleared, so when an action raises it the player's
    // channel is used in the next update, and only in that one unless it is raised again.
    timeScale = timeScaleHandle.SetChannel(usePlayerTime != 0 ? f78::kPlayerTimeChannel : f78::kTimeChannel);
    motion.SetSpeed(timeScale);
    usePlayerTime = 0;
    BeginFrame();
    RunAction();
    UpdateAddMotion();
    UpdateLayerMotions();
    UpdateHeadLook();
    ScrollGlowUV();
    SetMeshFlag2(1);
    // Comes after the action so that the matrices take in the position the carrier gave this
    // frame.
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

void em0078::PostUpdate()
{
    if (f78::Frozen())
        return;
    // Under this bit the matrices are built again, ahead of the cloth, which is simulated last.
    if (GameFlags::Test(2, f78::kMatricesFirst))
        UpdateMatrices();
    UpdatePulse();
    expression.Update();
    UpdateMoveDelta();
    for (int i = 0; i < kCloths; ++i)
        cloth(i).Simulate(timeScale);
}

// The distance is squared: 9 is 3 units and 4 is 2 units. An eye 2.5 units away gives 6.25 and so
// 0.3, exactly 2 units still gives 0.3, and anything nearer gives 0. A dead body goes to 1 at any
// distance.
float em0078::FadeTarget(float dSq, bool dead)
{
    if (dead || dSq >= 9.0f)
        return 1.0f;
    return dSq < 4.0f ? 0.0f : 0.3f;
}

// From 0.75 toward 0.3 the frames give 0.65, 0.55, 0.45, 0.35 and then 0.3 itself. Without the
// snap the value would swing between 0.35 and 0.25 for good.
float em0078::FadeStep(float a, float target)
{
    if (std::fabs(a - target) <= 0.1f)
        return target;
    return a > target ? a - 0.1f : a + 0.1f;
}

void em0078::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    // Starts far beyond the fade range, so with no camera the target is full alpha.
    float dSq = 999800.06f;
    for (int id : f78::kFadeBones) {
        const cModelNode* bone = GetBone(id);
        // One missing bone ends the whole fade for the frame; alpha and the colours stay as they
        // were.
        if (bone == nullptr)
            return;
        if (camera != nullptr) {
            const D3DXVECTOR4 at(bone->world._41, bone->world._42, bone->world._43, 1.0f);
            dSq = std::min(dSq, Hw::DistanceSq(camera->View().GetEye(), at));
        }
    }
    alpha = FadeStep(alpha, FadeTarget(dSq, hp <= 0));
    // Overrides the ramp before the test below, so a body with noFade set is never deactivated
    // here.
    if (noFade != 0)
        alpha = 1.0f;
    // A fully faded body is switched off for this frame only, as BeginFrame activates it again in
    // the next update.
    if (alpha <= 0.0f)
        Deactivate();
    const float b = brightness;
    // Above 1 the third colour component gets only half of the excess: brightness 1.5 gives 1.5,
    // 1.5 and 1.25. Up to 1 all three are equal.
    const float c = b > 1.0f ? (b - 1.0f) * 0.5f + 1.0f : b;
    const float a = GameFlags::Test(2, f78::kTimedStop) ? 1.0f : alpha;
    SetColor(b, b, c, a);
    FanOut(heldItem, spare[1], spare[2]).Each([&](cObj& o) { o.SetColor(b, b, c, a); });
    occludedAlpha = a;
}

// The carrier is in this list though no other fan-out includes it, so it goes with the giant. Both
// end actions call this and Release calls it again, so it has to cope with children already let
// go.
void em0078::ReleaseChildren()
{
    FanOut(heldItem, weapon, spare[0], spare[1], spare[2], carrier).Release();
}

void em0078::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
    // Gives back the effect bank that Init registered under kOwner, after the children and the
    // base class are done.
    EspManager::ReleaseBank(kOwner, 1);
}

// ---- the shot

D3DXVECTOR4 em0078::ShotDirection(const D3DXMATRIX& world, const D3DXVECTOR4& from, const D3DXVECTOR4& to)
{
    D3DXMATRIX m = world;
    // The scale taken out of the three axes.
    for (int r = 0; r < 3; ++r) {
        // Axes scaled by 18 have rows of length 18; kept that way, the forward axis would make the
        // straight shot fly at 180 and not 10. A row of almost no length is left alone to avoid
        // dividing by zero.
        float* row = &m.m[r][0];
        const float len = std::sqrt(row[0] * row[0] + row[1] * row[1] + row[2] * row[2]);
        if (len > 1e-6f)
            for (int k = 0; k < 3; ++k)
                row[k] /= len;
    }
    const D3DXVECTOR3 forward(m._31, m._32, m._33);
    D3DXVECTOR3 want(to.x - from.x, to.y - from.y, to.z - from.z);
    const float wl = std::sqrt(want.x * want.x + want.y * want.y + want.z * want.z);
    // The target sits on the muzzle, so there is no direction to normalize and the shot goes
    // straight ahead.
    if (wl < 1e-6f)
        return D3DXVECTOR4(forward.x * f78::kShotSpeed, forward.y * f78::kShotSpeed, forward.z * f78::kShotSpeed, 0.0f);
    want = want * (1.0f / wl);
    D3DXMATRIX turn;
    // The turn stops at kShotCone: a target 30 degrees off is aimed at exactly, one 90 degrees off
    // gets a shot that leaves at 45.
    MatrixTurnToward(&turn, forward, want, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 1.0f, kShotCone);
    D3DXVECTOR4 out;
    // The w of 0 makes this a direction, so no translation in the matrix can shift it.
    const D3DXVECTOR4 f(forward.x, forward.y, forward.z, 0.0f);
    D3DXVec4Transform(&out, &f, &turn);
    return D3DXVECTOR4(out.x * f78::kShotSpeed, out.y * f78::kShotSpeed, out.z * f78::kShotSpeed, 0.0f);
}

// The player and the muzzle bone are checked before the projectile is created, so a failed call
// leaves no unstarted shot behind.
int em0078::FireShot()
{
    if (gPlayer == nullptr)
        return 0;
    const cModelNode* bone = GetBone(f78::kShotBone);
    if (bone == nullptr)
        return 0;
    auto* shot = AsEt0002(ObjManager::Create(et0002::kId, nullptr, -1));
    if (shot == nullptr)
        return 0;
    const D3DXVECTOR4 from(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    const cModelNode* aim = gPlayer->GetBone(f78::kPlayerAimBone);
    // Without that bone the player's own position is the target.
    const D3DXVECTOR4 to =
        aim != nullptr ? D3DXVECTOR4(aim->world._41, aim->world._42, aim->world._43, 1.0f) : gPlayer->Position();
    // The cone is measured from the root's forward axis, not from bone 6, which is also the bone
    // the head look was set on.
    shot->Start(from, ShotDirection(Root().world, from, to), kShotType);
    if (cPlayerView* player = MainPlayerView())
        player->RedirectTarget(shot);
    PlaySe(17, f78::kSoundTable, 1, 0);
    ++shotsFired;
    return 1;
}

// ---- the actions

void em0078::AimAtPlayer()
{
    if (gPlayer == nullptr)
        return;
    if (const cModelNode* bone = gPlayer->GetBone(f78::kPlayerLookBone)) {
        lookAtRequest = 1;
        lookAtPoint = D3DXVECTOR4(bone->world._41, bone->world._42, bone->world._43, 1.0f);
    }
}

// The fire word is read before the carrier steps and the carry position after it, so the giant
// sits where the carrier is now and not one frame behind.
void em0078::RideCarrier()
{
    gm004f* ride = AsGm004f(carrier.Get());
    if (ride == nullptr)
        return;
    if (ride->IsFireTime() != 0)
        FireShot();
    ride->StepNow();
    D3DXVECTOR4 at = Position();
    // On null the position stays as the action left it.
    if (ride->GetCarryPos(&at) != nullptr)
        Position() = at;
    if (ride->IsMotionDone() != 0)
        carrierDone = 1;
}

// Steps 0 and 1 play the opening motion once. Steps 2 and 3 hold 0x341 until the carrier signals a
// leg, and steps 4 and 5 play 0x342 once and go back to 2. The fallthroughs let a new motion
// advance in the frame that starts it.
void em0078::ActRide()
{
    AimAtPlayer();
    switch (step) {
    case 0:
        PlayMotion(0x343, 0.0f);
        EspManager::CallEffectOnObject(kOwner, 137, &timeScaleHandle, this, -1, nullptr, 0);
        step = 1;
        [[fallthrough]];
    case 1:
        if (motion.Update() != 0)
            step = 2;
        break;
    case 2:
        PlayMotion(0x341, 20.0f);
        step = 3;
        [[fallthrough]];
    case 3: {
        // The end of the motion is ignored here; only the carrier's signal leaves this step, and a
        // signal given during another step starts nothing.
        motion.Update();
        const gm004f* ride = AsGm004f(carrier.Get());
        if (ride != nullptr && ride->IsLegStart() != 0)
            step = 4;
        break;
    }
    case 4:
        PlayMotion(0x342, 20.0f);
        step = 5;
        [[fallthrough]];
    default:
        if (motion.Update() != 0)
            step = 2;
        break;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // Last in every step, so the carry position replaces whatever the root motion added.
    RideCarrier();
}

// Idles A and B hand over to each other at the end of their motions, 0x341 then 0x342 and round
// again. Neither calls RideCarrier, so the carrier is not stepped and no shot is fired while they
// run.
void em0078::ActIdleA()
{
    AimAtPlayer();
    if (step == 0) {
        PlayMotion(0x341, 20.0f);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, 2, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0078::ActIdleB()
{
    AimAtPlayer();
    if (step == 0) {
        PlayMotion(0x342, 20.0f);
        step = 1;
    } else if (motion.Update() != 0) {
        SetAction(kModeNormal, 1, 0, 0);
        return;
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
}

void em0078::ActFlinch()
{
    inReaction = 1;
    if (step == 0) {
        PlayMotion(0x113, 3.0f, 0x20);
        actionWord = 8;
        actionTimer = 15.0f;
        step = 1;
    } else {
        // Counts the 8 frames after the first in which the flinch asks for the player's time; each
        // request takes effect in the following update.
        if (actionWord > 0) {
            --actionWord;
            usePlayerTime = 1;
        }
        if (motion.Update() != 0) {
            SetAction(kModeNormal, hp < 1 ? 4 : 1, 0, 0);
            return;
        }
    }
    motion.ApplyRootMotion(1.0f, 1.0f);
    // The 15 runs in scaled time, so at a timeScale of 0.5 it lasts 30 frames. It only matters
    // with hp at 0, when it starts the death before the motion is over; otherwise the motion's end
    // leads to idle A.
    actionTimer -= timeScale;
    if (actionTimer <= 0.0f && hp <= 0)
        SetAction(kModeNormal, 4, 0, 0);
}

void em0078::ActDeath()
{
    flags.fetch_and(~kFlagBodyPush);
    defeated = 1;
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    usePlayerTime = 1;
    // The bonus, the drops and the kill count belong to the first frame only; step leaves 0 at the
    // end of this block so that they are given once.
    if (step == 0) {
        targetCounted = 0;
        motionEffects.effectC.KillAll(0);
        // The debug death arrives with hp left. Zeroing it stops PreUpdate and the second motion
        // layer as in an ordinary death.
        hp = 0;
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        EspManager::KillByKey(3, this, 0);
        if (gPlayer != nullptr) {
            DropDefaultCurrency();
            DropItem(0);
        }
        if (SlowMotionManager::IsRunning() != 0)
            ++gSlowMotionKillCount;
        PlaySe(1, f78::kSoundTable, 1, 0);
        EspManager::CallEffectOnObject(kOwner, 123, &timeScaleHandle, nullptr, -1, nullptr, 0);
        Deactivate();
        // Parameters 2 and 3 keep the effects under key 0 alive.
        if (parameter != 2 && parameter != 3)
            EspManager::KillByKey(0, this, 0);
        retireTime = 242.0f;
        step = 3;
    }
    Deactivate();
    // The wait follows the game clock's scale and not timeScale, which this action holds at 1.
    if (RetireAfter::Tick(retireTime, GlobalTimeScaleHandles[f78::kGameClock].GetScale())) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
    }
}

// Takes the giant away without marking it defeated and without drops, though the combo bonus is
// still given.
void em0078::ActRemoval()
{
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    timeScale = 1.0f;
    motion.SetSpeed(1.0f);
    applyVelocity = 0;
    usePlayerTime = 1;
    // hp may still be above 0 here, so this timer is what keeps hits out: BeginFrame takes 1 off
    // and the action sets it back to 2 every frame, so it never runs down.
    noDamageTimer = 2.0f;
    if (step == 0) {
        targetCounted = 0;
        AddComboBonusOnce();
        EspManager::KillByKey(1, this, 0);
        motionEffects.effectA.KillAll(0);
        motionEffects.effectB.KillAll(0);
        motionEffects.effectC.KillAll(0);
        retireTime = RetireAfter::kFrames;
        step = 1;
    }
    Deactivate();
    if (RetireAfter::Tick(retireTime, GlobalTimeScaleHandles[f78::kGameClock].GetScale())) {
        RetireAfter::Finish(*this);
        ReleaseChildren();
    }
}
