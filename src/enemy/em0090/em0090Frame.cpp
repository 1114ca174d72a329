// The em0090's frame: its catalogue members, the load, the companions and
// et0011, the phases (Update, PostUpdate, BeginFrame), the idle loop, the
// stun marker, the timed state, the arena axis and the release.

#include "enemy/em0090.h"
#include "enemy/em0090/em0090Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/GroundHelpers.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/StunMarker.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/cPlayerView.h"
#include "sound/SoundApi.h"
#include "state/GameProgress.h"
#include "state/TimeScale.h"

#include <atomic>
#include <cmath>

namespace em0090Frame {

constexpr char kModel[] = "em0090.dat\\em0090.wmb";
constexpr char kTextures[] = "em0090.dat\\em0090.wtb";
constexpr char kBank[] = "em0090.dat\\em0090.eff";
constexpr char kBankName[] = "em0090";
constexpr std::uint32_t kCompanionIds[em0090::kCompanions] = {0x20091, 0x20092, 0x20093, 0x20094, 0x20095};
constexpr std::uint32_t kEt0011 = 0x60011;
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr int kCurrency = 1500;
constexpr float kStunThreshold = 300.0f;
constexpr int kIdleLoopEntry = 22;
constexpr float kMarkerHeight = 6.5f;
constexpr std::uint32_t kArenaRoom = 0x520;
constexpr float kPushWeight = 9999990.0f;
constexpr float kTimedFrames = 600.0f;
constexpr float kChargeToBegin = 1000.0f;

// Init can run for several em0090 and on more than one thread. Each flag is raised with an
// exchange, so just one caller sees false and prints. Relaxed order is enough because no other
// data hangs on the flags.
std::atomic<bool> gBankReported{false};
std::atomic<bool> gKeptReported{false};

} // namespace em0090Frame

namespace fr = em0090Frame;
namespace sh = em0090Shared;

// Only looks up the members by kind and index; their shapes, owners and queries are set in Init.
// The segment alphas start at 1 so that a mesh is opaque before any fade has run.
em0090::em0090(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    bodyDamage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    coreDamage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 1));
    sweepQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    upperPush_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    lowerPush_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 1));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (float& a : segmentAlpha)
        a = 1.0f;
}

void em0090::StartSetPiece(cGameObj* enemy, cPlayerView* player)
{
    if (enemy != nullptr && player != nullptr)
        player->EnterEnemyAction(kPlayerSetPiece, enemy, 0);
}

// The order is the five companions, et0011, then the stun marker. SetDisabled and ReleaseChildren
// both go through this list, so a new child must be added here and the count of 7 raised with it.
ChildFanOut<7> em0090::Children()
{
    return FanOut(companions[0], companions[1], companions[2], companions[3], companions[4], et0011Object,
                  stunMarker);
}

// Gives null for an index out of range, an empty slot, a retired object or one of another type. A
// companion can go away between frames, so callers ask again each time and test the result instead
// of keeping the pointer.
em009xCompanion* em0090::Companion(int i) const
{
    if (i < 0 || i >= kCompanions)
        return nullptr;
    cObj* o = const_cast<cPartSlots<kCompanions>&>(companions)[static_cast<std::size_t>(i)].Get();
    if (o == nullptr || o->IsRetired())
        return nullptr;
    return AsEm009xCompanion(o);
}

void em0090::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    companions.Fan().SetMeshFloatPair(a, b);
}

void em0090::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    companions.Fan().SetSortKeyForced(v);
}

void em0090::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    companions.Fan().SetFreeze(frames);
}

// Reaches all seven children, while the mesh float pair, sort key and freeze above are passed on
// to the companions alone.
void em0090::SetDisabled(int disable)
{
    Children().SetDisabled(*this, disable);
}

// em0090::Init. In: the pack "em0090.dat", startMode, startFlags. Out: 10000
// hit points, the volumes, the first action (1, or 3 at step 4 for mode 1);
// 0 when the model or the motion layers do not load.
int em0090::Init()
{
    // A failed load returns before the target list, the effect bank or the move list has heard of
    // this object, so this path has nothing to undo.
    if (FamilyBody::LoadModelAndLayers(*this, "em0090", fr::kModel, fr::kTextures) == 0)
        return 0;
    // Needs the loaded model. The dents, the fade and the segment visibility all work from these
    // cached bones and skip a null one.
    FindSegmentBones();
    SetHp(kStartHp, -1);
    previousHpAtHit = hp;
    currencyAmount = fr::kCurrency;
    stunThreshold = fr::kStunThreshold;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    lockOnBone = subAimBone = kCoreBone;
    enemyCandidate = 1;
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // A bank that is not there does not fail Init; the enemy runs on without its effects.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0090] %s is not registered: its effects do not show\n", fr::kBank);

    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    sweepQuery().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    // These two shapes match the closed shape in SetBodyShape: radius 5.5 at the origin and radius
    // 3 centred 5.5 below it. Change both places together, or the body changes size on its first
    // Update.
    upperPush().SetUprightCapsule(origin, 5.5f, 0.0f, 0, &hitOwner, 0, 0);
    lowerPush().SetUprightCapsule(D3DXVECTOR4(0.0f, -5.5f, 0.0f, 1.0f), 3.0f, 0.0f, 0, &hitOwner, 0, 0);
    upperPush().weight = lowerPush().weight = fr::kPushWeight;
    bodyDamage().SetSphere(1, &hitOwner, 0, origin, 5.5f);
    coreDamage().SetSphere(1, &hitOwner, kCoreBone, origin, 1.0f);
    bodyDamage().flags |= 2;
    coreDamage().flags |= 2;

    timeScale = timeScaleHandle.SetChannel(2);
    fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    gravity = 0.01f;
    previousPosition = Position();
    groundFlag = 1;
    // The body stays inactive and does not push until the first BeginFrame, which turns both back
    // on.
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    staggerGauge = 0;
    lastHitType = 11;
    lastHitDirection = D3DXVECTOR4(0.0f, 0.0f, 1.0f, 1.0f);
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = 100.0f;

    if (variant == 1) {
        SetAction(kModeNormal, kActStrike91, 4, 0);
        PlayMotion(0x051, false);
    } else {
        SetAction(kModeNormal, kActEntry, 0, 0);
        PlayMotion(0x002, false);
    }
    // Steps the motion just chosen and rebuilds the matrices, so the bones hold its pose before
    // the first Update.
    motion.Update();
    UpdateMatrices();
    noDamageTimer = 3.0f;

    ResetDents();
    ClearGlow();
    // Zero means not playing, so UpdateBodyEffects starts the effect of each body it finds on.
    for (std::int32_t& on : bodyEffectOn)
        on = 0;
    SetDrawLayer(8);
    SetLightMask(8);
    contactTest = 1;
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);
    // Its sounds follow the core.
    soundPart = kCoreBone;

    finisherEnabled = 1;
    cPlayerView* player = MainPlayerView();
    // A negative value here means the top bit of the spawn word is set. That bit, a player already
    // held by an enemy, or variant 2 each turn the finisher off.
    if (static_cast<std::int32_t>(spawnWordA) < 0 || (player != nullptr && player->EnemyHoldWord() != 0) ||
        variant == 2)
        finisherEnabled = 0;
    finisherHints = finisherOffered = 0;
    EspManager::CallEffect(nullptr, kOwner, 22, &timeScaleHandle, this, nullptr, nullptr, 0, this, 0);
    timedStateEnable = 1;
    // Kept as written; reported once a run so a reader knows.
    if (!fr::gKeptReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0090] IsFinished waits on a word nothing raises; em0095's re-hit pause never takes\n");
    return 1;
}

// em0090::CreateChildren: em0091..em0095 in order (each inactive at once),
// then et0011 with spawn word 1 = 1. A companion not made stays null.
void em0090::CreateChildren()
{
    int made = 0;
    for (int i = 0; i < kCompanions; ++i) {
        ObjSpawnInfo record;
        cObj* o = ObjManager::Create(fr::kCompanionIds[i], &record, -1);
        if (AsEm009xCompanion(o) == nullptr)
            continue;
        o->Deactivate();
        AsEm009xCompanion(o)->driven = 1;
        // Stored by its own index, not by the number made, so a failed creation leaves a gap and
        // the later companions keep their places.
        companions[static_cast<std::size_t>(i)].Set(o);
        ++made;
    }
    SetMeshFlag10(1);
    ObjSpawnInfo fx;
    fx.variant = 1;
    if (cObj* o = ObjManager::Create(fr::kEt0011, &fx, -1))
        et0011Object.Set(o);
    HwDebugPrint("[em0090] hp %d companions %d\n", static_cast<int>(hp), made);
}

void em0090::ReleaseChildren()
{
    Children().Release();
    // The handle goes back to -1 after the stop, so a second release does not stop a sound it no
    // longer owns.
    if (idleLoop >= 0) {
        SoundStop(static_cast<std::uint32_t>(idleLoop), 3.0f);
        idleLoop = -1;
    }
}

void em0090::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

void em0090::ForceDeath(int kind)
{
    static_cast<void>(kind);
    // With hp at 0, PostUpdate no longer builds attack volumes, the timed state is told to stop
    // and the stun marker goes off.
    hp = 0;
    SetAction(kModeNormal, kActVanish, 0, 0);
}

// ---- the phases

void em0090::Update()
{
    if (sh::Frozen())
        return;
    // Must be taken before anything moves the body: GroundSnap later compares it with the position
    // that RunAction and ApplyVelocity leave.
    previousPosition = Position();
    UpdateTimeScale();
    UpdateTargetInfo();
    // Puts the per-frame defaults back before the action runs, so whatever the action changes
    // holds for this frame only and must be set again in the next.
    BeginFrame();
    RunAction();
    if (em009xCompanion* c = Companion(2))
        c->OwnerUpdate();
    ApplyVelocity();
    // Reset after ApplyVelocity has used it, so a gravity chosen by an action lasts one frame. At
    // 0.01 and time scale 1, a rising body loses 0.01 of speed a frame and a falling one gains
    // 0.0035.
    gravity = 0.01f;
    UpdateStunMarker();
    OfferFinisher();
    UpdateShake();
    hitTaken = 0;
    // Read after RunAction, so the push shapes follow the motion the action has just set.
    // FollowGround and the matrices come later, so the matrices include the landed position and
    // the shake.
    exposed = motion.seq.TestFlagA(0) != 0 ? 1 : 0;
    SetBodyShape(exposed);
    FollowGround();
    UpdateMatrices();
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

// The player's channel while asked for (the ask cleared), else channel 2;
// the companions run at the ring's scale.
void em0090::UpdateTimeScale()
{
    timeScaleHandle.SetChannel(usePlayerTime != 0 ? 1 : 2);
    // The request lasts one frame. One raised by an action takes effect in the next Update, since
    // the scale for this frame is already chosen.
    usePlayerTime = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    for (int i = 0; i < kCompanions; ++i)
        if (em009xCompanion* c = Companion(i)) {
            c->motion.SetSpeed(timeScale);
            c->timeScale = timeScale;
        }
}

void em0090::PostUpdate()
{
    if (sh::Frozen())
        return;
    const D3DXMATRIX rotation = RotationMatrix();
    for (int i = 0; i < kCompanions; ++i)
        if (em009xCompanion* c = Companion(i)) {
            c->Position() = Position();
            c->Angles() = Angles();
            c->SetRotationMatrix(rotation);
            c->RebuildInverseRotation();
            // UpdateTimedState runs further down, so a timed state that begins or ends in this
            // frame reaches the companions in the next one.
            c->doubleDamage = timedStateActive != 0 ? 1 : 0;
            c->OwnerPostUpdate();
        }
    if (GameFlags::Test(sh::kAppWord, sh::kEventHolds))
        UpdateMatrices();
    // Dents are added straight onto the bones' world matrices, so they must follow the last
    // UpdateMatrices; a later rebuild would wipe them out.
    UpdateDents();
    UpdateMoveDelta();
    if (hp > 0)
        UpdateAttacks();
    UpdateTimedState();
    UpdateMeshVisibility();
    // Must follow UpdateMeshVisibility, whose ShowAllMeshes would bring back the segments hidden
    // here.
    UpdateSegmentVisibility();
    UpdateBodyEffects();
    UpdateIdleLoop();
    // This is the y part of the body's up axis, the cosine of its lean. A lean of 30 degrees gives
    // about 0.87 and is not tilted; 60 degrees gives 0.5 and is.
    tilted = RotationMatrix()._22 < 0.7f ? 1 : 0;
    WriteCameraRecord();
}

// One record an object: two em0090 on two workers never share a word.
void em0090::WriteCameraRecord()
{
    cameraRecord.wideView = wideView;
}

void em0090::BeginFrame()
{
    exposed = inStun = 0;
    inReaction = attackActive = 0;
    applyVelocity = applyVelocityB = 1;
    // Counts frames and ignores the time scale. The 3.0 set by Init goes 2, 1, 0 over three calls,
    // and a fraction left over drops to 0 instead of going negative.
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
    for (int i = 0; i < kCompanions; ++i)
        if (em009xCompanion* c = Companion(i)) {
            // Companions are switched off every frame, so an action that wants one active must
            // activate it again each time it runs. The first and fourth also lose their body push.
            c->Deactivate();
            if (i == 0 || i == 3)
                c->flags.fetch_and(~kFlagBodyPush);
        }
}

void em0090::RunAction()
{
    ObjActionTable<em0090, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0090& e) {
        ObjLogFirstEntry("em0090", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

void em0090::UpdateIdleLoop()
{
    // The request is cleared below, so the loop plays on only while something raises it every
    // frame. A negative handle means no loop is playing, which keeps a held request from starting
    // a second one.
    if (idleLoopRequest != 0 && idleLoop < 0)
        idleLoop = PlaySe(fr::kIdleLoopEntry, static_cast<int>(kOwner), 1, 0);
    else if (idleLoopRequest == 0 && idleLoop >= 0) {
        SoundStop(static_cast<std::uint32_t>(idleLoop), 30.0f);
        idleLoop = -1;
    }
    idleLoopRequest = 0;
}

void em0090::UpdateStunMarker()
{
    if (hp > 0)
        DecayStun();
    // Sampled before the meter drops, so the marker still shows in the frame that empties it. A
    // dead body loses the marker, but its meter goes on running down.
    const bool stunned = stunMeter > 0.0f;
    if (stunned)
        stunMeter -= timeScale;
    StunMarker::Update(*this, stunMarker, stunned && hp > 0, fr::kMarkerHeight);
}

void em0090::UpdateTimedState()
{
    bool accessory = false;
    const bool stop = hp < 1 || GameFlags::Test(sh::kAppWord, 0x80000000u | sh::kEventHolds);
    const bool wasOn = timedStateActive != 0;
    const int mayBegin = StepTimedState(stop, accessory);
    // The state ended in this step. Returning here keeps it from beginning again in the same
    // frame, even with enough damage stored.
    if (wasOn && timedStateActive == 0) {
        for (int i = 0; i < kCompanions; ++i)
            if (em009xCompanion* c = Companion(i))
                c->SetHighlight(false);
        return;
    }
    if (mayBegin == 0)
        return;
    // Lifts the total far above the 1000 needed, leaving CanEnterTimedState as the only condition.
    if (accessory)
        damageTotal = 99999.0f;
    if (CanEnterTimedState() != 0 && damageTotal >= fr::kChargeToBegin) {
        BeginTimedState(static_cast<std::uint32_t>(fr::kTimedFrames));
        for (int i = 0; i < kCompanions; ++i)
            if (em009xCompanion* c = Companion(i))
                c->SetHighlight(true);
        PlaySe(0, static_cast<int>(kOwner), 1, 0);
    }
}

// Room 0x520 only: the up axis turned fully toward the world's vertical
// axis (the horizontal line from the body to x = z = 0).
int em0090::AlignToArenaAxis()
{
    if (cGameProgress::GetCurrentRoom() != static_cast<int>(fr::kArenaRoom))
        return 0;
    const D3DXVECTOR4& p = Position();
    const float len = std::sqrt(p.x * p.x + p.z * p.z);
    // A body at x = 3, z = 4 has length 5 and gets the up axis (-0.6, 0, -0.8). On the axis itself
    // there is no direction to turn to, so it keeps its pose; 1 is still returned, and
    // FollowGround then skips its slope alignment.
    if (len > 1.0e-5f)
        TurnUpAxisToward(*this, D3DXVECTOR3(-p.x / len, 0.0f, -p.z / len), 1.0f, sh::kPi);
    return 1;
}

void em0090::UpdateShake()
{
    if (shakeCount <= 0.0f)
        return;
    // The count is also the strength, so the shake dies away. A count of 10 drops to 9 and moves
    // the bone by up to 0.09 on x and z; a count of 1 drops to 0 and adds nothing.
    shakeCount -= 1.0f;
    if (cModelNode* bone = GetBone(0)) {
        bone->translation.x += gRandom.RangeFloat(-1.0f, 1.0f) * shakeCount * 0.01f;
        bone->translation.z += gRandom.RangeFloat(-1.0f, 1.0f) * shakeCount * 0.01f;
    }
}

em0090* AsEm0090(cObj* object)
{
    return object != nullptr && object->objId == em0090::kId ? dynamic_cast<em0090*>(object) : nullptr;
}

em009xCompanion* AsEm009xCompanion(cObj* object)
{
    // The range test relies on the ids from em0091 to em0095 having no other object between them;
    // the dynamic_cast still gives null for a wrong type.
    if (object == nullptr || object->objId < em0091::kId || object->objId > em0095::kId)
        return nullptr;
    return dynamic_cast<em009xCompanion*>(object);
}
