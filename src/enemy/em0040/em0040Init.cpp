// The em0040's set-up and end: its catalogue members, the load by variant,
// the children (the bank holder, the three pieces, the hand weapons and
// their glow copies, the aura), the start by its placement words, the
// release, and the hooks the player and the scripts call.

#include "enemy/em0040.h"
#include "enemy/common/EventMeshPalettes.h"
#include "enemy/em0040/em0040Shared.h"

#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cCloth.h"
#include "model/cExpressionCtrl.h"
#include "model/cMeshCtrl.h"
#include "hw/memory/HwHeap.h"
#include "obj/ObjManager.h"
#include "obj/SlowMotionManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "ui/ObjectIdData.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/wp0126.h"

#include <cstdio>

namespace {

constexpr std::uint32_t kObjectFlags = 0x28;
constexpr int kTimeChannel = 2;
constexpr std::uint32_t kWp0201 = 0x30201, kEt0011 = 0x60011;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
// Init passes this table to SetDropBones with a count taken from its size, so a bone can be added
// or removed here without touching the call.
constexpr std::int32_t kDropBones[] = {0, 2, 3, 4, 6, 11, 13, 15, 18, 20, 22, 25, 27, 29, 32, 34, 36};
constexpr int kHandBoneA = 16, kHandBoneB = 23;
constexpr std::uint32_t kHeldWeaponBit = 0x40000000u;
// Entry i is the bone of piece i. CreateChildren treats pieces 0 and 1 apart from piece 2, so the
// order matters as well as the values.
constexpr int kPieceBones[em0040::kPieces] = {27, 34, 7};
constexpr float kKnockImmuneFrames = 60.0f;
constexpr float kStunThreshold = 300.0f;
// The pieces on bones 27 and 34 hang below the bone, turned a right angle.
constexpr float kPieceDrop = -0.6f, kPieceTurn = 1.5707964f;
// The meshes whose bone palettes cut-scene event 165 needs (em0040, em0041).
constexpr int kPaletteEvents[] = {165};
constexpr int kPaletteMeshes[] = {0, 1, 2, 3, 4, 5, 6, 17, 18, 19, 20};

// The variants: model name, hit points, hand weapons and glow effect.
struct cVariant {
    // Serves as both folder and file stem: row 1 with "wmb" gives em0041.dat\em0041.wmb.
    const char* name;
    std::int32_t hp;
    // weaponA goes on bone 16 and weaponB on bone 23. Each id is created twice, once as the weapon
    // and once as its glow copy.
    std::uint32_t weaponA, weaponB;
    int glow;
};
// Indexed by the result of VariantOf, so the rows must stay in the order of the object ids. Init
// also adds the row index to kFirstId to get the model's id.
constexpr cVariant kVariants[4] = {
    {"em0040", 5000, 0x30126, 0x30127, 31},
    {"em0041", 5000, 0x30160, 0x30161, 35},
    {"em0042", 7500, 0x30163, 0x30164, 54},
    {"em0043", 7500, 0x30165, 0x30166, 64},
};

// The variant row of an object id (the scene actors as their models), or -1.
int VariantOf(std::uint32_t id)
{
    if (id >= em0040::kFirstId && id <= em0040::kLastId)
        return static_cast<int>(id - em0040::kFirstId);
    // The second id range maps onto the same four rows: 0xa0520 - 0xa051f = 1, the em0041 row.
    if (id >= 0xa051f && id <= 0xa0522)
        return static_cast<int>(id - 0xa051f);
    return -1;
}

const void* FindVariantFile(const char* name, const char* ext, std::uint32_t* size)
{
    // The longest path built from the table, such as em0040.dat\em0040.wmb, has 21 characters.
    // snprintf would cut a longer one at 39, and the search would then use the shortened name.
    char path[40];
    std::snprintf(path, sizeof path, "%s.dat\\%s.%s", name, name, ext);
    return FindFile(path, size);
}

// HolderSpec returns this by reference, so it has to live as long as the program and can't become
// a local.
const cBankHolderSpec kHolder{"em004f", em004f::kBankOwner, "em004f.dat\\em0040.eff", "em0040"};

} // namespace

em0040::em0040(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // Member pointers are looked up once by kind and index and kept with their concrete types. The
    // accessors below dereference them with no null test, so the catalogue record has to supply as
    // many of each kind as these loops ask for.
    for (int i = 0; i < kDamageVolumes; ++i)
        damageVolumes_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    bodySweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    pushVolume_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    // The two extra slots are the spare and the body attack, which come before the sequence's
    // volumes.
    for (int i = 0; i < kSeqVolumes + 2; ++i)
        attackVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kMeshCtrls; ++i)
        meshCtrls_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    for (int i = 0; i < 6; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
    overlay_ = static_cast<cMotion*>(Member(ObjMem::Motion, 0));
}

cDmgWk& em0040::damageVolume(int n) const
{
    return *damageVolumes_[n];
}
cColck& em0040::bodySweep() const
{
    return *bodySweep_;
}
cColck& em0040::groundQuery() const
{
    return *groundQuery_;
}
cObjHit& em0040::pushVolume() const
{
    return *pushVolume_;
}
// Volume 0 is the spare, 1 the body attack, 2-5 the sequence's.
cAtHit& em0040::seqAttackVolume(int n) const
{
    // Skips those first two slots, so n = 0 is volume 2 and n = 3 is volume 5.
    return *attackVolumes_[2 + n];
}
cAtHit& em0040::bodyAttack() const
{
    return *attackVolumes_[1];
}
cMeshCtrl& em0040::meshCtrl(int n) const
{
    return *meshCtrls_[n];
}
cCloth& em0040::cloth(int n) const
{
    return *cloths_[n];
}
cMotion& em0040::overlayMotion() const
{
    return *overlay_;
}

// This override and the two after it apply the value to the body first and then to the held
// objects, so that both keep the same draw and freeze state. A new setter of this kind needs both
// calls.
void em0040::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    HeldObjects().SetMeshFloatPair(a, b);
}

void em0040::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    HeldObjects().SetSortKeyForced(v);
}

void em0040::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    HeldObjects().SetFreeze(frames);
}

void em0040::SetDisabled(int disable)
{
    // Goes through Children() and not HeldObjects(), passing this object along with the flag.
    Children().SetDisabled(*this, disable);
}

// em0040::Init. In: the variant's pack ("em004N.dat": model, textures,
// expression, em0042's six cloths). Out: its hit points, volumes, queries,
// meshes and words; 0 for an id of no variant, a model that does not load
// or no motion layers.
int em0040::Init()
{
    // The steps that can fail come first: the variant, the model and the motion layers. The target
    // list and the move list are joined only after them, so a return of 0 leaves no entry for this
    // object in either.
    const int v = VariantOf(FamilyId());
    if (v < 0)
        return 0;
    const cVariant& row = kVariants[v];
    std::uint32_t wmbSize = 0, wtbSize = 0, expSize = 0;
    const void* wtb = FindVariantFile(row.name, "wtb", &wtbSize);
    const void* wmb = FindVariantFile(row.name, "wmb", &wmbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0040] %s.dat\\%s.wmb does not load: no %s is made\n", row.name, row.name, row.name);
        return 0;
    }
    // The expression file is optional. Without it the enemy is still made, only with nothing
    // bound.
    if (void* exp = const_cast<void*>(FindVariantFile(row.name, "exp", &expSize)))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    cObjectIdData idData;
    // Asks by the model's id and not the object's own: a scene actor with id 0xa0521 is row 2 and
    // requests kFirstId + 2.
    RequestObjectIdData(&idData, kFirstId + static_cast<std::uint32_t>(v));
    SetHp(row.hp, -1);
    // Row 2 is em0042, the one variant that loads cloth files here. A file that isn't found leaves
    // its cloth unloaded and does not fail the set-up.
    if (v == 2) {
        for (int i = 0; i < 6; ++i) {
            char path[40];
            std::snprintf(path, sizeof path, "em0042.dat\\em0042_0_%d.clp", i);
            std::uint32_t size = 0;
            if (const void* clp = FindFile(path, &size))
                cloth(i).LoadClp(clp, size, this, this, 0.5f);
        }
    }
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0040] no motion layers: no em0040 is made\n");
        return 0;
    }
    currencyAmount = FamilyId() == kEm0042 || FamilyId() == kEm0043 ? 2000 : 400;
    stunThreshold = kStunThreshold;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_or(kObjectFlags);
    OnMoveObjList::Add(this, 1, 1);
    UpdateMatrices();

    bodySweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f), 1.0f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    pushVolume().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.8f, 0.0f, 1.0f), 0.8f, 1.0f, -1, &hitOwner, 0, 0);
    pushVolume().weight = 200.0f;
    // Row i holds the two bones that damage volume i spans. Both ends use the same offset, 0.8
    // along y, and a radius argument of 0.5.
    constexpr int kCapsuleBones[kDamageVolumes][2] = {{1, 3}, {3, 6}, {25, 29}, {32, 36}};
    const D3DXVECTOR4 end(0.0f, 0.8f, 0.0f, 1.0f);
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = damageVolume(i);
        d.SetCapsuleTwoBones(1, &hitOwner, kCapsuleBones[i][0], end, 0.5f, kCapsuleBones[i][1], end);
        d.flags |= 2;
    }

    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    previousPosition = Position();
    groundFlag = 1;
    downFlag = pulled = 0;
    SetupMeshes();
    damageStages = 0;
    // Set-up ends inactive. StartByPlacement, run at the end of CreateChildren, calls Activate for
    // start types 4, 5 and 6.
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    fullSpeed = 1;
    rangedCooldown = bodyHitImmune = 0.0f;
    playerInSight = 1;
    sightBlockedTime = upMismatchTime = sweepContactTime = sweepFreeTime = 0.0f;
    hoverTime = airChainTime = slowBlendIn = deflectTime = deflectCooldown = 0.0f;
    jumpCount = specialKill = lowHpFlinched = onWall = glowStarted = 0;
    stunEffect.Clear();
    counterDamage = 0;
    guardThreshold = kGuardThreshold;
    counterThreshold = kCounterThreshold;
    // Starts at the spawn point so that it holds a valid position before any warp.
    // TransformPositions has to keep it in step afterwards.
    warpPos = Position();
    armourPattern = gRandom.RangeInt(0, 4);
    SetMeshFlag2(1);

    // The home point and, below, the home matrix record the placement as it is at set-up, so both
    // must be read after the position and rotation are final.
    homePoint = Position();
    territoryRadius = 100.0f;
    setWords.homeMatrix = RotationMatrix();
    noDamageTimer = 3.0f;
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    contactTest = 1;
    SetDropBones(kDropBones, static_cast<int>(sizeof kDropBones / sizeof kDropBones[0]));
    knockImmuneTimer = 0.0f;
    timedStateEnable = 1;
    return 1;
}

// em0040::CreateChildren: the bank holder, the three pieces, the hand
// weapons with their glow copies (unless spawn word C has 0x400), the
// aura, then the start by placement. A child not made leaves its slot
// empty.
void em0040::CreateChildren()
{
    if (cObj* o = ObjManager::Create(em004f::kId, nullptr, -1))
        bankHolder.Set(o);
    for (int i = 0; i < kPieces; ++i) {
        cObj* o = ObjManager::Create(kWp0201, nullptr, -1);
        // The flag is tested before the object is treated as a cGameObj, because static_cast makes
        // no check of its own.
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            continue;
        pieces[i].Set(o);
        cHeldWeapon::AttachTo(static_cast<cGameObj*>(o), this, kPieceBones[i]);
        if (auto* held = dynamic_cast<cHeldWeapon*>(o)) {
            // Pieces 0 and 1 (bones 27 and 34) get a fixed offset and turn. Piece 2 (bone 7)
            // aligns to its holder instead.
            if (i < 2) {
                held->Position() = D3DXVECTOR4(0.0f, kPieceDrop, 0.0f, 1.0f);
                held->Angles() = D3DXVECTOR4(kPieceTurn, 0.0f, 0.0f, 1.0f);
                held->reseedAlways = held->followActivity = 1;
            } else {
                held->alignToHolder = 1;
            }
        }
    }
    const int v = VariantOf(FamilyId());
    // The test of v also guards the table index, since VariantOf can give -1.
    if ((spawnWordC & kNoWeapons) == 0 && v >= 0) {
        const cVariant& row = kVariants[v];
        // Held from the start, each piece alone: the weapons read the bit
        // in the variant word (their first action, their own partner).
        ObjSpawnInfo record;
        record.spawnWordC = kHeldWeaponBit;
        record.variant = static_cast<std::int32_t>(kHeldWeaponBit);
        // Creates one weapon, stores it in its slot and attaches it to the bone. hiddenMesh 0
        // hides mesh 0 and anything else hides mesh 1, which is how a weapon and its glow copy
        // share one id. The result is null when nothing usable was made, but also when the object
        // is not a wp0126; in that case it still stays in the slot, attached.
        const auto make = [&](cObjRef& slot, std::uint32_t id, int bone, int hiddenMesh) {
            cObj* o = ObjManager::Create(id, &record, -1);
            if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
                return static_cast<wp0126*>(nullptr);
            slot.Set(o);
            auto* g = static_cast<cGameObj*>(o);
            g->AttachToBone(this, bone);
            wp0126* w = AsWp0126(o);
            if (w != nullptr && hiddenMesh == 0)
                w->HideMesh0();
            else if (w != nullptr)
                w->HideMesh1();
            return w;
        };
        // Only the two real weapons start a trail; the glow copies made below do not.
        if (wp0126* w = make(weaponA, row.weaponA, kHandBoneA, 0))
            w->StartTrail(kHandBoneA);
        if (wp0126* w = make(weaponB, row.weaponB, kHandBoneB, 0))
            w->StartTrail(kHandBoneB);
        // Pass 0 uses weapon A, bone 16 and effect part 1; pass 1 uses weapon B, bone 23 and part
        // 2. The effect is tied to the copy in the slot, so a copy that fails gets none.
        for (int k = 0; k < 2; ++k) {
            cObjRef& slot = k == 0 ? weaponGlowA : weaponGlowB;
            if (make(slot, k == 0 ? row.weaponA : row.weaponB, k == 0 ? kHandBoneA : kHandBoneB, 1) == nullptr)
                continue;
            // em0041 starts its glow through the general call and the other variants through the
            // shorter one. Effect number, part, time scale and target object are chosen the same
            // way in both.
            if (v == 1)
                EspManager::CallEffect(nullptr, kOwner, row.glow, &timeScaleHandle, slot.Get(), nullptr, nullptr, 1,
                                       this, 0, EspManager::kAnyVariant, 0, nullptr, k + 1, 1.0f);
            else
                EspManager::CallEffectOnObjectSub(kOwner, row.glow, k + 1, &timeScaleHandle, slot.Get(), 1, this, 0);
        }
    }
    SetMeshFlag10(1);
    ObjSpawnInfo aura;
    aura.spawnWordA = 1;
    if (cObj* o = ObjManager::Create(kEt0011, &aura, -1))
        auraObj.Set(o);
    // An enemy spawned without hand weapons requests its pair here; ReleaseChildren releases it.
    if ((spawnWordC & kNoWeapons) != 0)
        pair.Request();
    // Comes last, so the weapons and the aura that could be made already exist when the first
    // action is set.
    StartByPlacement();
}

// em0040::StartByPlacement: the overlay pose bound; a split form starts
// its half (action 52, no drops); else the start type's row.
void em0040::StartByPlacement()
{
    cMotion& overlay = overlayMotion();
    overlay.Bind(this, Hw::GetDefaultHeap());
    overlay.Play(em0040Shared::kMotions.FindMotion(0x040), 0.0f, 0.0f, 1.0f, 1, 0);
    // The first matching bit wins, and its index becomes the action's parameter: with only
    // kSplitBits[2] set, the half starts with parameter 2. The early return skips the start type
    // and the shared steps at the end, including the first motion.
    for (int i = 0; i < 4; ++i) {
        if ((spawnWordC & kSplitBits[i]) == 0)
            continue;
        // With no hit points left, CanBeCaught and OnCatchMissed both turn the half away.
        hp = 0;
        UpdateDamageStages(1);
        currencyDropped = itemDropped = 1;
        comboBonusGiven = 1;
        markerWord = 0;
        SetAction(kModeNormal, kActHalf, 0, i);
        return;
    }
    // Start types that name no motion (3, 6 and the default) play this one.
    int motionNumber = 0x000;
    // Holds the enemy where it was placed: inactive, without body push, and with gravity off so
    // that it does not drop.
    const auto still = [this]() {
        Deactivate();
        flags.fetch_and(~kFlagBodyPush);
        gravityOn = 0;
    };
    // SetAction takes mode, action, step and parameter. Types 1 and 2 therefore enter action 17 at
    // step 4, while types 4 and 5 share action 14 and differ only in the parameter, 1 and 0.
    switch (variant) {
    case 1:
    case 2:
        still();
        SetAction(kModeNormal, 17, 4, 0);
        motionNumber = 0x30a;
        break;
    case 3:
        still();
        SetAction(kModeNormal, kActWarpTravel, 0, 3);
        break;
    case 4:
    case 5:
        Activate();
        SetAction(kModeNormal, 14, 0, variant == 4 ? 1 : 0);
        motionNumber = 0x302;
        knockImmuneTimer = kKnockImmuneFrames;
        break;
    case 6:
        Activate();
        SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    default:
        still();
        SetAction(kModeNormal, kActWarpTravel, 0, 0);
        break;
    }
    flags.fetch_and(~kFlagBackground);
    bodySweep().RestartSweep();
    PlayMotion(motionNumber, 0.0f);
    fullSpeed = 1;
    // Advances the motion once and then rebuilds the matrices, in that order, so that the matrices
    // come from the starting pose.
    motion.Update();
    UpdateMatrices();
    HwDebugPrint("[em0040] id %x hp %d pattern %d\n", static_cast<unsigned>(objId), static_cast<int>(hp),
                 static_cast<int>(armourPattern));
}

void em0040::ReleaseChildren()
{
    Children().Release();
    pair.Release();
}

void em0040::Release()
{
    // The children and the pair go first, while this object is still whole; the base release
    // follows.
    ReleaseChildren();
    cEnemyObj::Release();
}

void em0040::UpdateCloth()
{
    if (em0040Shared::Frozen() || clothEnabled == 0)
        return;
    // Scaled by the enemy's own time, so the cloth slows down along with the body.
    for (int i = 0; i < 6; ++i)
        cloth(i).Simulate(timeScale);
}

void em0040::OnEventBegin(int argument)
{
    BuildEventPalettes(argument, GetCurrentEventNumber());
}

int em0040::BuildEventPalettes(int argument, int event)
{
    // Compares the object's own id, not its variant row, so only em0040 and em0041 themselves
    // build palettes; everything else returns 0.
    if (objId != kFirstId && objId != kEm0041)
        return 0;
    return BuildListedEventPalettes(*this, argument, event, kPaletteEvents, kPaletteMeshes);
}

void em0040::OnEventEnd(int argument)
{
    static_cast<void>(argument);
    // Uses the same id test as the build, so that the two stay paired. No event number is checked
    // here.
    if (objId == kFirstId || objId == kEm0041)
        ReleaseListedEventPalettes(*this, kPaletteMeshes);
}

void em0040::TransformPositions(const D3DXMATRIX& m)
{
    // The base moves what it knows about; warpPos belongs to this class and is moved by hand. Its
    // w of 1 lets the matrix's translation apply, and the result goes through a temporary.
    cGameObj::TransformPositions(m);
    D3DXVECTOR4 out;
    D3DXVec4Transform(&out, &warpPos, &m);
    warpPos = out;
}

// ---- the hooks

int em0040::CanBeCaught()
{
    // A living enemy with no active status can be caught at any time during slow motion, and
    // otherwise only once the kStage31 damage bit is set.
    if (hp <= 0 || statusActive != 0)
        return 0;
    if (SlowMotionManager::IsRunning() != 0)
        return 1;
    return (damageStages & kStage31) != 0 ? 1 : 0;
}

int em0040::OnCaught()
{
    // Full speed, an own time scale of 1 and no slow blend are restored before the action starts,
    // so a catch made in slow motion does not play slowed. The far catch, the fling and the
    // finisher do the same.
    fullSpeed = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlendIn = 0.0f;
    SetAction(kModeNormal, kActCaught, 0, 0);
    return 1;
}

int em0040::OnCaughtFromAfar()
{
    fullSpeed = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlendIn = 0.0f;
    // Parameter 1 tells the far catch from the near one, which passes 0.
    SetAction(kModeNormal, kActCaught, 0, 1);
    return 1;
}

void em0040::OnCatchMissed()
{
    // A miss enters the caught action at step 4, and only if the enemy is alive, not locked in a
    // flinch and free of status.
    if (hp > 0 && flinchLock <= 0.0f && statusActive == 0)
        SetAction(kModeNormal, kActCaught, 4, 0);
}

void em0040::OnFlung()
{
    fullSpeed = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlendIn = 0.0f;
    noDamageTimer = 2.0f;
    SetAction(kModeNormal, kActSwung, 0, 0);
}

// Soft events and room scripts: 0 stands, 5 and 6 take the knock-back
// entry (5 with parameter 1) with 60 frames of knock immunity.
void em0040::OnCommand(int code)
{
    switch (code) {
    case 0:
        // Marks the enemy as grounded before the idle starts, whatever it was doing when the
        // command came.
        groundFlag = 1;
        SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    case 5:
    case 6:
        knockImmuneTimer = kKnockImmuneFrames;
        // Codes 5 and 6 set the same action, parameter and immunity as start types 4 and 5.
        SetAction(kModeNormal, 14, 0, code == 5 ? 1 : 0);
        break;
    default:
        break;
    }
}

void em0040::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
    SetAction(kModeNormal, kActDeath, 0, 0);
}

void em0040::OnSpecialReaction(int argument)
{
    // Stored before SetAction so that the value is already in place when the action begins.
    reactionArg = argument;
    SetAction(kModeNormal, kActSpecialA, 0, 0);
}

void em0040::OnSpecialReaction2()
{
    SetAction(kModeNormal, kActSpecialB, 0, 0);
}

void em0040::EnterPlayerAction29()
{
    SetAction(kModeNormal, kActStrike, 0, 0);
}

void em0040::EnterPlayerAction28()
{
    fullSpeed = 1;
    SetAction(kModeNormal, kActStruggle, 0, 0);
}

void em0040::EnterPlayerAction51()
{
    fullSpeed = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    slowBlendIn = 0.0f;
    SetAction(kModeNormal, kActFinisher, 0, 0);
}

// The player's linked entries keep the paired hold's bookkeeping, then
// start the partner's action by its own entry.
void em0040::EnterPairedAction(int action, int step)
{
    // The base call has to come first, for the hold's bookkeeping. The entries below ignore the
    // step given and begin at step 0; an action not listed gets the base handling alone.
    cGameObj::EnterPairedAction(action, step);
    switch (action) {
    case kActStrike:
        EnterPlayerAction29();
        break;
    case kActStruggle:
        EnterPlayerAction28();
        break;
    case kActFinisher:
        EnterPlayerAction51();
        break;
    default:
        break;
    }
}

cGameObj* em0040::HeldWeapon()
{
    // Reports weapon A alone. Its slot is empty when the enemy was spawned without weapons, so
    // callers should expect null.
    return LiveObject(weaponA);
}

em0040* AsEm0040(cObj* object)
{
    // The id range is tested before the dynamic_cast, so null and unrelated objects are turned
    // away without it. The cast then confirms the class.
    return object != nullptr && object->objId >= em0040::kFirstId && object->objId <= em0040::kLastId
               ? dynamic_cast<em0040*>(object)
               : nullptr;
}

const cBankHolderSpec& em004f::HolderSpec() const
{
    return kHolder;
}
