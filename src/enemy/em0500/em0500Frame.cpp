// em0500's frame: its catalogue members, the load and the strands, the
// phases (Update, BeginFrame, the player's measure, the ground, PostUpdate,
// the fade), the forwarding operations and room 0x530's calls.

#include "enemy/em0500.h"

#include "camera/CameraManager.h"
#include "camera/CameraObjectRequests.h"
#include "camera/cCameraBase.h"
#include "enemy/LabTowerWords.h"
#include "obj/FamilyBody.h"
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
#include "hw/memory/HwHeap.h"
#include "hw/os/DevSettings.h"
#include "model/cCloth.h"
#include "model/cExpressionCtrl.h"
#include "obj/cLookAtCtrl.h"
#include "model/cModelMesh.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/GroundHelpers.h"
#include "obj/MotionNames.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SeqAttackVolumes.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "sound/SoundApi.h"
#include "state/StateFlags.h"

#include <algorithm>
#include <atomic>
#include <cmath>

namespace em0500Frame {

constexpr char kModel[] = "em0500.dat\\em0500.wmb";
constexpr char kTextures[] = "em0500.dat\\em0500.wtb";
constexpr char kBank[] = "em0500.dat\\em0500.eff";
constexpr char kBankName[] = "em0500";
constexpr char kCloth[2][28] = {"em0500.dat\\em0500_0_0.clp", "em0500.dat\\em0500_0_1.clp"};
constexpr char kExpression[] = "em0500.dat\\em0500.exp";
constexpr int kSceneWord = 6;
// These two masks are tested against word 6 (kSceneWord), while the masks after kAppWord belong to
// word 2. The same bit value means different things in the two words: 0x40000000 stops the cloth
// in one and marks a running event in the other.
constexpr std::uint32_t kHalt = 0x20000000u, kClothStop = 0x40000000u;
constexpr int kAppWord = 2;
// kEventOrScript is the union of its neighbours, 0x40000000 | 0x80000000 = 0xC0000000, so a change
// to either bit has to be carried into it by hand.
constexpr std::uint32_t kEventRuns = 0x40000000u, kEventOrScript = 0xC0000000u, kNoLookAt = 0x80000000u;
// The strands by bone 70 + i.
constexpr std::uint32_t kPartIds[em0500::kParts] = {
    0x20502, 0x20502, 0x20501, 0x20502, 0x20501, 0x20501, 0x20503, 0x20504, 0x20502, 0x20502, 0x20501,
    0x20502, 0x20501, 0x20501, 0x20503, 0x20504, 0x20507, 0x20506, 0x20505, 0x20506, 0x20507,
};
// One capsule of the body: it runs from bone a to bone b with the given radius. The row's index is
// also the index of the damage volume it shapes.
struct cVolumeRow {
    int a, b;
    float radius;
};
// The row order is a priority: PreUpdate walks the volumes by index and handles the first one that
// was hit, so when one blow touches several capsules the earliest row decides.
constexpr cVolumeRow kVolumes[em0500::kBodyVolumes] = {
    {1, 4, 0.3f},   {8, 10, 0.2f},  {10, 11, 0.2f}, {14, 16, 0.2f}, {16, 17, 0.2f},
    {20, 21, 0.2f}, {21, 22, 0.2f}, {24, 25, 0.2f}, {25, 26, 0.2f},
};
constexpr int kRejectType = 277;
// Window kinds 1 and 4 strike as 335, 2 as 336, 3 as 337, 5 as 335 (with
// the extra 120, below), any other as 334.
constexpr AttackKindRow kWindowRows[] = {{334, false}, {335, false}, {336, false}, {337, false}, {335, false},
                                         {335, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTimedCue = 0, kLoopEntry = 23;
constexpr int kStandingEffect = 1, kGuardEffect = 5, kGuardKey = 1;
constexpr int kLookAtBone = 4;
// The camera sway: its interval and the angle, large while state flag 6
// holds; none while state flag 9 holds.
constexpr float kSwayInterval = 8.0f, kSwayWide = 0.0349066f, kSwayNarrow = 0.00436332f;
constexpr int kWideSwayFlag = 6, kNoSwayFlag = 9;
// Mesh 4 glows red through the timed state.
constexpr int kTintMesh = 4;
constexpr float kLoopStopFrames = 30.0f, kReleaseStopFrames = 3.0f;

// Shared by all em0500 objects, so a missing effect bank is reported once per run and not once per
// spawn. Relaxed order is enough because no other data is published through the flag.
std::atomic<bool> gBankReported{false};

// Update and PostUpdate both leave at once while this holds. PreUpdate tests the same word and bit
// with plain numbers, so a change here must be made there too.
bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

} // namespace em0500Frame

namespace fr = em0500Frame;

// Caches the catalogue members by kind and index, so the later phases need no lookup. The casts
// are unchecked: each index must name a member of the kind it is cast to. A cached pointer can be
// null, and the loops over the cloths and attack volumes test for that.
em0500::em0500(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kBodyVolumes; ++i)
        bodyVolumes_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    for (int i = 0; i < 2; ++i) {
        queries_[i] = static_cast<cColck*>(Member(ObjMem::Colck, i));
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
    }
    push_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        attackVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// The id is compared first, so the dynamic cast runs only on objects that carry em0500's id. A
// null object, another id and a failed cast all give null, which the battle entries below take as
// nothing to do.
em0500* AsEm0500(cObj* object)
{
    return object != nullptr && object->objId == em0500::kId ? dynamic_cast<em0500*>(object) : nullptr;
}

cMotion* em0500::subMotion() const
{
    return static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

cObj* em0500::Part(int i) const
{
    // The unsigned cast lets one comparison reject both ends: -1 becomes 4294967295, which is not
    // below kParts.
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kParts))
        return nullptr;
    cObj* o = const_cast<cPartSlots<kParts>&>(parts)[static_cast<std::size_t>(i)].Get();
    // A retired strand counts as missing even while its slot still holds it, so callers need only
    // one null test.
    return o != nullptr && !o->IsRetired() ? o : nullptr;
}

cLookAtCtrl* em0500::LookAt() const
{
    return static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
}

// Applies the same retired rule as Part to the arena gimmick. Code that needs a usable object goes
// through here; PreUpdate's search looks at the raw slot instead, because it only asks whether the
// slot is empty.
cGameObj* em0500::ArenaGimmick() const
{
    cObj* o = arenaGimmick.Get();
    return o != nullptr && !o->IsRetired() ? static_cast<cGameObj*>(o) : nullptr;
}

// Event cloth numbers start at 2 for the strands: 2 is strand 0 and, with 21 strands, 22 is strand
// 20. Numbers 0 and 1, numbers past the end, and strands that are absent, retired or not an em0501
// give null.
cCloth* em0500::EventCloth(int index)
{
    if (index < 2 || index > kParts + 1)
        return nullptr;
    em0501* piece = AsEm0501(Part(index - 2));
    return piece != nullptr ? piece->pieceCloth() : nullptr;
}

// The strands are objects of their own, so a drawing value set on the body does not reach them
// unless it is fanned out. The base is named explicitly because a plain call would recurse into
// this override.
void em0500::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    parts.Fan().SetMeshFloatPair(a, b);
}

void em0500::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    parts.Fan().SetSortKeyForced(v);
}

// Passes the freeze on to the strands, so the hit stop set by TryCounter and TakeHitDamage holds
// them for the same number of frames as the body.
void em0500::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    parts.Fan().SetFreeze(frames);
}

// Despite its name this covers the body too, but differently: the body only has its flag bit
// changed, while each live strand goes through its own Disable or Enable.
void em0500::SetPartsDisabled(int flag)
{
    if (flag != 0)
        flags.fetch_or(kFlagDisabled);
    else
        flags.fetch_and(~kFlagDisabled);
    for (int i = 0; i < kParts; ++i)
        if (cObj* p = Part(i))
            flag != 0 ? p->Disable() : p->Enable();
}

void em0500::EventHide()
{
    // The cloth is only asked to reset through a request field; nothing is simulated here.
    for (cCloth* c : cloths_)
        if (c != nullptr)
            c->resetRequest = 1;
    for (int i = 0; i < kParts; ++i)
        if (auto* p = dynamic_cast<cGameObj*>(Part(i)))
            p->EventHide();
}

void em0500::ReleaseParts()
{
    parts.Release();
    FanOut(grabProp).Release();
    // The request is dropped together with the sound. Left standing, it would make the next
    // UpdateLoopSound start the loop again with the strands already gone.
    loopSoundRequest = 0;
    StopLoopSound(fr::kReleaseStopFrames);
}

// The loop stops over the frames and is forgotten.
void em0500::StopLoopSound(float frames)
{
    // Zero means that no loop is playing, so repeated stops do nothing. Clearing the handle
    // afterwards is also what allows UpdateLoopSound to start a new loop later.
    if (loopSound == 0)
        return;
    SoundStop(static_cast<std::uint32_t>(loopSound), frames);
    loopSound = 0;
}

// em0500::Init. In: the pack "em0500.dat". Out: the volumes, the timers,
// time channel 2; 0 when the model or the motion layers do not load. The
// cloth, expression, bank and sounds may be missing.
int em0500::Init()
{
    // The model is loaded before anything is registered, so this early return leaves no target
    // entry, effect bank or move-list entry behind to undo.
    if (FamilyBody::LoadModelAndLayers(*this, "em0500", fr::kModel, fr::kTextures) == 0)
        return 0;
    for (int i = 0; i < 2; ++i) {
        std::uint32_t size = 0;
        if (const void* clp = FindFile(fr::kCloth[i], &size); clp != nullptr && cloths_[i] != nullptr)
            cloths_[i]->LoadClp(clp, size, this, this, 0.5f);
    }
    BindExpression(fr::kExpression);
    gaugeEnabled = 1;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(kFlagTargetable | kFlagAlwaysLockable);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // The exchange stands second in the condition on purpose: it is reached only when the bank is
    // missing, so a good load does not use up the single report.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0500] %s is not registered: its effects do not show\n", fr::kBank);

    const D3DXVECTOR4 zero(0.0f, 0.0f, 0.0f, 1.0f);
    attackSweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    if (push_ != nullptr) {
        push_->SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, -1, &hitOwner, 0, 0);
        push_->weight = 200.0f;
    }
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = bodyVolume(i);
        // Both ends use a zero offset, so each capsule runs exactly from one bone's origin to the
        // other's and follows the pose without further work.
        d.SetCapsuleTwoBones(1, &hitOwner, fr::kVolumes[i].a, zero, fr::kVolumes[i].radius, fr::kVolumes[i].b, zero);
        d.flags |= 2;
        d.AddRejectType(fr::kRejectType);
    }

    timeScale = timeScaleHandle.SetChannel(2);
    fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    previousPosition = Position();
    groundFlag = 1;
    // The body starts inactive and without body push. BeginFrame turns both on again, so em0500
    // begins to take part in its first Update that is not halted.
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    decisionWait = 60.0f;
    // Channel 2 was chosen above, but this flag makes the first Update take channel 1 for one
    // frame and then return to 2.
    fastChannelNextFrame = 1;
    flinchDamage = guardEffectOn = counterHitCount = 0;
    ceilingAttackCooldown = 600.0f;
    attackWindowBlock = attack04bCooldown = turnAttackCooldown = hoverHeight = 0.0f;
    eventTimerB = eventTimerA = 3600.0f;
    eventCDone = eventBDone = 0;
    // PreUpdate ignores hits while this is above zero, so a newly made body cannot be hit during
    // its first frames.
    noDamageTimer = 3.0f;
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = 100.0f;
    SetDrawLayer(8);
    SetSortKey(8);
    OnMoveObjList::Add(this, 1, 1);
    SetMeshFlag8(0);
    EspManager::CallEffect(nullptr, kOwner, fr::kStandingEffect, &timeScaleHandle, this, nullptr, nullptr, 0, this,
                           0);
    if (cLookAtCtrl* look = LookAt()) {
        look->Set(this, fr::kLookAtBone, -1);
        look->SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0472f, 0.785398f);
    }
    // The second player runs 001 all the time; the third waits for the
    // overlays of the scripted actions.
    if (cMotion* sub = subMotion()) {
        // Update steps this player only when it has a model, so the binding has to come before the
        // play call. The immediate Update gives it a pose before the first frame.
        sub->Bind(this, Hw::GetDefaultHeap());
        OwnMotions().Play(*sub, 0x001, -1, 0.0f, 1.0f, 0);
        sub->Update();
    }
    // The overlay is bound but nothing is played on it. With overlayMotionActive at 0, Update
    // leaves it alone until something raises that flag.
    if (cMotion* overlay = OverlayMotion())
        overlay->Bind(this, Hw::GetDefaultHeap());
    overlayMotionActive = 0;
    // The battle phase starts at 0 here, so ResumeFromCheckpoint has to be called after Init;
    // called earlier, its phase and eventCDone would be overwritten.
    phase = noComboCredit = loopSound = loopSoundRequest = resumedAtCheckpoint = 0;
    cameraSwayOff = finisherAccepted = playerRiding = 0;
    timedStateEnable = 1;
    // Holds back PreUpdate's distance check on the rider until 120 frames, counted at the body's
    // time scale, have passed.
    rideGraceTimer = 120.0f;
    return 1;
}

// em0500::CreateChildren: the 21 strands on bones 70-90 (a strand not made
// leaves its slot empty), then the start: action 0, 8000 hit points.
void em0500::CreateChildren()
{
    for (int i = 0; i < kParts; ++i)
        if (cGameObj* p = MakePartOnBone(*this, fr::kPartIds[i], kFirstPartBone + i))
            parts[static_cast<std::size_t>(i)].Set(p);
    // The gimmick slots are emptied here, so a stage object set before this call is lost from the
    // slot. PreUpdate searches for the arena gimmick again whenever the slot is empty.
    arenaGimmick.Clear();
    oldArenaGimmick.Clear();
    grabProp.Clear();
    SetMeshFlag10(1);
    if (cModelMesh* m = GetMesh(0))
        m->SetFlags(0x10u, 0);
    ResetToStart();
    HwDebugPrint("[em0500] strands %d\n", parts.CountLive());
    TakeDevFirstAction(kActionCount, "em0500");
}

// Only records the wanted action; StartDevFirstAction starts it in a later Update. Zero stands for
// none, so the accepted range is 1 to count - 1 and action 0 cannot be asked for. The boss setting
// is read as hexadecimal and must equal this object's id.
void em0500::TakeDevFirstAction(int count, const char* name)
{
    devFirstAction = 0;
    if (DevSettings::GetHex(kDevBossSetting, 0) != objId)
        return;
    const int n = DevSettings::GetInt(kDevFirstActionSetting, 0);
    if (n < 1 || n >= count)
        return;
    devFirstAction = n;
    HwDebugPrint("[%s] first action %d\n", name, n);
}

// Update calls this between BeginFrame and RunAction, so the action starts with fresh frame flags
// and runs in the same frame. Clearing the number makes it a one-time start; otherwise the action
// would begin again on every frame.
void em0500::StartDevFirstAction()
{
    if (devFirstAction == 0)
        return;
    StartAction(devFirstAction);
    devFirstAction = 0;
}

// A missing file leaves the expression unbound and is not treated as an error. The const_cast is
// needed because ExpFile::Make is given a writable pointer, while FindFile returns a const one.
void em0500::BindExpression(const char* path)
{
    std::uint32_t size = 0;
    if (void* exp = const_cast<void*>(FindFile(path, &size)); exp != nullptr)
        expression.Bind(this, ExpFile::Make(exp, size));
}

void em0500::ResetToStart()
{
    SetAction(kModeNormal, kActIdle, 0, 0);
    SetHp(kMaxHp, -1);
    currencyAmount = kCurrency;
    fastChannelNextFrame = 1;
    // Playing motion 0, stepping it and rebuilding the matrices at once puts the bones in the idle
    // pose now. Without the last two calls, the old pose would stay until the next Update.
    PlayMotion(0x000, -1, 0.0f, 0);
    motion.Update();
    UpdateMatrices();
}

// The strands and the loop sound go first, while the body is still whole. The bank is released
// under kOwner, the same key that Init registered it with.
void em0500::Release()
{
    ReleaseParts();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// Steps only the body's own two cloths, with the time scale that Update worked out, so they slow
// down together with the body.
void em0500::UpdateCloth()
{
    if (GameFlags::Test(fr::kSceneWord, fr::kClothStop) || clothEnabled == 0)
        return;
    for (cCloth* c : cloths_)
        if (c != nullptr)
            c->Simulate(timeScale);
}

// Meshes 5 and 6 trade two flags for the length of an event: 0x40 goes to 0 and 0x800000 to 1, and
// OnEventEnd reverses both. Both methods must skip the same kinds, or the meshes would stay in the
// wrong state after an event.
void em0500::OnEventBegin(int kind)
{
    if (kind == 1)
        return;
    for (int n : {5, 6})
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(0x40u, 0);
            m->SetFlags(0x800000u, 1);
        }
}

void em0500::OnEventEnd(int kind)
{
    if (kind == 1)
        return;
    for (int n : {5, 6})
        if (cModelMesh* m = GetMesh(n)) {
            m->SetFlags(0x40u, 1);
            m->SetFlags(0x800000u, 0);
        }
}

int em0500::CanBeCaught()
{
    if (hp <= 0 || pairHeld != 0)
        return 0;
    // The chance is rolled anew on each call, so about half of the requests fail and two calls in
    // one frame can disagree. It is also rolled before the slow motion test, so a call outside
    // slow motion still uses up a random number.
    if (gRandom.RangeFloat(0.0f, 1.0f) <= 0.5f)
        return 0;
    return SlowMotionManager::IsRunning() != 0 ? 1 : 0;
}

int em0500::OnCaught()
{
    // The next Update takes the fast channel for one frame, and the object's own scale goes back
    // to 1, so the caught action does not inherit a slowdown set earlier.
    fastChannelNextFrame = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    StartAction(kActCaught);
    return 1;
}

// A missed catch is answered with the counter, unless the body is dead, armoured or held in a
// pair; in those cases the running action goes on.
void em0500::OnCatchMissed()
{
    if (hp > 0 && armourTimer <= 0.0f && pairHeld == 0)
        StartAction(kActCounter);
}

// Maps an action number to the method that prepares it, so a paired start does the same work as a
// start by em0500 itself. Only kActStruggleAEnd looks at the step, where 2 chooses the late
// ending. Numbers not listed go to the base class.
void em0500::EnterPairedAction(int action, int step)
{
    switch (action) {
    case kActStruggleA:
        EnterStruggleA();
        break;
    case kActStruggleAEnd:
        step == 2 ? EnterStruggleAEndLate() : EnterStruggleAEnd();
        break;
    case kActStruggleB:
        EnterStruggleB();
        break;
    case kActStruggleBEnd:
        EnterStruggleBEnd();
        break;
    case kActGrabKill:
        EnterGrabKill();
        break;
    case kActPhaseOneShift:
        EnterPhaseOne();
        break;
    case kActPhaseTwoShift:
        EnterPhaseTwo();
        break;
    default:
        cEnemyObj::EnterPairedAction(action, step);
        break;
    }
}

// Unlike a lethal hit, which leaves 1 hit point and opens the finisher window, this goes straight
// to death. With hp at 0, PreUpdate takes no more hits and PostUpdate builds no more attack
// windows.
void em0500::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
    StartAction(kActDeath);
}

// ---- the phases

float em0500::CrowdSpacing(int closer)
{
    // These are squared distances, to be compared without a root: 15, 12, 8 and 1.2 units for
    // three or more, two, one and no closer targets.
    return closer >= 3 ? 225.0f : closer == 2 ? 144.0f : closer == 1 ? 64.0f : 1.44f;
}

void em0500::MeasurePlayer()
{
    // These defaults stay when there is no player: the actions then see a player at 5 units (25
    // squared) and at the body's own height.
    closerTargetCount = 0;
    crowdSpacingSq = 1.44f;
    playerDistSq = 25.0f;
    playerHeight = playerHeightAbs = 0.0f;
    if (gPlayer == nullptr)
        return;
    // The crowd spacing (read from the object manager's target snapshot of
    // this frame, not from the other objects): kept, not read by the
    // decisions.
    closerTargetCount = ObjManager::CountCloserTargets(this, gPlayer);
    crowdSpacingSq = CrowdSpacing(closerTargetCount);
    const D3DXVECTOR4 centre = gPlayer->centre;
    const D3DXVECTOR4 rel = centre - Position();
    // Turning the offset by the inverse rotation expresses it along the body's own axes, so height
    // means along the body's up axis even on a wall or ceiling, and the distance leaves that
    // height out. With no rotation, an offset of (3, 2, 4) gives height 2 and squared distance 9 +
    // 16 = 25.
    const D3DXMATRIX& inv = InverseRotationMatrix();
    const float lx = rel.x * inv._11 + rel.y * inv._21 + rel.z * inv._31;
    const float ly = rel.x * inv._12 + rel.y * inv._22 + rel.z * inv._32;
    const float lz = rel.x * inv._13 + rel.y * inv._23 + rel.z * inv._33;
    playerHeight = ly;
    playerHeightAbs = std::fabs(ly);
    playerDistSq = lx * lx + lz * lz;
}

// Drops the requests of the last frame before RunAction raises new ones, so an action must set its
// flag again in each frame it wants it. What it sets stays readable until the next call, which is
// how the later steps, PostUpdate and PreUpdate see it.
void em0500::BeginFrame()
{
    defeatedFlag = noDeflectThisFrame = 0;
    cameraView1Request = cameraView2Request = cameraView3Request = cameraView4Request = 0;
    cameraSwayOff = forceOpaque = forceFlinchAttack = hideHealthGauge = playerRiding = 0;
    attackWindowsOff = dying = reacting = noReaction = cameraHold = 0;
    GameFlags::ClearBits(18, 0x8000u);
    enableWords[0] = enableWords[1] = 1;
    HideHealthGauge();
    // This timer counts whole frames and ignores the time scale, so slow motion does not lengthen
    // the protection: 3, 2, 1, 0. Values of 1 or less go straight to 0.
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    // These timers follow the time scale and are not clamped, so they can end slightly below zero:
    // 0.5 less 1.0 leaves -0.5. Test them with > 0 or <= 0, not for equality with zero.
    for (float* t : {&armourTimer, &rideGraceTimer, &decisionWait, &attackWindowBlock, &attack04bCooldown,
                     &ceilingAttackCooldown, &eventTimerB, &eventTimerA, &turnAttackCooldown})
        if (*t > 0.0f)
            *t -= timeScale;
    // Reads guardRaised as the last action left it, so it must come before the line that clears
    // it; the other way round the count would stay at 0.
    guardHeldFrames = guardRaised != 0 ? guardHeldFrames + timeScale : 0.0f;
    guardRaised = 0;
    // These flags are raised again every frame, so an action that wants no body push or no ground
    // must clear the bit during its own run. FollowGround then finds kFlagBackground missing and
    // treats the body as airborne.
    flags.fetch_or(kFlagBodyPush | kFlagBackground);
    Activate();
    flags.fetch_or(kFlagTargetable);
    EnableSlopeAlign();
}

// Moves the body along its own up axis by a share of the height error. With height 3, a present
// height of 1, rate 0.1 and maxStep 0.15, the step is 0.2, cut to 0.15, then multiplied by the
// time scale. maxStep must not be negative, because std::clamp needs its bounds in order.
void em0500::KeepHoverHeight(float height, float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    const D3DXVECTOR4 rel = gPlayer->centre - Position();
    const D3DXMATRIX& m = RotationMatrix();
    // The body's height above the player along its own up axis.
    const float d = -(rel.x * m._21 + rel.y * m._22 + rel.z * m._23);
    const float step = std::clamp((height - d) * rate, -maxStep, maxStep) * timeScale;
    Position() = Position() + D3DXVECTOR4(m._21 * step, m._22 * step, m._23 * step, 0.0f);
}

// Returns 1 when the body stands on ground after this frame. The result is not the same as
// groundFlag: with time stopped it returns 0 and leaves the flag as it was.
int em0500::FollowGround()
{
    if ((flags.load() & kFlagBackground) == 0) {
        groundFlag = 0;
        return 0;
    }
    if (timeScale <= 0.0f)
        return 0;
    const bool sloped = TurnUpOntoContact(*this);
    // A rising body is not snapped, or a jump would be pulled back to the ground in its first
    // frame.
    if (fallVelocity.y > 0.0f) {
        groundFlag = 0;
        return 0;
    }
    cColck& q = groundQuery();
    // previousPosition was taken at the start of Update, before the action moved the body, so the
    // query can cover the whole move of this frame. The last argument grows to 0.5 while a
    // reaction runs.
    if (GroundSnap(*this, q, previousPosition, groundFlag != 0, reacting != 0 ? 0.5f : 0.0f) == 0) {
        groundFlag = 0;
        return 0;
    }
    fallVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    groundFlag = 1;
    SetGround(q.Result());
    // If the contact turn above has already set the up axis, or the surface carries 0x2000, the
    // gradual turn below is skipped, so the two do not work against each other in one frame.
    if ((q.Result().GetSurfaceFlags() & 0x2000u) != 0 || sloped)
        return 1;
    const D3DXMATRIX& m = RotationMatrix();
    const D3DXVECTOR4& n = q.Result().GetNormal();
    // _22 is how far the body's up axis points to world up; below 0.7 it leans by more than about
    // 45 degrees and keeps following the surface normal. A lean of 30 degrees gives 0.87, so on
    // ordinary ground the body is turned back upright.
    if (m._22 < 0.7f || (q.Result().GetSurfaceFlags() & 0x500u) != 0 || GameFlags::Test(fr::kAppWord, 0x80000u))
        TurnUpAxisToward(*this, D3DXVECTOR3(n.x, n.y, n.z), 0.1f, 0.0174533f);
    else
        TurnUpAxisToward(*this, D3DXVECTOR3(0.0f, 1.0f, 0.0f), 0.1f, 0.0174533f);
    return 1;
}

void em0500::UpdateShake()
{
    if (shakeFrames <= 0.0f)
        return;
    // Counts down first, so a shake of 10 frames begins with a reach of 0.09 and fades to 0. Only
    // x and z of the root bone move, and Update does this before UpdateMatrices so that the offset
    // reaches the world matrices.
    shakeFrames -= 1.0f;
    if (cModelNode* root = GetBone(0)) {
        const float a = shakeFrames * 0.01f;
        root->local._41 += gRandom.RangeFloat(-1.0f, 1.0f) * a;
        root->local._43 += gRandom.RangeFloat(-1.0f, 1.0f) * a;
    }
}

// Acts only when the guard goes up or down, with guardEffectOn remembering the last state; without
// it the effect would be started again on every guarded frame. The key together with this object
// picks out the one effect to end.
void em0500::UpdateGuardEffect()
{
    if (guardRaised != 0 && guardEffectOn == 0) {
        EspManager::CallEffect(nullptr, kOwner, fr::kGuardEffect, &timeScaleHandle, this, nullptr, nullptr,
                               fr::kGuardKey, this, 0);
        guardEffectOn = 1;
    } else if (guardRaised == 0 && guardEffectOn != 0) {
        EspManager::EndByKey(15.0f, fr::kGuardKey, this, 0);
        guardEffectOn = 0;
    }
}

void em0500::Update()
{
    if (fr::Halted())
        return;
    // Must be taken before anything moves the body, because FollowGround measures this frame's
    // move from it.
    previousPosition = Position();
    // The flag chooses channel 1 for a single frame and is cleared at once. The resulting scale is
    // given to the motions before the action runs, so body, timers and overlays all advance at one
    // speed.
    timeScale = timeScaleHandle.SetChannel(fastChannelNextFrame != 0 ? 1 : 2);
    fastChannelNextFrame = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Measured before the action runs, so its decisions use this frame's distance and height to
    // the player.
    MeasurePlayer();
    BeginFrame();
    StartDevFirstAction();
    RunAction();
    UpdateShake();
    if (!GameFlags::Test(fr::kAppWord, fr::kNoLookAt)) {
        if (cLookAtCtrl* look = LookAt())
            look->Update(lookAtTarget, lookAtActive != 0);
        // Like the BeginFrame flags, the look-at must be asked for every frame; it is cleared here
        // once used. While kNoLookAt is set, the request is neither used nor cleared.
        lookAtActive = 0;
    }
    if (cMotion* sub = subMotion(); sub != nullptr && sub->GetModel() != nullptr) {
        sub->SetSpeed(timeScale);
        sub->Update();
    }
    UpdateGuardEffect();
    if (cMotion* overlay = OverlayMotion(); overlayMotionActive != 0 && overlay != nullptr) {
        overlay->SetSpeed(timeScale);
        // A nonzero result ends the overlay: the flag drops and the player rests until the flag is
        // raised again.
        if (overlay->Update() != 0)
            overlayMotionActive = 0;
    }
    // The ground comes after the action and the motions because it corrects the position they
    // produced. The matrices are rebuilt afterwards from the corrected position.
    FollowGround();
    UpdateMatrices();
    gaugeEnabled = hideHealthGauge == 0 ? 1 : 0;
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

int em0500::AnyAttackHit() const
{
    for (int i = 0; i < kAttackVolumes; ++i)
        if (attackVolumes_[i] != nullptr && attackVolumes_[i]->hit.load() != 0)
            return 1;
    return 0;
}

void em0500::UpdateAttackWindows()
{
    // The block comes from a timer that lasts over several frames or from a flag raised for this
    // frame only. It is handed to the builder as a value, so the builder still runs while the
    // windows are held.
    const bool held = attackWindowBlock > 0.0f || attackWindowsOff != 0;
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(kOwner), timedStateActive != 0, held};
    // The builder returns how many windows it filled, which bounds the loop below. A kind 5 window
    // is shaped twice: first by the table as a plain 335, then again on the same volume with the
    // extra value.
    const int n = BuildSeqAttackVolumes(*this, attackWindows, kAttackVolumes, fr::kWindowKinds, frame,
                                        [this](int i) -> cAtHit& { return attackVolume(i); });
    // Kind 5 strikes with the extra 120.
    for (int i = 0; i < n; ++i)
        if (attackWindows[i].kind == 5)
            BuildHitShape(*this, &attackVolume(i), attackWindows[i], 0, 335, timedStateActive != 0 ? 2.0f : 1.0f,
                          120.0f, static_cast<int>(kOwner), 0);
}

void em0500::UpdateTimedState()
{
    // The timed state stops at 0 hit points or during an event or script. The 1 hit point left by
    // a lethal hit does not stop it.
    const bool stop = hp < 1 || GameFlags::Test(fr::kAppWord, fr::kEventOrScript);
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kGaugeToBegin, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(kOwner));
}

void em0500::ScrollMeshUv()
{
    for (float& u : uvScroll) {
        // The offset runs backwards and wraps into the range 0 to 1: 0.01 less 0.02 is -0.01,
        // which becomes 0.99. One addition is enough because a step is far smaller than 1.
        u -= timeScale * 0.02f;
        if (u < 0.0f)
            u += 1.0f;
    }
    // Each mesh scrolls along one axis only, mesh 2 along the first and mesh 0 along the second.
    // The other coordinate is read back and written unchanged.
    if (cModelMesh* m = GetMesh(2))
        if (const float* uv = m->GetUvScroll())
            m->SetUvScroll(uvScroll[0], uv[1]);
    if (cModelMesh* m = GetMesh(0))
        if (const float* uv = m->GetUvScroll())
            m->SetUvScroll(uv[0], uvScroll[1]);
}

// The sound plays while something asks for it each frame: the first request starts it, later ones
// find the handle set, and the first frame without one stops it over 30 frames. If PlaySe gives 0,
// the next frame with a request tries again.
void em0500::UpdateLoopSound()
{
    if (loopSoundRequest != 0 && loopSound == 0)
        loopSound = PlaySe(fr::kLoopEntry, static_cast<int>(kOwner), 1, 0);
    else if (loopSoundRequest == 0)
        StopLoopSound(fr::kLoopStopFrames);
    loopSoundRequest = 0;
}

// Finishes the frame after Update. The attack windows need a living body, while the timed state,
// the loop sound and the camera words still run at 0 hit points so that they can wind down. The
// camera words go last, to publish the final state of the frame.
void em0500::PostUpdate()
{
    if (fr::Halted())
        return;
    if (GameFlags::Test(fr::kAppWord, fr::kEventRuns)) {
        overlayMotionActive = 0;
        UpdateMatrices();
    }
    UpdateCameraSway();
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        UpdateAttackWindows();
    UpdateTimedState();
    ScrollMeshUv();
    UpdateLoopSound();
    PublishCameraWords();
}

// Asked every frame it is wanted; the camera clears it on a frame without.
void em0500::UpdateCameraSway()
{
    if (GameFlags::Test(fr::kAppWord, fr::kEventOrScript) || IsMode(kModeEvent) ||
        IsStateFlag(fr::kNoSwayFlag) != 0 || cameraSwayOff != 0)
        return;
    // Read as radians, the wide sway is 2 degrees and the narrow one a quarter of a degree.
    CameraObjectRequests::AskSway(fr::kSwayInterval,
                                  IsStateFlag(fr::kWideSwayFlag) != 0 ? fr::kSwayWide : fr::kSwayNarrow);
}

// The camera's record of this frame (the four view requests and the arena
// gimmicks, null once retired), its hold, and the link words of the
// player's holds.
void em0500::PublishCameraWords()
{
    cObjCameraRecord& w = cameraRecord;
    // BeginFrame clears the four requests, so this copy holds only what was asked for in the
    // current frame.
    w.stage[0] = cameraView1Request;
    w.stage[1] = cameraView2Request;
    w.stage[2] = cameraView3Request;
    w.stage[3] = cameraView4Request;
    w.stageObjects[0] = ArenaGimmick();
    cObj* old = oldArenaGimmick.Get();
    w.stageObjects[1] = old != nullptr && !old->IsRetired() ? static_cast<cGameObj*>(old) : nullptr;
    // The camera's hold for its next frame: em0500's motion places the view.
    if (cameraHold != 0)
        CameraObjectRequests::AskWords(CameraObjectRequests::kHold);
    // Kept until the camera's next follow update resets its reference.
    if (cameraResetReference != 0)
        CameraObjectRequests::AskResetReference();
    // A one-time request, cleared here after delivery and not in BeginFrame. A reset asked for
    // between two updates therefore still reaches the camera once.
    cameraResetReference = 0;
    // The player's holds read the machine through the link words.
    if (cGameObj* g = ArenaGimmick())
        bossLink.gm0523Link.Set(g);
    else
        bossLink.gm0523Link.Clear();
    // A copy made at the end of the frame, so its readers see a change of phase only after the
    // PostUpdate that follows it.
    phaseWord = phase;
}

void em0500::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    // The distance to the camera sets the alpha only while the body lives; after that the last
    // value stays, unless something else writes it or the opaque case below applies.
    if (hp > 0) {
        // With no current camera the body counts as very far away, so the missing camera does not
        // make it fade as if it were near.
        float distSq = 1.0e30f;
        if (const cCameraBase* camera = CameraManager::GetCurrentCamera()) {
            const D3DXVECTOR4 eye = camera->View().GetEye();
            const float dx = bone->world._41 - eye.x, dy = bone->world._42 - eye.y, dz = bone->world._43 - eye.z;
            distSq = dx * dx + dy * dy + dz * dz;
        }
        fadeAlpha = EyeFade::FadeNearCamera(fadeAlpha, distSq, 2.0f, 0.1f, 0.3f);
    }
    // Placed after the distance fade so that it wins: a forced opaque frame overrides whatever the
    // camera distance gave.
    if (forceOpaque != 0 || (GameFlags::Get(fr::kAppWord) & EyeFade::kOpaqueBits) != 0)
        fadeAlpha = 1.0f;
    // The body's colour value stays 1.
    SetColor(1.0f, 1.0f, 1.0f, fadeAlpha);
    if (cModelMesh* m = GetMesh(fr::kTintMesh)) {
        if (timedStateActive != 0)
            m->SetColorRgb(5.0f, 1.0f, 1.0f);
        else
            m->SetColorRgb(1.0f, 1.0f, 1.0f);
    }
    occludedAlpha = fadeAlpha;
}

// ---- the battle's entries

void em0500::ResumeFromCheckpoint(std::uint32_t checkpoint)
{
    // Checkpoints 1 to 3 resume in phase 1, and 4 to 6 in phase 2 with event C marked as done.
    // Zero and numbers above 6 change nothing, which leaves the phase 0 set by Init. Only the
    // state is set; the shift actions are not started.
    if (checkpoint >= 1 && checkpoint <= 3) {
        phase = 1;
        resumedAtCheckpoint = 1;
    } else if (checkpoint >= 4 && checkpoint <= 6) {
        phase = 2;
        eventCDone = 1;
        resumedAtCheckpoint = 1;
    }
}

void em0500::EnterPhaseOne()
{
    // The phase is set before the action starts, so anything that runs on entering the shift
    // already sees the new phase.
    phase = 1;
    StartAction(kActPhaseOneShift);
}

void em0500::EnterPhaseTwo()
{
    phase = 2;
    StartAction(kActPhaseTwoShift);
}

void em0500::SetDisabled(cGameObj* boss, int on)
{
    // The battle record is written even without a boss object, so the wish is kept when there is
    // nothing to disable yet.
    Battle().disabled = on != 0 ? 1 : 0;
    if (boss != nullptr)
        on != 0 ? boss->Disable() : boss->Enable();
}

void em0500::SetStageObject(cGameObj* boss, cObj* stage)
{
    // The stage object is recorded for the battle in any case; the boss's own slot is filled only
    // when the object really is an em0500.
    Battle().stageObject = stage;
    if (em0500* e = AsEm0500(boss))
        e->arenaGimmick.Set(stage);
}

// The stage number is read from the battle record and not passed in, so it has to be set there
// before this call.
void em0500::ResumeStage(cGameObj* boss)
{
    ++Battle().resumes;
    HwDebugPrint("[em0500] resumes stage %u: object %x\n", Battle().stage, boss != nullptr ? boss->objId : 0u);
    if (em0500* e = AsEm0500(boss))
        e->ResumeFromCheckpoint(Battle().stage);
}

// The pending request is cleared and the scene counted even when the boss is not an em0500; only
// the grab kill scene itself needs one.
void em0500::StartRougeScene(cGameObj* boss)
{
    Battle().midRequest = 0;
    ++Battle().rougeScenes;
    if (em0500* e = AsEm0500(boss))
        e->StartGrabKillScene();
}
