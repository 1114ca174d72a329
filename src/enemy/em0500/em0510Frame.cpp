// em0510's frame on em0500's body: the load, the strands, prop and weapon,
// the phases (Update, BeginFrame, PostUpdate), the forwarders and the hit
// intake (counter, deflect, evasion, the hit).

#include "enemy/em0510.h"

#include "obj/FamilyBody.h"
#include "obj/cEnemyPart.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "model/cModelMesh.h"
#include "obj/ChildFanOut.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSet.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "player/SpawnAimedBullet.h"
#include "prop/ScenePropWords.h"
#include "state/GameProgress.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <cmath>

namespace em0510Frame {

constexpr char kModel[] = "em0510.dat\\em0510.wmb";
constexpr char kTextures[] = "em0510.dat\\em0510.wtb";
constexpr char kBank[] = "em0510.dat\\em0510.eff";
constexpr char kCloth[2][28] = {"em0510.dat\\em0500_0_0.clp", "em0510.dat\\em0500_0_1.clp"};
constexpr char kExpression[] = "em0510.dat\\em0510.exp";
// Index matters here: CreateChildren makes entry i on bone kFirstPartBone + i, so swapping two
// entries swaps the strands at those two bones.
constexpr std::uint32_t kPartIds[em0500::kParts] = {
    0x20512, 0x20512, 0x20511, 0x20512, 0x20511, 0x20511, 0x20513, 0x20514, 0x20512, 0x20512, 0x20511,
    0x20512, 0x20511, 0x20511, 0x20513, 0x20514, 0x20517, 0x20516, 0x20515, 0x20516, 0x20517,
};
// A capsule between bones a and b. Init passes zero offsets for both ends, so the capsule ends sit
// on the bones themselves.
struct cVolumeRow {
    int a, b;
    float radius;
};
// Row order is also hit priority: PreUpdate stops at the first struck volume, so if rows 0 and 5
// are both struck in one frame, the hit is read from row 0.
constexpr cVolumeRow kVolumes[em0500::kBodyVolumes] = {
    {1, 4, 0.3f},   {8, 10, 0.2f},  {10, 11, 0.2f}, {14, 16, 0.2f}, {16, 17, 0.2f},
    {20, 21, 0.3f}, {21, 22, 0.3f}, {24, 25, 0.3f}, {25, 26, 0.3f},
};
// Window kinds 1 and 4 strike as 348, 2 as 349, 3 as 350, 5 as 369, any
// other as 347.
constexpr AttackKindRow kWindowRows[] = {{347, false}, {348, false}, {349, false}, {350, false}, {348, false},
                                         {369, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr int kSceneWord = 6;
// While this bit is set, Update and PostUpdate return at once and PreUpdate takes no hits.
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kAppWord = 2;
// The refresh mask is the two event/script bits plus 0x00400000, so PostUpdate's refresh also runs
// in a case that does not stop the timed state.
constexpr std::uint32_t kRefreshMask = 0xc0400000u, kEventOrScript = 0xC0000000u;
constexpr int kGuardEffect = 5, kGuardKey = 1;
constexpr int kCurrentAreaRoom = -2;

// The reactions by type (the rest: 30 with effect 240).
struct cSpan {
    // Both ends are inclusive: {24, 25} matches 24 and 25, and a single type is written twice, as
    // in {20, 20}.
    int first, last;
};
// The five reaction tables share no type, so the order in which TakeHit tests them does not change
// the result. A type added to two of them would go to the one tested first.
constexpr cSpan kReactA[] = {{20, 20}, {33, 33}, {198, 198}};
constexpr cSpan kReactB[] = {{21, 21}, {34, 34}, {279, 279}, {282, 282}, {291, 291}, {293, 294}};
constexpr cSpan kReactC[] = {{280, 281}, {285, 285}, {290, 290}};
constexpr cSpan kReactD[] = {{13, 13},   {24, 25},   {69, 70},   {114, 114}, {123, 123}, {161, 161},
                             {191, 191}, {219, 219}, {283, 283}, {289, 289}};
constexpr cSpan kReactKnockUp[] = {{284, 284}, {292, 292}};
// For these types TryFlinchAttack replaces its damage-based decision with an even draw. The
// overlap with the reaction tables, such as 279, is harmless: those are read later, in TakeHit, if
// the attack was not chosen.
constexpr cSpan kEvadeHalf[] = {{37, 37},   {46, 46},   {64, 65},   {113, 113}, {124, 127}, {149, 150},
                                {183, 184}, {212, 213}, {261, 261}, {279, 322}};
// These types skip TakeHit's armour branch. None is in a reaction table, so they end in the
// default reaction.
constexpr int kArmourPierce[] = {18, 19, 66, 67, 68};

template <std::size_t N>
bool In(const cSpan (&spans)[N], int type)
{
    for (const cSpan& s : spans)
        if (type >= s.first && type <= s.last)
            return true;
    return false;
}

// Callers compare the draw with a threshold, so "> 0.75f" passes about one time in four.
float Random01()
{
    return gRandom.RangeFloat(0.0f, 1.0f);
}

} // namespace em0510Frame

namespace f5 = em0510Frame;

// The assignments run after em0500's constructor and so replace whatever it put in the same
// fields.
em0510::em0510(const ObjClass& cls, std::byte* storage) : em0500(cls, storage)
{
    motionSet = &Copies510();
    overlayMember = 2;
    soundOwner = kOwner;
    groundBurstVariant = 24;
    risingShotSound = -1;
}

// Accepts null. The id is compared before the cast, and an object with the right id but another
// class still gives null, so callers must test the result.
em0510* AsEm0510(cObj* object)
{
    return object != nullptr && object->objId == em0510::kId ? dynamic_cast<em0510*>(object) : nullptr;
}

// Gives null once the prop is retired, even if the reference still resolves; callers test for null
// instead of keeping the pointer. The const_cast is there because Get is not called on a const
// reference.
cObj* em0510::Prop() const
{
    cObj* o = const_cast<cObjRef&>(prop).Get();
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

cObj* em0510::Weapon() const
{
    cObj* o = const_cast<cObjRef&>(weapon).Get();
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

void em0510::SetMeshFloatPair(float a, float b)
{
    em0500::SetMeshFloatPair(a, b);
    FanOut(prop, weapon).SetMeshFloatPair(a, b);
}

void em0510::SetSortKeyForced(std::uint32_t v)
{
    em0500::SetSortKeyForced(v);
    FanOut(prop, weapon).SetSortKeyForced(v);
}

// The freeze goes to the body and the prop but, unlike the two setters above, not to the weapon.
void em0510::SetFreeze(float frames)
{
    em0500::SetFreeze(frames);
    FanOut(prop).SetFreeze(frames);
}

void em0510::SetDisabled(int on)
{
    SetPartsDisabled(on);
    for (cObj* o : {Prop(), Weapon()})
        if (o != nullptr)
            on != 0 ? o->Disable() : o->Enable();
}

// Works by object id, not on this instance, and reduces any nonzero argument to 1.
void em0510::SetAllDisabled(int on)
{
    ObjSetDisableOfId(kId, on != 0 ? 1 : 0, f5::kCurrentAreaRoom);
}

cMotion* em0510::secondSubMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 1));
}

// Looks the object up by id, so it can be called without an instance and does nothing when no
// active one is found.
void em0510::ShowPropFlagOf(int on)
{
    if (em0510* e = AsEm0510(ObjManager::FindActiveById(kId)))
        on != 0 ? e->ShowPropFlag() : e->HidePropFlag();
}

// Empty slots and parts that are not an em0501 are skipped.
void em0510::SetPartsForceInactive(int on)
{
    for (int i = 0; i < kParts; ++i)
        if (em0501* p = AsEm0501(Part(i)))
            p->forceInactive = on != 0 ? 1 : 0;
}

void em0510::es0024Show(int on)
{
    es0024::Show(Prop(), on);
}

void em0510::es0024State(int state)
{
    es0024::SetState(Prop(), state);
}

void em0510::ReleaseParts()
{
    parts.Release();
    FanOut(prop, weapon).Release();
}

// The attachments go first, then the body through cEnemyObj directly, bypassing any em0500
// override. The bank released last is the one Init registered under kOwner.
void em0510::Release()
{
    ReleaseParts();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// Sets the mesh flags that OnEventEnd puts back with opposite values. Change the two together,
// including the early return for kind 1, or a flag stays switched after the event.
void em0510::OnEventBegin(int kind)
{
    if (kind == 1)
        return;
    if (cModelMesh* m = GetMesh(6)) {
        m->SetFlags(0x40u, 0);
        m->SetFlags(0x800000u, 1);
    }
    if (cModelMesh* m = GetMesh(3))
        m->SetFlags(0x800000u, 1);
}

void em0510::OnEventEnd(int kind)
{
    if (kind == 1)
        return;
    if (cModelMesh* m = GetMesh(6)) {
        m->SetFlags(0x40u, 1);
        m->SetFlags(0x800000u, 0);
    }
    if (cModelMesh* m = GetMesh(3))
        m->SetFlags(0x800000u, 0);
}

// The own time scale goes back to 1 before the action starts, so a scale left from earlier does
// not carry into it.
int em0510::OnCaught()
{
    fastChannelNextFrame = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    StartAction(kActCaught);
    return 1;
}

// Starts the counter without TryCounter's draws or its count of three. A dead, armoured or paired
// enemy ignores the miss.
void em0510::OnCatchMissed()
{
    if (hp > 0 && armourTimer <= 0.0f && pairHeld == 0)
        StartAction(kActCounter);
}

// The argument is unused. With hp at 0, PreUpdate takes no further hits and PostUpdate builds no
// attack windows.
void em0510::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
    StartAction(kActDeath);
}

// em0510::Init. In: the pack "em0510.dat". Out: as em0500's with its own
// bank and sounds, time channel 1, scale 2; 0 when the model or the motion
// layers do not load.
int em0510::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em0510", f5::kModel, f5::kTextures) == 0)
        return 0;
    // Cloth is optional: a missing file or an empty slot is skipped and the load goes on.
    for (int i = 0; i < 2; ++i) {
        std::uint32_t size = 0;
        if (const void* clp = FindFile(f5::kCloth[i], &size); clp != nullptr && cloths_[i] != nullptr)
            cloths_[i]->LoadClp(clp, size, this, this, 0.5f);
    }
    BindExpression(f5::kExpression);
    gaugeEnabled = 1;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(f5::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, "em0510", bank, bankSize);

    const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 1.0f);
    attackSweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    if (push_ != nullptr) {
        push_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, -1, &hitOwner, 0, 0);
        push_->weight = 200.0f;
    }
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = bodyVolume(i);
        d.SetCapsuleTwoBones(1, &hitOwner, f5::kVolumes[i].a, zero, f5::kVolumes[i].radius, f5::kVolumes[i].b,
                             zero);
        d.flags |= 2;
        d.AddRejectType(277);
    }
    timeScale = timeScaleHandle.SetChannel(1);
    fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    previousPosition = Position();
    groundFlag = 1;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    decisionWait = 60.0f;
    fastChannelNextFrame = 1;
    flinchDamage = guardEffectOn = counterHitCount = 0;
    attackWindowBlock = attack04bCooldown = turnAttackCooldown = hoverHeight = 0.0f;
    // BeginFrame takes timeScale off this each frame: 900 lasts 900 frames at scale 1 and 1800 at
    // scale 0.5.
    attack046Cooldown = 900.0f;
    attack044Cooldown = attack044ChainCooldown = rushCooldown = staggerCooldown = 0.0f;
    // No arena: its events never come due.
    eventTimerA = eventTimerB = ceilingAttackCooldown = 1.0e30f;
    noDamageTimer = 3.0f;
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    Scale() = D3DXVECTOR4(2.0f, 2.0f, 2.0f, 1.0f);
    SetDrawLayer(8);
    SetSortKey(8);
    OnMoveObjList::Add(this, 1, 1);
    SetMeshFlag8(0);
    if (cLookAtCtrl* look = LookAt()) {
        look->Set(this, 4, -1);
        look->SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0472f, 0.785398f);
    }
    // The three extra players: the sub-motion, the second and the overlay's
    // loop.
    const struct {
        const MotionNames& set;
        int number;
    } extras[3] = {{Copies510(), 0x001}, {Motions510(), 0x003}, {Motions510(), 0x900}};
    // Paired with extras by index, so both arrays must keep the same order. UpdateSubMotions
    // relies on the overlay being third as well.
    cMotion* players[3] = {subMotion(), secondSubMotion(), overlayMotion()};
    for (int i = 0; i < 3; ++i)
        if (cMotion* m = players[i]) {
            m->Bind(this, Hw::GetDefaultHeap());
            extras[i].set.Play(*m, extras[i].number, -1, 0.0f, 1.0f, 0);
            m->Update();
        }
    timedStateEnable = 1;
    return 1;
}

// em0510::CreateChildren: the 21 strands em0511-em0517 on bones 70-90, the
// prop es0024 on bone 12 (state 0), the weapon wp0205 on bone 153, then
// the start: action 0, 50000 hit points.
void em0510::CreateChildren()
{
    for (int i = 0; i < kParts; ++i)
        if (cGameObj* p = MakePartOnBone(*this, f5::kPartIds[i], kFirstPartBone + i))
            parts[static_cast<std::size_t>(i)].Set(p);
    SetMeshFlag10(1);
    // prop.Set must come before es0024State, which reaches the object through Prop() and would
    // otherwise pass null. If creation fails, the enemy runs without a prop.
    if (auto* p = dynamic_cast<cGameObj*>(ObjManager::Create(kPropId, nullptr, -1))) {
        p->AttachToBone(this, kPropBone);
        prop.Set(p);
        es0024State(0);
    }
    if (auto* w = dynamic_cast<cGameObj*>(ObjManager::Create(kWeaponId, nullptr, -1))) {
        cHeldWeapon::AttachTo(w, this, kWeaponBone);
        weapon.Set(w);
    }
    ResetToStart();
    HwDebugPrint("[em0510] strands %d, prop %d, weapon %d\n", parts.CountLive(), Prop() != nullptr ? 1 : 0,
                 Weapon() != nullptr ? 1 : 0);
    TakeDevFirstAction(kActionCount, "em0510");
}

// The motion is stepped before the matrices are built, so they reflect the start pose and not the
// one held before the reset.
void em0510::ResetToStart()
{
    SetAction(kModeNormal, kActIdle, 0, 0);
    SetHp(kMaxHp, -1);
    currencyAmount = 5000;
    fastChannelNextFrame = 1;
    Play510(0x000, -1, 0.0f, 0);
    motion.Update();
    UpdateMatrices();
}

void em0510::BeginFrame()
{
    // Unlike em0500's, its defeat word stays.
    const std::int32_t defeated = defeatedFlag;
    // The defeat word is saved before this call and written back after it, because the base
    // version resets it. Without that, a defeat recorded by TakeHit would be lost on the next
    // frame.
    em0500::BeginFrame();
    defeatedFlag = defeated;
    // Both words last one frame. They are cleared before RunAction, so an action that wants to
    // block evasion has to raise its word again each frame.
    noEvadeThisFrame = clashWindow = 0;
    // A timer may end slightly below zero, for example 0.4 - 1 = -0.6, and then stays there. Tests
    // must therefore use "> 0" and not compare with 0.
    for (float* t : {&attack046Cooldown, &attack044Cooldown, &attack044ChainCooldown, &rushCooldown,
                     &staggerCooldown})
        if (*t > 0.0f)
            *t -= timeScale;
}

// Players without a model are skipped, since they were not bound. When Update returns nonzero for
// the overlay, motion 0x900 is started again, which keeps it looping; the other two are not
// restarted here.
void em0510::UpdateSubMotions()
{
    cMotion* players[3] = {subMotion(), secondSubMotion(), overlayMotion()};
    for (int i = 0; i < 3; ++i)
        if (cMotion* m = players[i]; m != nullptr && m->GetModel() != nullptr) {
            m->SetSpeed(timeScale);
            if (m->Update() != 0 && i == 2)
                Motions510().Play(*m, 0x900, -1, 0.0f, 1.0f, 0);
        }
}

// Acts on changes of guardRaised only: guardEffectOn remembers that the effect is running, so it
// is started once and not each frame. Start and end must use the same key and owner for the end to
// find it.
void em0510::UpdateGuardEffect()
{
    if (guardRaised != 0 && guardEffectOn == 0) {
        EspManager::CallEffect(nullptr, kOwner, f5::kGuardEffect, &timeScaleHandle, this, nullptr, nullptr,
                               f5::kGuardKey, this, 0);
        guardEffectOn = 1;
    } else if (guardRaised == 0 && guardEffectOn != 0) {
        EspManager::EndByKey(15.0f, f5::kGuardKey, this, 0);
        guardEffectOn = 0;
    }
}

void em0510::Update()
{
    if (GameFlags::Test(f5::kSceneWord, f5::kHalt))
        return;
    // Queued commands are handled before the action runs, so a catch reported by the catcher takes
    // effect in this frame.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command == kCatcherCaught)
                static_cast<em0510&>(target).OnGrabPlayer();
        },
        nullptr);
    // Taken before RunAction and FollowGround can move the body, so it holds the position from the
    // start of the frame.
    previousPosition = Position();
    timeScale = timeScaleHandle.SetChannel(1);
    // Cleared before RunAction so that the action can request it again. The scale is read next
    // because the motion speed and BeginFrame's countdowns both depend on it.
    fastChannelNextFrame = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    MeasurePlayer();
    BeginFrame();
    StartDevFirstAction();
    RunAction();
    UpdateShake();
    // Unlike em0500's, also under script control.
    if (cLookAtCtrl* look = LookAt())
        look->Update(lookAtTarget, lookAtActive != 0);
    // Cleared after use: looking at the target lasts only while something raises it again each
    // frame.
    lookAtActive = 0;
    UpdateSubMotions();
    UpdateGuardEffect();
    // Ground following comes before the matrices, which would otherwise be built from the
    // uncorrected position.
    FollowGround();
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 5);
    ReportDefeat(0);
}

void em0510::UpdateAttackWindows()
{
    // The windows are passed as held while blocked, switched off or nearly stopped in time. The
    // builder is still called, so it sees the held state.
    const bool held = attackWindowBlock > 0.0f || attackWindowsOff != 0 || timeScale <= 0.01f;
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(kOwner), timedStateActive != 0, held};
    BuildSeqAttackVolumes(*this, attackWindows, kAttackVolumes, f5::kWindowKinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

void em0510::PostUpdate()
{
    if (GameFlags::Test(f5::kSceneWord, f5::kHalt))
        return;
    // In these states the sub-motions and matrices are stepped here too, after Update.
    if ((GameFlags::Word(f5::kAppWord).load() & f5::kRefreshMask) != 0) {
        UpdateSubMotions();
        UpdateMatrices();
    }
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        UpdateAttackWindows();
    cameraRecord.stage[0] = cameraView1Request;
    const bool stop = hp < 1 || GameFlags::Test(f5::kAppWord, f5::kEventOrScript);
    StepGaugedTimedState(stop, 99999.0f, 1000.0f, 600, 0, static_cast<int>(kOwner));
    // Scrolls by 0.02 a frame at scale 1, one turn in 50 frames, and wraps into 0 to 1: 0.01
    // becomes -0.01, then 0.99. Only the first coordinate moves; the second is read back and kept.
    uvScroll[0] -= timeScale * 0.02f;
    if (uvScroll[0] < 0.0f)
        uvScroll[0] += 1.0f;
    if (cModelMesh* m = GetMesh(2))
        if (const float* uv = m->GetUvScroll())
            m->SetUvScroll(uvScroll[0], uv[1]);
}

// ---- hit intake

void em0510::PreUpdate()
{
    // Runs before the early return, so the effect cooldown keeps counting while hits are being
    // ignored.
    TickEffectCooldown();
    if (GameFlags::Test(f5::kSceneWord, f5::kHalt) || hp <= 0 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    // At most one hit is taken per frame; the return after the first struck volume drops the
    // others.
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = bodyVolume(i);
        if (d.IsHit() == 0)
            continue;
        HandleHit(HitFromVolume(d));
        return;
    }
}

// The answers are tried in order and the first that accepts ends the intake, so a countered,
// deflected or evaded hit does not reach the damage in TakeHit. Returns 0 when the hit brought no
// more than damage and a shake.
int em0510::HandleHit(const HitInfo& hit)
{
    if (PlayGuardEffect(&hit) != 0 || TryCounter(hit) != 0 || TryDeflect(hit) != 0 ||
        TryFlinchAttack(hit) != 0)
        return 1;
    if (TakeHit(hit) == 0)
        return 0;
    // A reaction or the lethal hit: the player's finisher target (queued:
    // the player takes it on its own worker).
    if (gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0)
        ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
    return 1;
}

int em0510::TryCounter(const HitInfo& hit)
{
    // The distance is squared: 36 means the player must be within 6 units.
    if (gPlayer == nullptr || noReaction != 0 || stunTimer > 0.0f || playerDistSq > 36.0f || noEvadeThisFrame != 0 ||
        staggerCooldown > 0.0f)
        return 0;
    if (f5::Random01() > CounterChance(gGameProgress.difficulty, hit.type) || !Counterable(hit.type))
        return 0;
    // A hit from outside the front is let through about three times in four here, so counters from
    // behind are possible but slower to build up.
    if (!FromFront(hit) && f5::Random01() > 0.25f)
        return 0;
    // Counts hits that passed the checks above, not hits in a row. The first two return 0 and go
    // on to the other answers; the third starts the counter. The count is kept between hits until
    // then.
    if (++counterHitCount < 3)
        return 0;
    ObjCommandQueue::Push(gPlayer, kPlayerRecoilRequest, 1);
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    counterHitCount = 0;
    StartAction(kActCounter);
    return 1;
}

// em0510::TryDeflect: the light shots (types 0-7) from the front at d >= 9.
int em0510::TryDeflect(const HitInfo& hit)
{
    // The cast to unsigned also refuses negative types, since -1 becomes a huge value. The squared
    // 9 is a distance of 3 units: nearer shots are not deflected.
    if (noReaction != 0 || reacting != 0 || pairHeld != 0 || armourTimer > 0.0f || noDeflectThisFrame != 0 ||
        staggerCooldown > 0.0f || playerDistSq < 9.0f || static_cast<unsigned>(hit.type) > 7u)
        return 0;
    if (!FromFront(hit, 0.6f))
        return 0;
    // The spark is placed half a unit back along the shot's path from the contact point, towards
    // where it came from.
    const D3DXVECTOR4 at(hit.contact.x - hit.direction.x * 0.5f, hit.contact.y - hit.direction.y * 0.5f,
                         hit.contact.z - hit.direction.z * 0.5f, 1.0f);
    ::SpawnHitEffect(*this, 1, 10, at, hit.direction, 0, 0.0f);
    if (gPlayer != nullptr) {
        gPlayer->PlaySe(218, 0x10010, 1, 0);
        // The shot goes back the way it came, with the same type and damage as the one that hit.
        const D3DXVECTOR4 reversed(-hit.direction.x, -hit.direction.y, -hit.direction.z, 0.0f);
        SpawnAimedBullet(this, hit.type, hit.contact, reversed, hit.damage);
    }
    StartAction(kActGuard, guardRaised != 0 ? 1 : 0);
    return 1;
}

int em0510::TryFlinchAttack(const HitInfo& hit)
{
    if (noReaction != 0 || pairHeld != 0 || stunTimer > 0.0f || noEvadeThisFrame != 0 || staggerCooldown > 0.0f ||
        static_cast<unsigned>(hit.type) <= 7u)
        return 0;
    // With 50000 hit points, the threshold drops from 500 to 250 once 25000 or fewer remain.
    const int threshold = hp * 2 <= maxHp ? 250 : 500;
    bool wanted = forceFlinchAttack != 0 || (flinchDamage >= threshold && f5::Random01() > 0.75f);
    // Overrides the damage-based result in both directions. With flinchDamage at 600, a type 46
    // hit still evades on an even draw, and with 0 it may evade too. A forced attack skips this.
    if (forceFlinchAttack == 0 && gPlayer != nullptr) {
        if (hit.type == 325)
            wanted = f5::Random01() > 0.75f;
        else if (f5::In(f5::kEvadeHalf, hit.type))
            wanted = f5::Random01() > 0.5f;
    }
    if (!wanted)
        return 0;
    // PreUpdate ignores hits while this timer is above zero, which covers the start of the attack.
    noDamageTimer = 15.0f;
    flinchDamage = 0;
    const float r = f5::Random01();
    // Splits the draw in thirds: 0.5 gives 1, the action after kActSwipeA. The three swipe actions
    // must stay consecutive. Beyond 6 units the lunge replaces them about three times in four.
    const int e = r <= 0.33f ? 0 : r <= 0.66f ? 1 : 2;
    if (playerDistSq > 36.0f && f5::Random01() > 0.25f)
        StartAction(kActLunge);
    else
        StartAction(kActSwipeA + e);
    return 1;
}

// em0510::TakeHit: the lethal hit leaves exactly 0 and defeatedFlag, and
// starts nothing; otherwise armour shakes and the reactions by type.
int em0510::TakeHit(const HitInfo& hit)
{
    // Damage is applied before the branches below, so armour and light hits suppress the reaction
    // but not the loss of hit points.
    TakeHitDamage(hit, kOwner);
    if (hp <= 0) {
        hp = 0;
        defeatedFlag = 1;
        return 1;
    }
    const int t = hit.type;
    // Armour or the timed state turns a flinching hit into a shake. Returning 0 also keeps
    // HandleHit from offering the finisher target.
    if ((armourTimer > 0.0f || timedStateActive != 0) && CanFlinch(t) != 0 &&
        std::find(std::begin(f5::kArmourPierce), std::end(f5::kArmourPierce), t) == std::end(f5::kArmourPierce)) {
        shakeFrames = 10.0f;
        return 0;
    }
    if (t >= 0 && t <= 10) {
        shakeFrames = 10.0f;
        return 0;
    }
    if (t == 277) {
        if (groundFlag != 0 && reacting == 0)
            StartAction(kActHitReactA);
        shakeFrames = 10.0f;
        return 0;
    }
    const D3DXVECTOR3 at(hit.contact.x, hit.contact.y, hit.contact.z);
    const auto effect = [&](int n) { EspManager::CallEffectAt(1, n, &timeScaleHandle, &at, nullptr, 0, nullptr, 0); };
    // Defaults for types in no table. For example, 50 gives kActHitReactB with effect 240, while
    // 284 gives kActKnockUp with 242.
    int next = kActHitReactB, fx = 240;
    if (f5::In(f5::kReactA, t))
        next = kActHitReactA;
    else if (f5::In(f5::kReactB, t))
        next = kActHitReactB;
    else if (f5::In(f5::kReactC, t))
        next = kActHitReactC, fx = 242;
    else if (f5::In(f5::kReactD, t))
        next = kActHitReactD, fx = 242;
    else if (f5::In(f5::kReactKnockUp, t))
        next = kActKnockUp, fx = 242;
    effect(fx);
    StartAction(next);
    return 1;
}
