// The em0050's set-up and end: its catalogue members, the load, its
// children (the bank holder, five pieces, the aura), the start by its
// placement words, the release, the hooks the player and the scripts call,
// and the holder em005f.

#include "enemy/em0050.h"

#include "enemy/common/EventMeshPalettes.h"
#include "obj/FamilyBody.h"
#include "esp/EspCallEffect.h"
#include "event/EventSystem.h"
#include "file/FileRegistry.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "weapon/cHeldWeapon.h"


// Binds the catalogue members to typed pointers, sets the body up and turns outside requests into
// actions. The accessors dereference those stored pointers unchecked, and Init reaches the volumes
// through them. CreateChildren has to come after Init: it picks the first action from the
// placement words, and for a cut half sets hp to 0, which Init would overwrite with the starting
// points. The hooks mostly test or set a few fields and call SetAction, leaving the reaction
// itself to the action's code.
em0050::em0050(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        damageVolumes_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    bodySweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    for (int i = 0; i < kPushVolumes; ++i)
        pushVolumes_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    // One array holds three uses: slot 0 is the player volume, slot 1 the burst volume, and the
    // sequence volumes follow, so seqAttackVolume(0) is slot 2. Changing this order means changing
    // the three accessors too.
    for (int i = 0; i < 2 + kSeqVolumes; ++i)
        attackVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kMeshCtrls; ++i)
        meshCtrls_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
}

cDmgWk& em0050::damageVolume(int n) const
{
    return *damageVolumes_[n];
}
cColck& em0050::bodySweep() const
{
    return *bodySweep_;
}
cColck& em0050::groundQuery() const
{
    return *groundQuery_;
}
cColckResult& em0050::groundResult() const
{
    return groundQuery_->Result();
}
cObjHit& em0050::pushVolume(int n) const
{
    return *pushVolumes_[n];
}
cAtHit& em0050::playerVolume() const
{
    return *attackVolumes_[0];
}
cAtHit& em0050::burstVolume() const
{
    return *attackVolumes_[1];
}
cAtHit& em0050::seqAttackVolume(int n) const
{
    return *attackVolumes_[2 + n];
}
cMeshCtrl& em0050::meshCtrl(int n) const
{
    return *meshCtrls_[n];
}

// The pieces are objects of their own, so a value meant for the whole figure has to be passed on
// to them after the body takes it. The sort key and the freeze follow the same pattern.
void em0050::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]).SetMeshFloatPair(a, b);
}

void em0050::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]).SetSortKeyForced(v);
}

void em0050::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    FanOut(pieces[0], pieces[1], pieces[2], pieces[3], pieces[4]).SetFreeze(frames);
}

void em0050::SetDisabled(int disable)
{
    Children().SetDisabled(*this, disable);
}

// em0050::Init. In: the id (its model pack "em0050.dat" or "em0051.dat").
// Out: 10000 hit points, the volumes and mesh groups, the timers at their
// starts; 0 for another id or when the model or motion layers do not load.
int em0050::Init()
{
    const bool twin = IsTwin();
    const std::uint32_t id = FamilyId();
    // Any other id is turned away before a file is loaded or a list is joined.
    if (id != kId && id != kEventId && !twin) {
        HwDebugPrint("[em0050] id %x is none of the family's: not made\n", static_cast<unsigned>(id));
        return 0;
    }
    const char* model = twin ? "em0051.dat\\em0051.wmb" : "em0050.dat\\em0050.wmb";
    const char* textures = twin ? "em0051.dat\\em0051.wtb" : "em0050.dat\\em0050.wtb";
    // A failed load returns ahead of TargetManager::Add and OnMoveObjList::Add, so Init puts no
    // half-made enemy into either list.
    if (FamilyBody::LoadModelAndLayers(*this, "em0050", model, textures) == 0)
        return 0;
    SetHp(kStartHp, -1);
    currencyAmount = kCurrency;
    stunThreshold = 3.0f;
    TargetManager::Add(this);
    flags.fetch_or(kObjectFlags);
    lockOnBone = 6;
    aimFloatA = 3.0f;
    subAimBone = 6;
    aimFloatC = 4.0f;
    OnMoveObjList::Add(this, 1, 1);
    UpdateMatrices();

    bodySweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 2);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    for (int i = 0; i < kPushVolumes; ++i) {
        cObjHit& p = pushVolume(i);
        // The rows of kPushSpecs are read by the same index, so kPushVolumes must not exceed its
        // four rows. Rows 1 and 2 share bone 6 and differ only by 0.6 in z.
        p.SetUprightCapsule(D3DXVECTOR4(0.0f, 0.0f, kPushSpecs[i].z, 1.0f), 1.0f, 0.0f, kPushSpecs[i].bone, &hitOwner,
                            0, 0);
        p.weight = 1000.0f;
    }
    for (int i = 0; i < kDamageVolumes; ++i) {
        const cVolumeSpec& s = kDamageSpecs[i];
        cDmgWk& d = damageVolume(i);
        // Each capsule runs between two bones, and the offset moves the second end. Row 0 names
        // bone 6 for both ends, so its offset (0, -0.4, 1.1) alone gives the capsule its length,
        // about 1.17.
        d.SetCapsuleTwoBones(1, &hitOwner, s.first, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), s.radius, s.second,
                             D3DXVECTOR4(s.offset[0], s.offset[1], s.offset[2], 1.0f));
        d.flags |= 2;
    }

    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    // Starting equal to the current position makes the first difference between the two zero.
    previousPosition = Position();
    groundFlag = 1;
    downFlag = 0;
    knockDownRequest = 0;
    SetupMeshes();
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    // Both ends of the range can come up, and patterns 0 and 4 share a row of kPatternThresholds,
    // so that row holds two of the five values.
    armourPattern = gRandom.RangeInt(0, 4);
    specialCooldown = 600.0f;
    lastChoice = -1;
    evadeDamageThreshold = 50;
    attackBone = 147;
    attackCountered = 0;
    SetMeshFlag2(1);
    // Home is the position and rotation it has at this moment; later movement does not shift them
    // by itself.
    homePoint = Position();
    setWords.homeMatrix = RotationMatrix();
    territoryRadius = 100.0f;
    SetAllBoneFlags(1);
    UpdateMatrices();
    noDamageTimer = 3.0f;
    // Both values follow the height scale: at a y scale of 2 they become 50 and 100.
    SetMeshPairValue(0, 25.0f * Scale().y);
    SetMeshPairValue(1, 50.0f * Scale().y);
    SetDrawLayer(8);
    SetLightMask(8);
    contactTest = 1;
    // The count is taken from the table's size, so bones can be added to kDropBones without
    // touching this call.
    SetDropBones(kDropBones, static_cast<int>(sizeof kDropBones / sizeof kDropBones[0]));
    actionScale = 1.0f;
    HwDebugPrint("[em0050] id %x hp %d\n", static_cast<unsigned>(objId), static_cast<int>(hp));
    return 1;
}

namespace {

// The meshes whose bone palettes the cut-scene events 43, 162 and 163 need.
constexpr int kPaletteMeshes[] = {0, 1, 2, 3, 4, 5, 6, 7, 8, 17, 18};
constexpr int kPaletteEvents[] = {43, 162, 163};

} // namespace

void em0050::OnEventBegin(int argument)
{
    BuildEventPalettes(argument, GetCurrentEventNumber());
}

int em0050::BuildEventPalettes(int argument, int event)
{
    // The two event ids get no palettes here, even for a listed event.
    if (objId != kId && objId != kTwinId)
        return 0;
    return BuildListedEventPalettes(*this, argument, event, kPaletteEvents, kPaletteMeshes);
}

void em0050::OnEventEnd(int argument)
{
    static_cast<void>(argument);
    // The event number is not looked at, so the release runs at the end of whichever event it was,
    // listed or not.
    if (objId == kId || objId == kTwinId)
        ReleaseListedEventPalettes(*this, kPaletteMeshes);
}

// em0050::CreateChildren: the bank holder, the four limb pieces and the
// back piece (wp0201), the aura (et0011), then the first action. A child
// that is not made stays absent.
void em0050::CreateChildren()
{
    if (cObj* holder = ObjManager::Create(em005f::kId, nullptr, -1))
        bankHolder.Set(holder);
    for (int i = 0; i < kPieces; ++i) {
        const cPieceSpot& s = kPieceSpots[i];
        cObj* o = ObjManager::Create(kWp0201, nullptr, -1);
        // The flag has to be tested before the cast below, because an object without it is not
        // known to be a cGameObj. A skipped piece leaves its slot unset and the loop goes on with
        // the next.
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            continue;
        auto* piece = static_cast<cGameObj*>(o);
        pieces[i].Set(o);
        cHeldWeapon::AttachTo(piece, this, s.bone);
        piece->Position() = D3DXVECTOR4(0.0f, s.y, 0.0f, 1.0f);
        // The back piece keeps its own angles and is scaled thinner; the four limb pieces are
        // larger and given a quarter turn about x.
        if (s.back) {
            piece->Scale() = D3DXVECTOR4(1.5f, 1.5f, 0.5f, 1.0f);
        } else {
            piece->Scale() = D3DXVECTOR4(2.0f, 2.0f, 1.0f, 1.0f);
            piece->Angles() = D3DXVECTOR4(kHalfPi, 0.0f, 0.0f, 0.0f);
        }
        cHeldWeapon::SetFollow(piece, 1);
    }
    SetMeshFlag10(1);
    ObjSpawnInfo aura;
    aura.spawnWordA = 1;
    if (cObj* o = ObjManager::Create(kEt0011, &aura, -1))
        auraObj.Set(o);
    // The start by the placement: a half of a cut body, else by its type.
    for (int i = 0; i < 4; ++i) {
        // The lowest matching index wins when several bits are set, and that index goes to the
        // action as its argument. The return below skips the variant choice, the first motion and
        // the body effects.
        if ((spawnWordC & kHalfBits[i]) == 0)
            continue;
        hp = 0;
        UpdateArmourBreak(1);
        // The rewards are marked as already given, since this body starts out dead.
        currencyDropped = itemDropped = 1;
        comboBonusGiven = 1;
        markerWord = 0;
        SetAction(kModeNormal, kActHalf, 0, i);
        return;
    }
    startIdle = noLeap = 0;
    int start = 0x040;
    const char* named = nullptr;
    // Each variant picks the first action, and motion 0x040 plays unless a case names another.
    // Variant 1 shares its action with the default and differs only by startIdle and noLeap.
    // Variants 5 and 6 enter the same actions as script commands 7 and 8.
    switch (variant) {
    case 1:
        useChannel1 = startIdle = noLeap = 1;
        SetAction(kModeNormal, kActStart, 0, 0);
        break;
    case 2:
    case 3:
        useChannel1 = 1;
        SetAction(kModeNormal, kActAppear, 0, 0);
        break;
    case 4:
        start = 0x000;
        activeLook = 1;
        SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    case 5:
        named = "25b";
        noExtraTimer = 60.0f;
        SetAction(kModeNormal, kActShot, 0, 0);
        break;
    case 6:
        start = 0x060;
        noExtraTimer = 60.0f;
        SetAction(kModeNormal, kActCloseSpecial, 0, 1);
        break;
    default:
        useChannel1 = 1;
        SetAction(kModeNormal, kActStart, 0, 0);
        break;
    }
    if (named != nullptr)
        PlayMotionName(named, 0.0f);
    else
        PlayMotion(start, 0.0f);
    motion.Update();
    timedStateEnable = 1;
    // The || binds tighter than the ?:, so the twin's effect is used when either test holds. The
    // second effect and noLeap depend on IsTwin() alone.
    StartBodyEffect(IsTwin() || objId == kEventTwinId ? kTwinIntroEffect : kIntroEffect, -1);
    if (IsTwin()) {
        noLeap = 1;
        StartBodyEffect(kTwinSecondEffect, -1);
    }
}

void em0050::Release()
{
    // The children go first, while the body they hang on has not yet been through its base
    // release.
    Children().Release();
    cEnemyObj::Release();
}

// ---- the hooks

int em0050::CanBeCaught()
{
    // A dead body or an active status rules the catch out. Otherwise slow motion is enough by
    // itself, and without it the first break bit must be set.
    if (hp <= 0 || IsStatusActive() != 0)
        return 0;
    if (SlowMotionManager::IsRunning() != 0)
        return 1;
    return (breakBits & kBreakBits[0]) != 0 ? 1 : 0;
}

int em0050::OnCaught()
{
    useChannel1 = 1;
    // The own scale goes back to 1 before the action starts, so an earlier slowdown does not carry
    // into it. OnPlayerAction302 does the same, while 287 and 288 leave the scale alone.
    timeScaleHandle.SetOwnScale(1.0f);
    SetAction(kModeNormal, kActCaught, 0, 0);
    return 1;
}

void em0050::OnCatchMissed()
{
    // A missed catch is answered with an evade only when it is alive, its armour timer has run out
    // and no status holds it.
    if (hp > 0 && armourTimer <= 0.0f && IsStatusActive() == 0)
        SetAction(kModeNormal, kActEvade, 0, 0);
}

int em0050::IsAttacking()
{
    // The bone test means a nonzero answer also promises that attackBone exists in the model.
    return hp > 0 && attackActive != 0 && GetBone(attackBone) != nullptr ? 1 : 0;
}

int em0050::IsFinished()
{
    // One remaining hit point already counts, so hp 1 and hp 0 both pass if the mode is 0 and
    // finishable is set.
    return hp <= 1 && mode == 0 && finishable != 0 ? 1 : 0;
}

void em0050::ForceDeath(int value)
{
    static_cast<void>(value);
    // The hit points are cleared along with the action change, because other tests here, such as
    // IsAttacking and CanBeCaught, judge life by hp and not by the action.
    hp = 0;
    SetAction(kModeNormal, kActDeath, 0, 0);
}

void em0050::OnSpecialReaction(int argument)
{
    // Stored ahead of SetAction so that the value is in place when the action begins; the action's
    // own argument stays 0.
    reactionArg = argument;
    SetAction(kModeNormal, kActSpecialReaction, 0, 0);
}

void em0050::OnSpecialReaction2()
{
    SetAction(kModeNormal, kActSpecialReaction2, 0, 0);
}

void em0050::OnPlayerAction287()
{
    useChannel1 = 1;
    SetAction(kModeNormal, kGunRideAction, 0, 0);
}

void em0050::OnPlayerAction288()
{
    useChannel1 = 1;
    SetAction(kModeNormal, kShortGunRideAction, 0, 0);
}

void em0050::OnPlayerAction302()
{
    useChannel1 = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    SetAction(kModeNormal, kActTakedown, 0, 0);
}

// The player's forced entries name the enemy's action: 31, 32 and 47 are
// its entries of 287, 288 and 302.
void em0050::EnterPairedAction(int action, int step)
{
    // The three known actions ignore the step and start from their beginning; only the base class
    // receives it.
    switch (action) {
    case kGunRideAction:
        OnPlayerAction287();
        break;
    case kShortGunRideAction:
        OnPlayerAction288();
        break;
    case kActTakedown:
        OnPlayerAction302();
        break;
    default:
        cEnemyObj::EnterPairedAction(action, step);
        break;
    }
}

// Scripts: 0 stands it on the ground idle, 7 the shot and 8 the close
// special (both with 60 frames of no extra value).
void em0050::OnCommand(int code)
{
    // Codes not listed do nothing. Only the shot clears the running effects first.
    switch (code) {
    case 0:
        groundFlag = 1;
        SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    case 7:
        noExtraTimer = 60.0f;
        effect.KillAll(0);
        SetAction(kModeNormal, kActShot, 0, 0);
        break;
    case 8:
        noExtraTimer = 60.0f;
        SetAction(kModeNormal, kActCloseSpecial, 0, 1);
        break;
    default:
        break;
    }
}

const cBankHolderSpec& em005f::HolderSpec() const
{
    // Built once at the first call and kept, so the returned reference stays valid for the caller.
    static const cBankHolderSpec holder{"em005f", em0050::kOwner, "em005f.dat\\em0050.eff", "em0050"};
    return holder;
}

em0050* AsEm0050(cObj* object)
{
    if (object == nullptr)
        return nullptr;
    const std::uint32_t id = object->objId;
    // The id is compared first, and the dynamic_cast then confirms the type, so the result is null
    // for a null object, a foreign id or a different class.
    if (id != em0050::kId && id != em0050::kTwinId && id != em0050::kEventId && id != em0050::kEventTwinId)
        return nullptr;
    return dynamic_cast<em0050*>(object);
}
