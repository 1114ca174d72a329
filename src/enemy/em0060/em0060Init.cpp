// The em0060's set-up and end: its catalogue members, the load, its
// children (three wp0201, the effect object and the marker), the start by
// its spawn words, the release, and the hooks the player and scripts call.

#include "enemy/em0060.h"

#include "enemy/common/EventMeshPalettes.h"
#include "esp/EspBankTable.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "gimmick/gm00/gm004f.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/SoundIdList.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "weapon/cHeldWeapon.h"

#include <atomic>

namespace em0060Init {

constexpr char kModel[] = "em0060.dat\\em0060.wmb";
constexpr char kTextures[] = "em0060.dat\\em0060.wtb";
constexpr char kBank[] = "em0060.dat\\em0060.eff";
constexpr char kBankName[] = "em0060";
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr std::uint32_t kWp0201 = 0x30201, kEt0011 = 0x60011, kEt0005 = 0x60005;
constexpr int kTimeChannel = 2;
constexpr int kCurrency = 200;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr int kLookBone = 5;
constexpr int kFlaggedBone = 47;
constexpr std::uint32_t kFlaggedBoneFlag = 0x8000;
constexpr float kNoTerritory = 10000000.0f;
constexpr float kLaunchFrames = 120.0f;
constexpr float kBodyWeight = 200.0f;

// Shared by all instances, so a missing bank is reported once and not for each object made.
std::atomic<bool> gBankReported{false};

} // namespace em0060Init

namespace in = em0060Init;

em0060::em0060(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // The members live in the object's catalogue storage and are only looked up here. The casts
    // are unchecked, so each kind and index has to match the catalogue's records for this class.
    bodyDamage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    surfaceQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    bodyVolume_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    meshGroups_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    voices_ = static_cast<cHeldSounds*>(Member(ObjMem::SoundList, 0));
    lookAt_ = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
    // The bound is inclusive: there are kSeqVolumes + 1 attack volumes, and attacks_ must have
    // room for them.
    for (int i = 0; i <= kSeqVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// Sounds are stopped in the destructor body, while the sound member and the base class are still
// there to use.
em0060::~em0060()
{
    voices().StopAll();
}

// This accessor and the ones after it dereference without a test, so they rely on the constructor
// having found every member.
cDmgWk& em0060::bodyDamage() const
{
    return *bodyDamage_;
}
cColck& em0060::groundQuery() const
{
    return *groundQuery_;
}
cColck& em0060::surfaceQuery() const
{
    return *surfaceQuery_;
}
cObjHit& em0060::bodyVolume() const
{
    return *bodyVolume_;
}
cMeshCtrl& em0060::meshGroups() const
{
    return *meshGroups_;
}
SoundIdList& em0060::voices() const
{
    return *voices_;
}
cLookAtCtrl& em0060::lookAt() const
{
    return *lookAt_;
}

// The setting goes to the weapons as well as the body, so the two do not drift apart on screen.
// The sort key and the freeze below are forwarded in the same way.
void em0060::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Weapons().SetMeshFloatPair(a, b);
}

void em0060::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Weapons().SetSortKeyForced(v);
}

namespace {

// Cut-scene event 163 needs the bone palettes of meshes 0 to 5.
constexpr int kPaletteEvents[] = {163};
constexpr int kPaletteMeshes[] = {0, 1, 2, 3, 4, 5};

} // namespace

void em0060::OnEventBegin(int argument)
{
    BuildEventPalettes(argument, GetCurrentEventNumber());
}

int em0060::BuildEventPalettes(int argument, int event)
{
    // Built only for the exact id: a derived object with another id gets 0 and no palettes.
    return objId == kId ? BuildListedEventPalettes(*this, argument, event, kPaletteEvents, kPaletteMeshes) : 0;
}

void em0060::OnEventEnd(int argument)
{
    static_cast<void>(argument);
    // The same id test and mesh list as at the start, so what was built is what gets released.
    if (objId == kId)
        ReleaseListedEventPalettes(*this, kPaletteMeshes);
}

void em0060::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Weapons().SetFreeze(frames);
}

void em0060::SetDisabled(int disable)
{
    Children().SetDisabled(*this, disable);
}

void em0060::SetMeshFlag40000(int on)
{
    // A copy is kept here besides the model's own setting, because CanBeCaught reads it.
    meshFlag40000 = on;
    cModel::SetMeshFlag40000(on);
}

int em0060::CanBeCaught()
{
    // A dead object, one under a status, or a missing player rules the catch out before the flags
    // are compared.
    if (hp <= 0 || IsStatusActive() != 0 || gPlayer == nullptr)
        return 0;
    // Without the flag on this object the catch is allowed. With it, the player's meshes must
    // carry the flag too; only the case of flag here and none on the player gives 0.
    return gPlayer->GetMeshFlag40000() != 0 || meshFlag40000 == 0 ? 1 : 0;
}

cGameObj* em0060::HeldWeapon()
{
    return static_cast<cGameObj*>(LiveObject(heldWeapon));
}

void em0060::SetupMeshGroups()
{
    struct cGroup {
        int group;
        std::initializer_list<int> meshes;
    };
    // Groups overlap on purpose of the table: mesh 7, for one, belongs to groups 1, 2, 3, 4 and 6,
    // and a selection decides which set shows.
    const cGroup groups[] = {
        {0, {0, 1, 2, 3, 4, 5}},
        {1, {0, 2, 3, 7, 8, 18, 19}},
        {2, {0, 3, 7, 8, 9, 18, 19}},
        {3, {6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17, 18, 19}},
        {4, {6, 7, 8, 10, 14, 15, 18, 19, 22}},
        {5, {9, 12, 13, 16, 17, 23}},
        {6, {7, 14, 16, 18, 20}},
        {7, {8, 15, 17, 19, 21}},
    };
    cMeshCtrl& c = meshGroups();
    // Mesh numbers at or beyond the model's count are skipped, so with 22 meshes group 4 is filled
    // without its mesh 22. The model therefore has to be loaded first.
    for (const cGroup& g : groups)
        for (int mesh : g.meshes)
            if (mesh < GetMeshCount())
                c.Add(*this, g.group, mesh);
    SelectMeshGroup();
}

// The last true condition wins: the damage stages, then the flag word's
// half bits.
void em0060::SelectMeshGroup()
{
    // Group 0 is the undamaged default. With the first and third stage bits set the loop ends on
    // group 3; if the second half bit is set as well, the later loop replaces that with 5.
    int group = 0;
    for (int i = 0; i < 3; ++i)
        if ((damageStage & kStageBits[i]) != 0)
            group = 1 + i;
    for (int i = 0; i < 4; ++i)
        if ((spawnWordA & kHalfBits[i]) != 0)
            group = 4 + i;
    cMeshCtrl& c = meshGroups();
    c.Select(group);
    c.Apply();
}

// em0060::Init. In: the pack "em0060.dat", the variant and flag words.
// Out: 2000 hit points (3000 for variants 1 and 2), the mesh groups, the
// look-at, the start action by its words; 0 when the model or the motion
// layers do not load.
int em0060::Init()
{
    // The steps that can fail come first. A return of 0 happens before the effect bank, the target
    // list and the move list are touched, so a failed load leaves no entry in them.
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(in::kModel, &wmbSize);
    const void* wtb = FindFile(in::kTextures, &wtbSize);
    // Only a missing model is tested here; the texture pointer is passed on as found and
    // LoadModel's result decides.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0060] %s does not load: no em0060 is made\n", in::kModel);
        return 0;
    }
    SetAllBoneFlags(1);
    // Added with an or on top of the flags set for all bones, and skipped for a model without that
    // bone.
    if (cModelNode* bone = GetBone(in::kFlaggedBone); bone != nullptr)
        bone->flags |= in::kFlaggedBoneFlag;
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0060] no motion layers: no em0060 is made\n");
        return 0;
    }
    flags.fetch_or(in::kObjectFlags);
    SetHome();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(in::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, in::kBankName, bank, bankSize);
    // The exchange stands last in the condition, so the mark is set only when the bank really is
    // missing. The load goes on, since a missing bank costs only the effects.
    if (EspManager::HasBank(kOwner) == 0 && !in::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0060] %s is not registered: its effects do not show\n", in::kBank);
    TargetManager::Add(this);
    OnMoveObjList::Add(this, 1, 1);

    currencyAmount = in::kCurrency;
    SetHp(variant == 1 || variant == 2 ? kDormantHp : kStartHp, -1);
    LoadSoundBank();
    SetupMeshGroups();
    cLookAtCtrl& look = lookAt();
    look.Set(this, in::kLookBone, -1);
    look.SetOffset(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 1.0472f, 0.785398f);

    // The channel is chosen and its current scale taken in one step, so the first frame already
    // runs at that channel's speed.
    timeScale = timeScaleHandle.SetChannel(in::kTimeChannel);
    previousPosition = Position();
    groundFlag = 1;
    lockOnBone = subAimBone = 1;
    SetMeshFlag2(1);
    noDamageTimer = 2.0f;
    SetDrawLayer(in::kDrawLayer);
    SetSortKey(in::kSortKey);
    // A provisional action. ApplySpawnMode replaces it once the children have been made.
    SetAction(kModeNormal, kActIdle, 0, 0);
    timedStateEnable = 1;
    HwDebugPrint("[em0060] hp %d variant %d\n", static_cast<int>(hp), static_cast<int>(variant));
    return 1;
}

// em0060::CreateChildren: the three wp0201 on bones 67, 65 and 66 (the
// second and third turned 30 degrees out and scaled 2.5), the effect
// object and the marker, then the start mode. A child not made stays
// absent. The carrier of variant 1 is not made here.
void em0060::MakeGuns(cGameObj& holder, cObjRef& first, cObjRef& second, cObjRef& third)
{
    // Holder and slots are parameters, so the same set of guns can be hung on an object other than
    // this one.
    constexpr float kQuarter = 1.5707964f, kTwelfth = 0.5235988f, kWide = 2.5f;
    cObjRef* slots[3] = {&first, &second, &third};
    for (int i = 0; i < 3; ++i) {
        // A fresh record each time round, so the angle and scale of one gun do not carry over to
        // the next.
        ObjSpawnInfo record;
        if (i == 0)
            record.angles[0] = kQuarter;
        else
            record.angles[1] = i == 1 ? kTwelfth : -kTwelfth;
        if (i != 0)
            record.scale[0] = record.scale[1] = record.scale[2] = kWide;
        cObj* o = ObjManager::Create(in::kWp0201, &record, -1);
        // The flag test makes the downcast below valid. A gun that fails it leaves its slot
        // untouched, and the loop goes on to the others.
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            continue;
        slots[i]->Set(o);
        cHeldWeapon::AttachTo(static_cast<cGameObj*>(o), &holder, kWeaponBones[i]);
    }
}

void em0060::CreateChildren()
{
    MakeGuns(*this, weapons[0], weapons[1], weapons[2]);
    // Variant 1 rides a carrier made where it was placed; it waits far off.
    if (variant == 1) {
        ObjSpawnInfo record;
        // The spawn place has to be copied before the next line moves this object away, or the
        // carrier would be made at the far point.
        record.position = Position();
        Position() = D3DXVECTOR4(6000.0f, 6000.0f, 0.0f, 1.0f);
        if (gm004f* ride = AsGm004f(ObjManager::Create(gm004f::kId, &record, -1))) {
            carrier.Set(ride);
            ride->PlayMotion(9, 1.0f);
            ride->selfStep = 0;
            // Stepped once at once, after its motion and step are set, so the carrier does not
            // wait for its first regular update.
            ride->StepNow();
        }
    }
    SetMeshFlag10(1);
    ObjSpawnInfo fx;
    fx.variant = 1;
    if (cObj* o = ObjManager::Create(in::kEt0011, &fx, -1))
        effectObject.Set(o);
    if (cObj* o = ObjManager::Create(in::kEt0005, nullptr, -1))
        marker.Set(o);
    // Comes last: it sets the scale, the action and the collision volumes that the object starts
    // with.
    ApplySpawnMode();
}

// The start mode by the flag word (spawnWordA) and the variant.
void em0060::ApplySpawnMode()
{
    dormantVariant = 0;
    baseScale = D3DXVECTOR4(0.7f, 0.7f, 0.7f, 1.0f);
    Scale() = baseScale;
    int motionNumber = 0;
    int half = -1;
    // The search stops at the first half bit found, and its index becomes the action's argument.
    for (int i = 0; i < 4 && half < 0; ++i)
        if ((spawnWordA & kHalfBits[i]) != 0)
            half = i;
    if (half >= 0) {
        // A half starts dead. Marking bonus, item and currency as already given keeps the leftover
        // from paying out a second time.
        hp = 0;
        PlayHpCues(1);
        comboBonusGiven = itemDropped = currencyDropped = 1;
        SetAction(kModeNormal, (spawnWordA & kDownBit) != 0 ? kActHalfDown : kActHalf, 0, half);
    } else if ((spawnWordA & kCorpseBit) != 0) {
        hp = 0;
        // The corpse has its own stage bits in the spawn word; they are translated into the
        // ordinary damage stage bits and added to those already set.
        for (int i = 0; i < 3; ++i)
            if ((spawnWordA & kCorpseStageBits[i]) != 0)
                damageStage |= kStageBits[i];
        comboBonusGiven = itemDropped = currencyDropped = 1;
        ownTimeChannel = 1;
        timeScaleHandle.SetOwnScale(1.0f);
        slowBlend = 0.0f;
        SetAction(kModeNormal, kActCorpse, 10, 1);
    } else {
        // From here on the object starts alive. The variant picks the action, and the shared part
        // after the switch gives it a first pose.
        flags.fetch_and(~kFlagBodyPush);
        switch (variant) {
        case 1:
        case 2:
            dormantVariant = 1;
            Deactivate();
            SetAction(kModeNormal, variant == 1 ? kActTurret : kActCarried, 0, 0);
            gravityOn = 0;
            break;
        case 3:
            Activate();
            launchTimer = in::kLaunchFrames;
            SetAction(kModeNormal, kActLaunch, 0, 0);
            // The launch speed is fixed once, from the angles it was placed with, and kept as a
            // drift.
            driftVelocity = LaunchVelocity();
            motionNumber = 0x22;
            break;
        case 4:
            Deactivate();
            SetAction(kModeNormal, kActIdle, 0, 0);
            gravityOn = 0;
            dormant = 1;
            break;
        default:
            Deactivate();
            SetAction(kModeNormal, kActAppear, 0, 0);
            gravityOn = 0;
            break;
        }
        flags.fetch_and(~kFlagBackground);
        groundQuery().RestartSweep();
        ownTimeChannel = 1;
        PlayMotion(motionNumber, 0.0f);
        motion.Update();
        // Variants 1 and 2 start at scale 12 instead of 0.7. The matrices are updated after this,
        // so they already hold the larger scale.
        if (dormantVariant != 0) {
            baseScale = D3DXVECTOR4(12.0f, 12.0f, 12.0f, 1.0f);
            Scale() = baseScale;
        }
        UpdateMatrices();
    }
    // Read only now, after the scale is final. The damage sphere, ground sweep and body capsule
    // all take their size from it: 12 for variants 1 and 2, 0.7 for the rest.
    const float radius = Scale().y;
    cDmgWk& d = bodyDamage();
    d.SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), radius);
    d.flags |= 2;
    groundQuery().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f), radius, -1, &colOwner, 2, 2);
    surfaceQuery().BeginOwnerQuery(&colOwner, 0, 0);
    cObjHit& body = bodyVolume();
    body.SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), Scale().x, 0.0f, -1, &hitOwner, 0, 0);
    body.weight = in::kBodyWeight;
    // The top bit of the second spawn word turns the flag on, which makes CanBeCaught depend on
    // the player's flag.
    if ((spawnWordB & 0x80000000u) != 0)
        SetMeshFlag40000(1);
}

// Home here, turned as now, with no territory to leave.
void em0060::SetHome()
{
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = in::kNoTerritory;
}

// (0, 0, 0.4) turned by the pending angles and the base rotation.
D3DXVECTOR4 em0060::LaunchVelocity()
{
    D3DXMATRIX yaw;
    D3DXMatrixRotationYawPitchRoll(&yaw, Angles().y, Angles().x, Angles().z);
    // With row vectors the third row of the product is the local z axis in world space, so scaling
    // that row is enough. With no base rotation a yaw of 90 degrees gives (0.4, 0, 0).
    D3DXMATRIX m = yaw * RotationMatrix();
    return D3DXVECTOR4(m._31 * 0.4f, m._32 * 0.4f, m._33 * 0.4f, 1.0f);
}

void em0060::ReleaseChildren()
{
    FanOut(weapons[0], weapons[1], weapons[2], carrier, effectObject, stunEffect, marker).Release();
    FanOut(summons[0], summons[1], summons[2], summons[3]).Release();
}

void em0060::Release()
{
    // The children go first, while this object is still whole, and the effect bank last, after the
    // base class has finished its own release.
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the hooks

int em0060::OnCaught()
{
    // The three lines work together: the object moves to its own time scale at full speed and
    // drops any slow blend, so the catch plays at normal speed.
    ownTimeChannel = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlend = 0.0f;
    SetAction(kModeNormal, kActCaught, 0, 0);
    return 1;
}

int em0060::OnCaughtFromAfar()
{
    ownTimeChannel = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlend = 0.0f;
    // The final argument is the one difference from OnCaught. ActCaught pulls the object in only
    // when its parameter is 0.
    SetAction(kModeNormal, kActCaught, 0, 1);
    return 1;
}

void em0060::OnFlung()
{
    // Unlike the catch hooks this leaves the time scale's value alone, and adds a short protection
    // from damage.
    ownTimeChannel = 1;
    noDamageTimer = 2.0f;
    SetAction(kModeNormal, kActFlung, 0, 0);
}

void em0060::BeginPlayerLink()
{
    ownTimeChannel = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlend = 0.0f;
    SetAction(kModeNormal, kStealAction, 0, 0);
}

void em0060::OnSpecialReaction(int unused)
{
    static_cast<void>(unused);
    SetAction(kModeNormal, kActSpecialA, 0, 0);
}

void em0060::OnSpecialReaction2()
{
    SetAction(kModeNormal, kActSpecialB, 0, 0);
}

void em0060::ForceDeath(int kind)
{
    // The hit points are cleared before the action starts, so the checks that look at them already
    // see it dead. Any kind other than 1 takes the forced death.
    hp = 0;
    SetAction(kModeNormal, kind == 1 ? kActFallDeath : kActForcedDeath, 0, 0);
}

// Scripts: 0 hovers again where it is, 9 launches it ahead.
void em0060::OnCommand(int code)
{
    // Codes other than 0 and 9 do nothing. Code 0 also clears the drift, so a launch still under
    // way does not carry on into the hover.
    if (code == 0) {
        groundFlag = 1;
        SetAction(kModeNormal, kActIdle, 0, 0);
        driftVelocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    } else if (code == 9) {
        launchTimer = in::kLaunchFrames;
        SetAction(kModeNormal, kActLaunch, 0, 0);
        // Uses the angles at the time of the command, so a script that wants another direction has
        // to turn the object first.
        driftVelocity = LaunchVelocity();
    }
}

em0060* AsEm0060(cObj* object)
{
    // Accepts null and returns null for it. The id is compared first, so the dynamic cast runs
    // only for a likely match.
    return object != nullptr && object->objId == em0060::kId ? dynamic_cast<em0060*>(object) : nullptr;
}
