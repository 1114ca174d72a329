// The em0080's class frame: its catalogue members, the load (Init), its
// children, the opening by its placement words (Start), the three phases
// with the dispatcher, the release and the hooks scripts call.

#include "enemy/em0080.h"
#include "enemy/em0080/em0080Shared.h"

#include "obj/FamilyBody.h"
#include "esp/EspBankTable.h"
#include "effectobj/EventPalettes.h"
#include "effectobj/et0005.h"
#include "event/EventSystem.h"
#include "esp/EspCallEffect.h"
#include "state/StateFlags.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeap.h"
#include "model/cCloth.h"
#include "model/cExpressionCtrl.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/HitInfo.h"
#include "obj/MotionNames.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/RetireAfter.h"
#include "obj/Player.h"
#include "obj/cLookAtCtrl.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "state/GameProgress.h"
#include "ui/ObjectIdData.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <iterator>

namespace em0080Frame {

// FindFile takes these paths as the pack name and the file name joined by a backslash. Init
// formats the cloth paths the same way.
constexpr char kModel[] = "em0080.dat\\em0080.wmb";
constexpr char kTextures[] = "em0080.dat\\em0080.wtb";
constexpr char kExpression[] = "em0080.dat\\em0080.exp";
constexpr char kBank[] = "em0080.dat\\em0080.eff";
constexpr char kBankName[] = "em0080";
// Two bits, 0x20 and 0x08, that Init ORs into flags in one step.
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr std::uint32_t kWp0202 = 0x30202, kEt0011 = 0x60011, kEt0005 = 0x60005;
constexpr int kTimeChannel = 2;
constexpr int kCurrency = 1000;
constexpr float kStunThreshold = 300.0f;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr float kScale = 1.2f;
constexpr int kHeadBone = 4;
constexpr int kPropBone = 6;
constexpr float kBodyWeight = 200.0f;
constexpr int kFallSound = 21;
constexpr int kAuraEffect = 40;
constexpr std::uint32_t kSweepFixedMask = 0x400000u;
// This mask, kNoCostume and kNoAura all include bit 0x40000000, and PostUpdate tests all three on
// the same word, so a change to that bit touches matrices, costume and aura together.
constexpr std::uint32_t kMatricesFirst = 0x40000000u;
constexpr std::uint32_t kNoCostume = 0xc0000000u;
constexpr std::uint32_t kNoAura = 0x40400000u;
constexpr std::uint32_t kIntroBit = 0x100000u;

// The player's motions and the sequences that go with them, in either pack,
// and em0080's own motions.
const MotionNames kPackMotions[2] = {{"em0080.dat", "pl0010", "em0080"}, {"em008f.dat", "pl0010", "em0080"}};
// The row index is the pack argument of the play methods: 1 picks the em008f.dat row and every
// other value falls back to row 0.
const MotionNames kOwnMotions[2] = {{"em0080.dat", "em0080", "em0080"}, {"em008f.dat", "em0080", "em0080"}};

// Shared by all instances, so a missing bank is printed once per run and not once per spawn.
std::atomic<bool> gBankReported{false};

} // namespace em0080Frame

namespace fr = em0080Frame;
namespace sh = em0080Shared;

// Each pointer is looked up by member kind and index and cast without a check, so the class's
// catalogue must hold at least these counts of each kind.
em0080::em0080(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kBodyVolumes; ++i)
        bodyDmg_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    sweepQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    bodyHit_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    // The bound is inclusive on purpose: slots 0 to kSeqVolumes - 1 serve the motion sequences,
    // and the extra last slot is the one burstAttack returns.
    for (int i = 0; i <= kSeqVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kCostumePieces; ++i)
        costumeMeshes_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    for (int i = 0; i < kLimbs; ++i)
        limbLooks_[i] = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, i));
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
    faceMotion_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
    // The limbs take look-at members 0 to kLimbs - 1, so the head's is the next one. Raising
    // kLimbs moves the head's index with it.
    headLook_ = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, kLimbs));
}

em0080::~em0080() = default;

// The index is not checked here or in the other numbered accessors: n must lie within the count
// the constructor filled.
cDmgWk& em0080::bodyDmg(int n) const
{
    return *bodyDmg_[n];
}
cColck& em0080::sweepQuery() const
{
    return *sweepQuery_;
}
cColck& em0080::groundQuery() const
{
    return *groundQuery_;
}
cObjHit& em0080::bodyHit() const
{
    return *bodyHit_;
}
cAtHit& em0080::burstAttack() const
{
    return *attacks_[kSeqVolumes];
}
cAtHit& em0080::seqAttack(int n) const
{
    return *attacks_[n];
}
cMeshCtrl& em0080::costumeMeshes(int n) const
{
    return *costumeMeshes_[n];
}
cLookAtCtrl& em0080::limbLook(int n) const
{
    return *limbLooks_[n];
}
cCloth& em0080::cloth(int n) const
{
    return *cloths_[n];
}
cMotion& em0080::faceMotion() const
{
    return *faceMotion_;
}
cLookAtCtrl& em0080::headLook() const
{
    return *headLook_;
}

// This override and the two after it apply the value to the body first and then pass it to Held(),
// so that what it carries does not keep an older setting.
void em0080::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Held().SetMeshFloatPair(a, b);
}

void em0080::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Held().SetSortKeyForced(v);
}

void em0080::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Held().SetFreeze(frames);
}

// Returns 1 when the motion file was found. A negative k asks for no sequence.
int em0080::PlayMotion(int pack, int number, float blend, int k, std::uint32_t playFlags)
{
    const MotionNames& names = fr::kPackMotions[pack == 1 ? 1 : 0];
    const MotFile m = names.NeedMotion(number);
    std::uint32_t seqSize = 0;
    // A sequence that is not found is no failure: the motion then plays plain. Code that waits for
    // sequence flags, as Exec48 does with its flag 6, gets none in that case.
    const void* s = k >= 0 ? names.FindSequence(number, k, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return m ? 1 : 0;
}

// A lookup that starts nothing. It uses FindMotion where the play methods use NeedMotion, so the
// caller has to test the result.
MotFile em0080::OwnMotionFile(int pack, int number)
{
    return fr::kOwnMotions[pack == 1 ? 1 : 0].FindMotion(number);
}

// Works like PlayMotion but reads kOwnMotions, so the same number can name a different file:
// Exec48 plays 0x000 through PlayMotion and 0x001 through this one.
int em0080::PlayOwnMotion(int pack, int number, float blend, int k, std::uint32_t playFlags)
{
    const MotionNames& names = fr::kOwnMotions[pack == 1 ? 1 : 0];
    const MotFile m = names.NeedMotion(number);
    std::uint32_t seqSize = 0;
    const void* s = k >= 0 ? names.FindSequence(number, k, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return m ? 1 : 0;
}

// em0080::Init. In: "em0080.dat" (model, textures, expression, six cloths,
// effect bank, sound table). Out: 5000 hit points at scale 1.2, its
// volumes, queries, costume meshes and words; 0 when the model or the
// motion layers do not load.
int em0080::Init()
{
    std::uint32_t expSize = 0;
    // The one failure that stops Init. It comes before the target list and the effect bank are
    // touched, so a failed load leaves no registration from this method behind.
    if (FamilyBody::LoadModelAndLayers(*this, "em0080", fr::kModel, fr::kTextures) == 0)
        return 0;
    cObjectIdData idData;
    RequestObjectIdData(&idData, kId);
    // The expression file is optional. Without it nothing is bound, and Init goes on.
    if (void* exp = FindFile(fr::kExpression, &expSize))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    // One file per cloth, numbered from 0: cloth 3 loads em0080_0_3.clp. A missing file skips that
    // cloth's load and the loop continues.
    for (int i = 0; i < kCloths; ++i) {
        char path[40];
        std::snprintf(path, sizeof path, "em0080.dat\\em0080_0_%d.clp", i);
        std::uint32_t size = 0;
        if (const void* clp = FindFile(path, &size))
            cloth(i).LoadClp(clp, size, this, this, 0.5f);
    }
    Scale() = D3DXVECTOR4(fr::kScale, fr::kScale, fr::kScale, 1.0f);
    SetHp(kStartHp, kStartHp);
    currencyAmount = fr::kCurrency;
    stunThreshold = fr::kStunThreshold;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(fr::kObjectFlags);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // The exchange is reached only when the bank is absent, so a successful load does not use up
    // the single report. Relaxed order is enough because the flag guards no other data.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0080] %s is not registered: its effects do not show\n", fr::kBank);

    sweepQuery().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    bodyHit().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.7f, 0.0f, 1.0f), 0.7f, 0.0f, -1, &hitOwner, 0, 0);
    bodyHit().weight = fr::kBodyWeight;
    struct cCapsule {
        int a, b;
        float radius;
    };
    // Two bones and a radius per damage volume; volume 0 runs from bone 1 to bone 4 at 0.3. The
    // row order is also a priority, since PreUpdate answers the first volume it finds hit.
    constexpr cCapsule kCapsules[kBodyVolumes] = {{1, 4, 0.3f}, {8, 10, 0.3f}, {12, 14, 0.3f}, {16, 18, 0.3f},
                                                  {20, 22, 0.2f}};
    // The same offset goes with both bones of each capsule.
    const D3DXVECTOR4 end(0.0f, 0.7f, 0.0f, 1.0f);
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = bodyDmg(i);
        d.SetCapsuleTwoBones(1, &hitOwner, kCapsules[i].a, end, kCapsules[i].radius, kCapsules[i].b, end);
        d.flags |= 2;
        d.AddRejectType(277);
    }

    // The play methods hand timeScale to the motion, so it needs a value before Start plays the
    // opening, which happens outside the regular update.
    timeScale = timeScaleHandle.SetChannel(fr::kTimeChannel);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    // Starts equal to the position, so the first frame does not measure a jump from an unset
    // point.
    previousPosition = Position();
    groundFlag = 1;
    evadeLock = fallRequest = 0;
    SetupCostumeMeshes();
    costumeDamage = 0;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    costumeOrder = gRandom.RangeInt(0, 4);
    headLook().Set(this, fr::kHeadBone, -1);
    // The two angles are 60 and 45 degrees in radians.
    headLook().SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0471976f, 0.7853982f);
    for (int i = 0; i < kLimbs; ++i)
        ResetLimbAim(i);

    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = 100.0f;
    SetDrawLayer(fr::kDrawLayer);
    SetLightMask(fr::kSortKey);
    contactTest = 1;
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);

    weaponSetWait = 900.0f;
    weaponSet = 0;
    // spawnKey 1 or 2 shows set 2 and any other value shows set 0. weaponSet stays 0 either way,
    // so these show words alone carry the choice at first.
    const bool set2 = spawnKey == 1 || spawnKey == 2;
    showSet0 = set2 ? 0 : 1;
    showSet2 = set2 ? 1 : 0;
    // Minus one stands for no loop sound playing, as 0 could be a real handle or number.
    loopSe = -1;
    loopSeOn = loopSeKick = 0;
    phaseTimer = 0.0f;
    timedStateEnable = 1;
    HwDebugPrint("[em0080] hp %d set %d\n", static_cast<int>(hp), static_cast<int>(weaponSet));
    return 1;
}

// em0080::CreateChildren: em008f, the weapons (four wp0181 on bones 12, 18,
// 21 and 25, wp0180 and wp0182 on bone 12), wp0202 on bone 6, et0011 and
// et0005, then the opening. A child not made stays absent.
void em0080::CreateChildren()
{
    if (cObj* o = ObjManager::Create(kHolderId, nullptr, -1))
        bankHolder.Set(o);
    CreateWeapons(*this);
    SetMeshFlag10(1);
    // Create returns a plain cObj, so the flag is tested before the static_cast below. An object
    // without it is neither attached nor remembered.
    if (cObj* o = ObjManager::Create(fr::kWp0202, nullptr, -1); o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        auto* prop = static_cast<cGameObj*>(o);
        prop->Position() = D3DXVECTOR4(0.0f, 0.4f, 0.0f, 1.0f);
        // A quarter turn about x, set before the prop is attached to the bone.
        prop->Angles() = D3DXVECTOR4(sh::kPi * 0.5f, 0.0f, 0.0f, 0.0f);
        cHeldWeapon::AttachTo(prop, this, fr::kPropBone);
        cHeldWeapon::SetHeld(prop, 1);
        wp0202Obj.Set(o);
    }
    ObjSpawnInfo fx;
    fx.variant = 1;
    if (cObj* o = ObjManager::Create(fr::kEt0011, &fx, -1))
        fxChild.Set(o);
    if (cObj* o = ObjManager::Create(fr::kEt0005, nullptr, -1))
        marker.Set(o);
    ReleaseLinked();
    Start();
}

// em0080::Start: the half of a cut body by startDamage, else the opening
// of startMode; then the words every opening shares.
void em0080::Start()
{
    // Minus one means a whole body. The loop stops at the first matching bit, so with the bits of
    // halves 1 and 2 both set, half is 1.
    int half = -1;
    for (int i = 0; i < 4 && half < 0; ++i)
        if ((spawnFlags & kHalfBits[i]) != 0)
            half = i;
    // Plays without blending and updates once, so the pose is already applied when UpdateMatrices
    // runs at the end of Start and no unposed frame is left over.
    const auto stepOnce = [this](int pack, int number) {
        PlayMotion(pack, number, 0.0f);
        motion.Update();
    };
    if (half >= 0) {
        // Zero hit points keep a half out of the living body's work: PreUpdate reads no hits for
        // it, and PostUpdate builds no attacks and starts no aura.
        hp = 0;
        costumeDamage |= kCostumeBits;
        TestCostumeDamage(0);
        setWords.counted = 0;
        // A half still ends in Exec51, which asks for the combo bonus and the drops, so both are
        // marked as already given here.
        comboBonusGiven = 1;
        currencyDropped = itemDropped = 1;
        // The half's number travels as the action parameter, 0 to 3. Exec49 indexes its motion
        // table with it, and Exec50 picks the push direction from it.
        SetAction(kModeNormal, (spawnFlags & kHalfEndingBit) != 0 ? kActHalfDown : kActHalf, 0, half);
    } else {
        switch (spawnWordA) {
        case 1:
            // Enters at step 2, so steps 0 and 1 of the action do not run and the motion they
            // might have set has to be started here.
            SetAction(kModeNormal, kActSplitCopy, 2, 1);
            usePlayerTime = 1;
            PlayOwnMotion(1, 0x004, 0.0f);
            motion.Update();
            EspManager::CallEffectOnObject(kOwner, 46, &timeScaleHandle, this, 0, this, 0);
            gaugeEnabled = 1;
            break;
        // Both wait in the idle pose until CheckWatch moves them to step 2. The action chosen here
        // also sets the range: under 150 for kActScriptedA, under 200 for the other.
        case 2:
        case 3:
            SetAction(kModeNormal, spawnWordA == 2 ? kActScriptedA : kActScriptedB, 0, 0);
            usePlayerTime = 1;
            stepOnce(0, 0x000);
            gaugeEnabled = 0;
            setWords.counted = 0;
            break;
        case 4:
            SetAction(kModeNormal, kActStand, 0, 0);
            usePlayerTime = 1;
            stepOnce(0, 0x000);
            holdStill = 1;
            break;
        // The same entry as OnCommand's code 10, but it also plays the motion at once and sets
        // forceSplit.
        case 5:
            phaseTimer = 60.0f;
            SetAction(kModeNormal, kActStringFinal, 4, 1);
            stepOnce(1, 0x19a);
            weaponSet = 2;
            forceSplit = 1;
            break;
        default:
            SetAction(kModeNormal, kActStand, 0, 0);
            usePlayerTime = 1;
            stepOnce(0, 0x000);
            break;
        }
    }
    UpdateMatrices();
    // PreUpdate ignores fall requests and hits while this is above zero, so the body cannot be
    // interrupted right at its opening.
    hitStopTime = 3.0f;
    repeatHits = 0;
    noDeflectTime = 0.0f;
    // The no-clones bit wins: with both bits set the count is 0, with only the second it is 1, and
    // with neither it is 2.
    cloneCount = (spawnWordB & kNoClonesBit) != 0 ? 0 : (spawnWordB & kOneCloneBit) != 0 ? 1 : 2;
    // The family number starts as the object's own serial. Relaxed order publishes this number
    // alone and orders no other field for a reader on another thread.
    cloneFamily.store(static_cast<std::int32_t>(serial), std::memory_order_relaxed);
    cMotion& face = faceMotion();
    face.Bind(this, Hw::GetDefaultHeap());
    // The face layer runs at speed 1, not at timeScale, and is stepped on its own by
    // StepFaceMotion in Update.
    face.Play(fr::kOwnMotions[0].NeedMotion(0x000), 0.0f, 0.0f, 1.0f, 0, 0);
}

// The commands other objects queue for it: the family's clone count
// (applied only while it stands: not disabled, with hit points) and a link
// prop's reaction call.
void em0080::ApplyQueuedCommands()
{
    ObjCommandQueue::Drain(
        *this,
        [](cObj& target, const ObjCommandQueue::cCommand& c, void*) {
            auto& e = static_cast<em0080&>(target);
            // The link call sees every command first; one that it takes does not go on to the
            // clone count.
            if (e.TakeLinkCall(c.command, c.value))
                return;
            if (c.command == kCommandCloneCount && (e.flags.load() & kFlagDisabled) == 0 && e.hp > 0)
                e.cloneCount = c.value;
        },
        nullptr);
}

// ---- the phases

void em0080::PreUpdate()
{
    // Runs before the early return, so the cooldown keeps counting while the object is frozen,
    // dead, in hit stop or in an event.
    TickEffectCooldown();
    if (sh::Frozen() || hp <= 0 || hitStopTime > 0.0f || mode == kModeEvent)
        return;
    // A fall request outranks hits: the return means no damage volume is read this frame. Update
    // tests the request too, without the hit stop and event conditions above.
    if (fallRequest != 0) {
        velocity.y = -0.3f;
        PlaySe(fr::kFallSound, static_cast<int>(kOwner), 1, 0);
        SetAction(kModeNormal, kActKnockedBack, 0, 0);
        return;
    }
    // One hit is answered per frame. If volumes 1 and 3 are both struck, volume 1 runs the chain
    // and volume 3 is not looked at.
    for (int i = 0; i < kBodyVolumes; ++i) {
        cDmgWk& d = bodyDmg(i);
        if (d.IsHit() == 0)
            continue;
        RunHitChain(HitFromVolume(d));
        return;
    }
}

// The current action selects its entry in both tables, so each must have kActionCount entries in
// the order of the action numbers. The callback logs an action's first entry per instance.
void em0080::RunAction()
{
    ObjActionTable<em0080, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0080& e) {
        ObjLogFirstEntry("em0080", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

void em0080::Update()
{
    if (sh::Frozen())
        return;
    // Drained before the action runs, so a new clone count already holds for this frame's
    // decisions.
    ApplyQueuedCommands();
    // Taken before anything below can move the body, so it is the position at the end of the last
    // update.
    previousPosition = Position();
    UpdateTimeScale();
    if (fallRequest != 0) {
        // The fall goes down the player's own axis: an upright player gives (0, -0.3, 0), while
        // one standing on a wall sends the body sideways. Without a player it is the world's down.
        D3DXVECTOR4 v(0.0f, -0.3f, 0.0f, 1.0f);
        if (gPlayer != nullptr)
            v = sh::Through(v, gPlayer->RotationMatrix());
        velocity = D3DXVECTOR4(v.x, v.y, v.z, 1.0f);
        PlaySe(fr::kFallSound, static_cast<int>(kOwner), 1, 0);
        // Set before RunAction, so the knock back already runs in this frame.
        SetAction(kModeNormal, kActKnockedBack, 0, 0);
    }
    MeasurePlayer();
    BeginFrame();
    RunAction();
    StepFaceMotion();
    StepVelocity();
    // An action may change gravity for StepVelocity; putting it back here limits that to one
    // frame, so an action needing another value must set it every frame.
    gravity = 0.01f;
    UpdateHeadLook();
    UpdateIntroFx();
    UpdateStunFx();
    TickDamageTimer();
    OfferFinisher();
    UpdateShake();
    RampGlow();
    // The player's repel mark holds for this frame only.
    parried = 0;
    UpdateStatusEffect();
    StepGround();
    UpdateMatrices();
    // The mask is removed and then decided afresh each frame, so it cannot linger after landing.
    // It goes back on while the body is off the ground or keepSweepMask holds it.
    sweepQuery().Filter().RemoveFixedMask(fr::kSweepFixedMask);
    if (groundFlag == 0 || keepSweepMask != 0)
        sweepQuery().Filter().AddFixedMask(fr::kSweepFixedMask);
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
}

void em0080::PostUpdate()
{
    if (sh::Frozen())
        return;
    // This flag asks for the matrices again, before anything below reads the body's pose.
    if (GameFlags::Test(sh::kAppWord, fr::kMatricesFirst))
        UpdateMatrices();
    // Init's sets (spawnKind 1 or 2: set 2) stand until the first regular
    // update refreshes them from weaponSet.
    const auto show = [](cObjRef& r, bool on) {
        // A child that no longer exists is skipped, so the calls below need no checks of their
        // own.
        if (cObj* o = LiveObject(r))
            on ? o->Activate() : o->Deactivate();
    };
    show(pieces[0], showSet0 != 0);
    show(pieces[1], showSet0 != 0);
    show(wp0180Obj, showSet1 != 0);
    show(wp0182Obj, showSet2 != 0);
    expression.Update();
    UpdateMoveDelta();
    if (hp > 0)
        BuildSeqAttacks();
    UpdateLoopSe();
    UpdateTimedState();
    if (!GameFlags::Test(sh::kAppWord, fr::kNoCostume))
        ApplyCostume();
    // _22 is the height of the body's up axis: 1 upright, 0 on a wall, -1 on a ceiling. Below 0.7
    // is a lean of more than about 45 degrees; Exec50 uses the same limit for upright.
    tilted = RotationMatrix()._22 < 0.7f ? 1 : 0;
    // In the room's intro a body on a wall or ceiling keeps its marker.
    if (tilted != 0 && groundFlag != 0 && GameFlags::Test(sh::kAppWord, fr::kIntroBit) && IsStateFlag(1) == 0 &&
        IsStateFlag(0) == 0)
        et0005::FollowOwner(marker.Get(), this);
    // auraOn makes this act on changes only: the effect starts once and not every frame. The
    // effect number doubles as its key, which is how the kill below finds it.
    if (!GameFlags::Test(sh::kAppWord, fr::kNoAura) && hp > 0 && auraOn == 0) {
        auraOn = 1;
        EspManager::CallEffectOnObject(kOwner, fr::kAuraEffect, &timeScaleHandle, this, fr::kAuraEffect, this, 0);
    } else if (auraOn != 0 && (GameFlags::Test(sh::kAppWord, fr::kNoAura) || hp <= 0)) {
        auraOn = 0;
        EspManager::KillByKey(fr::kAuraEffect, this, 1);
    }
    // These overrides must follow the show calls above, as the last one wins: the flag hides set
    // 0, and showGunsOnce shows it again even then.
    if (GameFlags::Test(sh::kAppWord, fr::kNoCostume)) {
        show(pieces[0], false);
        show(pieces[1], false);
    }
    if (showGunsOnce != 0) {
        show(pieces[0], true);
        show(pieces[1], true);
    }
    // Cleared every frame, so whoever wants the guns shown must ask again for the next one.
    showGunsOnce = 0;
}

void em0080::UpdateCloth()
{
    if (sh::Frozen())
        return;
    // Steps by the object's own timeScale, so the cloth slows together with the body.
    for (int i = 0; i < kCloths; ++i)
        cloth(i).Simulate(timeScale);
}

// Each child deactivated, retired and forgotten, in the order em008f, the
// weapons, wp0202, et0011, the stun object, et0005, then the linked waves.
void em0080::ReleaseChildren()
{
    // Exec52 calls this before it retires the body and Release calls it again, so it has to work
    // on references that are already empty.
    FanOut(bankHolder).Release();
    ReleasePieces();
    FanOut(wp0202Obj, fxChild, stunFx, marker).Release();
    ReleaseLinked();
}

void em0080::Release()
{
    // The children go while the base object is still whole. The bank goes last, closing the
    // registration Init made under kOwner.
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the event palettes

namespace {

// Building and releasing share this one list, so a mesh added here is covered by both.
constexpr int kPaletteMeshes[] = {0, 1, 2, 3, 4, 5, 6, 7, 19};
constexpr int kPaletteEvents[] = {141, 163};

} // namespace

bool em0080::EventBuildsPalettes(std::uint32_t id, int event)
{
    // The id is tested as well because an object of this class may carry another objId, which then
    // gets no palettes.
    return id == kId && std::find(std::begin(kPaletteEvents), std::end(kPaletteEvents), event) != std::end(kPaletteEvents);
}

void em0080::OnEventBegin(int kind)
{
    static_cast<void>(kind);
    if (EventBuildsPalettes(objId, GetCurrentEventNumber()))
        EventPalettes::BuildMeshes(*this, kPaletteMeshes, static_cast<int>(std::size(kPaletteMeshes)));
}

void em0080::OnEventEnd(int kind)
{
    static_cast<void>(kind);
    // Unlike the begin hook this does not test the event number, so palettes are released even if
    // the number has changed by then. It also runs after events that built none.
    if (objId == kId)
        EventPalettes::ReleaseMeshes(*this, kPaletteMeshes, static_cast<int>(std::size(kPaletteMeshes)));
}

// ---- the hooks

// Scripts: 0 stands again, 10 the forced set 2 and the string's close.
void em0080::OnCommand(int code)
{
    // Codes other than 0 and 10 are ignored.
    if (code == 0) {
        SetAction(kModeNormal, kActStand, 0, 0);
    } else if (code == 10) {
        // Enters the action at step 4 with parameter 1 and leaves the playing motion alone.
        weaponSet = 2;
        phaseTimer = 60.0f;
        SetAction(kModeNormal, kActStringFinal, 4, 1);
    }
}

void em0080::ForceDeath(int kind)
{
    static_cast<void>(kind);
    // Set at once, so hits, attacks and the aura stop without waiting for Exec52, which hides the
    // body and counts down to its retirement.
    hp = 0;
    SetAction(kModeNormal, kActForcedDeath, 0, 0);
}

// ---- the usual exit

void em0080::EndAction()
{
    // Stun comes first, then falling, then standing: a body in the air with stunTimer at 5 goes to
    // kActStunned, not kActFall.
    const std::int32_t next = stunTimer > 0.0f ? kActStunned : groundFlag == 0 ? kActFall : kActStand;
    // An action that is already the right one keeps its step and is not restarted from 0.
    if (next != action)
        SetAction(kModeNormal, next, 0, 0);
}

em0080* AsEm0080(cObj* object)
{
    // Null gives null. The cheap id test comes first, and the dynamic_cast still returns null for
    // an object that has the id but not the class.
    return object != nullptr && object->objId == em0080::kId ? dynamic_cast<em0080*>(object) : nullptr;
}
