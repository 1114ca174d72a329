// The em0030's set-up and end: its catalogue members, the load, the start
// by its placement words, its children (two blades, the prompt marker), the
// release, and the hooks the player and the scripts call.

#include "enemy/em0030.h"

#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "model/cMeshCtrl.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/SoundIdList.h"
#include "weapon/cHeldWeapon.h"

#include <atomic>

namespace {

// Init looks these three up by name. Without the model the start fails, while a bank that does not
// register costs the effects and a debug line.
constexpr char kModel[] = "em0030.dat\\em0030.wmb";
constexpr char kTextures[] = "em0030.dat\\em0030.wtb";
constexpr char kBank[] = "em0030.dat\\em0030.eff";
constexpr char kBankName[] = "em0030";
constexpr std::uint32_t kObjectFlags = 0x28;
constexpr int kTimeChannel = 2;
constexpr std::uint32_t kWp0200 = 0x30200, kEt0011 = 0x60011;
constexpr int kWeaponBone = 1;
constexpr float kHalfPi = 1.5707964f;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr int kCurrency = 50;
constexpr std::int32_t kDropBones[] = {0, 1, 6, 10, 11};
constexpr int kBodyKey = 1, kBodyEffect = 14;
constexpr float kCommandFrames = 60.0f;

// The bank missing after its registration is told once for the class.
std::atomic<bool> gBankReported{false};

} // namespace

// The members are fetched from the catalogue storage once and kept as plain pointers; the
// accessors below dereference them without a test, so the catalogue must supply each one asked for
// here.
em0030::em0030(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    damageVolume_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    bodySweep_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    pushVolume_ = static_cast<cObjHit*>(Member(ObjMem::ObjHit, 0));
    // The bound is inclusive: indices 0 to kSeqVolumes - 1 are the sequence volumes and the last,
    // kSeqVolumes, is the burst, so the array and the catalogue need one more than kSeqVolumes.
    for (int i = 0; i <= kSeqVolumes; ++i)
        attackVolumes_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    meshCtrl_ = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, 0));
    voices_ = static_cast<cHeldSounds*>(Member(ObjMem::SoundList, 0));
}

em0030::~em0030()
{
    voices().StopAll();
}

cDmgWk& em0030::damageVolume() const
{
    return *damageVolume_;
}
cColck& em0030::bodySweep() const
{
    return *bodySweep_;
}
cColck& em0030::groundQuery() const
{
    return *groundQuery_;
}
cObjHit& em0030::pushVolume() const
{
    return *pushVolume_;
}
// n must lie in 0 to kSeqVolumes - 1; it is not checked, and kSeqVolumes itself would give the
// burst volume.
cAtHit& em0030::seqAttackVolume(int n) const
{
    return *attackVolumes_[n];
}
cAtHit& em0030::burstVolume() const
{
    return *attackVolumes_[kSeqVolumes];
}
cMeshCtrl& em0030::meshCtrl() const
{
    return *meshCtrl_;
}
SoundIdList& em0030::voices() const
{
    return *voices_;
}

// The body takes the values through the base call and both blades get the same pair, so the three
// stay alike. A new child that should follow the body's look has to be added to the fan-out.
void em0030::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    FanOut(weapons[0], weapons[1]).SetMeshFloatPair(a, b);
}

void em0030::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(weapons[0], weapons[1]).SetSortKeyForced(v);
}

void em0030::SetDisabled(int disable)
{
    Children().SetDisabled(*this, disable);
}

// Groups 0 and 1 the whole body (intact, damaged), 2-5 the half pieces of
// flag bits 31, 30, 29 and 28.
void em0030::SetupMeshes()
{
    struct cGroupMesh {
        int group, mesh;
    };
    // Pairs of group and mesh. Mesh 0 belongs to both whole-body groups, so going from group 0 to
    // group 1 swaps mesh 1 for mesh 2 and keeps the rest. A pair whose mesh number the model does
    // not have is left out.
    constexpr cGroupMesh kGroups[] = {{0, 0}, {0, 1}, {1, 0}, {1, 2}, {2, 6}, {3, 5}, {4, 3}, {5, 4}};
    cMeshCtrl& c = meshCtrl();
    for (const cGroupMesh& g : kGroups)
        if (g.mesh < GetMeshCount())
            c.Add(*this, g.group, g.mesh);
    c.Select(0);
}

// The flag makes a second call do nothing, so the effect is not doubled. The key and this object
// passed here are the pair by which StopBodyEffect finds the effect again, so both calls must use
// the same two.
void em0030::StartBodyEffect()
{
    if (bodyEffectOn != 0)
        return;
    bodyEffectOn = 1;
    EspManager::CallEffect(nullptr, kOwner, kBodyEffect, &timeScaleHandle, this, nullptr, nullptr, kBodyKey, this, 0);
}

// Takes the object as a pointer and accepts null; without a running body effect it does nothing,
// so it can be called repeatedly.
void em0030::StopBodyEffect(em0030* e)
{
    if (e == nullptr || e->bodyEffectOn == 0)
        return;
    e->bodyEffectOn = 0;
    EspManager::KillByKey(kBodyKey, e, 0);
}

// em0030::Init. In: the pack "em0030.dat", the placement's start type
// (variant), parameter word B and flag word C. Out: 1500 hit points, the
// volumes, the mesh groups, the start action by its words (Part of the
// start table below); 0 when the model or the motion layers do not load.
int em0030::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile(kModel, &wmbSize);
    const void* wtb = FindFile(kTextures, &wtbSize);
    // This failure and the one of the motion layers return before the bank is registered and
    // before the object enters the target manager and the move list, so neither has those entries
    // to undo.
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0030] %s does not load: no em0030 is made\n", kModel);
        return 0;
    }
    SetHp(kStartHp, -1);
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0030] no motion layers: no em0030 is made\n");
        return 0;
    }
    flags.fetch_or(kObjectFlags);
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(kBank, &bankSize);
    EspManager::RegisterBank(kOwner, kBankName, bank, bankSize);
    // The exchange runs only when the bank is absent and hands back the old value, so the first
    // object prints and later ones find true. Relaxed order is enough, as no other data hangs on
    // the flag.
    if (EspManager::HasBank(kOwner) == 0 && !gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em0030] %s is not registered: its effects do not show\n", kBank);
    LoadSoundBank();

    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.005f;
    // Starting equal to the position, so the first comparison of the two finds no move.
    previousPosition = Position();
    groundFlag = 1;
    defeated = 0;
    SetupMeshes();
    damagedBits = 0;
    SetMeshFlag2(1);
    TargetManager::Add(this);

    lockOnBone = 1;
    lockOnOffset = D3DXVECTOR4(0.3f, 0.0f, 0.0f, 1.0f);
    subAimBone = 1;
    aimFloatA = 2.0f;
    aimFloatC = 1.0f;
    OnMoveObjList::Add(this, 1, 1);
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    useChannel1 = 1;
    // The returned scale seeds timeScale, by which the actions count down their timers.
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    shotCooldown = 60.0f;

    const D3DXVECTOR4 origin(0.0f, 0.0f, 0.0f, 1.0f);
    cDmgWk& d = damageVolume();
    d.SetSphere(1, &hitOwner, 0, origin, 0.7f);
    d.flags |= 2;
    bodySweep().BeginAttackSweep(D3DXVECTOR4(0.0f, 1.2f, 0.0f, 1.0f), 0.7f, -1, &colOwner, 2, 0);
    groundQuery().BeginOwnerQuery(&colOwner, 0x400002, 0);
    pushVolume().SetUprightCapsule(D3DXVECTOR4(0.0f, 0.5f, 0.0f, 1.0f), 0.5f, 0.0f, -1, &hitOwner, 0, 0);
    stunMarker.Clear();
    noReaction = 0;
    wakeThreshold = 2;
    commandTimer = 0.0f;

    // The start: a half piece by flag word C, else by the start type.
    const auto play = [this](int number) { PlayMotion(number, 0.0f); };
    int half = -1;
    // The loop stops at the first bit found, so with several set the lowest index wins: bits of
    // index 1 and 3 together start piece 1.
    for (int i = 0; i < 4 && half < 0; ++i)
        if ((spawnWordC & kHalfBits[i]) != 0)
            half = i;
    // A half piece starts with no hit points and with its currency, item and combo bonus marked as
    // already given, so it counts as having paid out.
    if (half >= 0) {
        hp = 0;
        UpdateDamagedLook(1);
        currencyDropped = itemDropped = 1;
        comboBonusGiven = 1;
        markerWord = 0;
        SetAction(kModeNormal, kActHalf, 0, half);
    } else {
        // Type 2 and the default share the hidden start and differ in the wake threshold, 3
        // against 2. Type 3 replaces the hit points set above with 100. Type 4 drops with the same
        // 60 frame timer as command 3, whereas type 5 idles without it, unlike command 4.
        switch (variant) {
        case 1:
            play(0x000);
            SetAction(kModeNormal, kActAppear, 0, 0);
            break;
        case 2:
            noReaction = 1;
            play(0x018);
            SetAction(kModeNormal, kActHide, 0, 0);
            wakeThreshold = 3;
            break;
        case 3:
            play(0x000);
            SetAction(kModeNormal, kActStandStill, 0, 0);
            SetHp(100, -1);
            d.AddRejectType(328);
            break;
        case 4:
            play(0x00e);
            commandTimer = kCommandFrames;
            SetAction(kModeNormal, kActDrop, 0, 0);
            break;
        case 5:
            play(0x001);
            SetAction(kModeNormal, kActIdle, 0, 0);
            break;
        default:
            noReaction = 1;
            play(0x018);
            SetAction(kModeNormal, kActHide, 0, 0);
            wakeThreshold = 2;
            break;
        }
    }
    // Advances the motion chosen above once. The action still begins at step 0 and plays its own:
    // type 1 has 000 here and 008 as soon as ActAppear runs. A half piece had no motion chosen
    // here.
    motion.Update();
    noDamageTimer = 3.0f;
    glowLevel = 1.0f;
    pulsePhase = 0;
    shakeCount = 0.0f;
    // The two top bits of word B are independent of the start type: 0x40000000 waits for the
    // player, 0x80000000 forbids climbing.
    waitForPlayer = (spawnWordB & 0x40000000u) != 0 ? 1 : 0;
    noClimb = (spawnWordB & 0x80000000u) != 0 ? 1 : 0;

    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    fadeOut = 0;
    StartBodyEffect();
    viewTime = 0.0f;
    currencyAmount = kCurrency;
    SetDropBones(kDropBones, static_cast<int>(sizeof kDropBones / sizeof kDropBones[0]));
    // Left untouched when the object has to wait for the player.
    if (waitForPlayer == 0)
        timedStateEnable = 1;
    lostTimer = 60.0f;
    HwDebugPrint("[em0030] start %d action %d hp %d\n", static_cast<int>(variant), static_cast<int>(action),
                 static_cast<int>(hp));
    return 1;
}

// em0030::CreateChildren: the two blades on bone 1 (one unit to either
// side, turned outward), then the prompt marker. A child that is not made
// stays absent.
void em0030::MakeBlades(cGameObj& holder, cObjRef& first, cObjRef& second)
{
    // The holder and both slots come in as parameters, so the loop writes to nothing but what the
    // caller names. Slot 0 gets x 1 and a quarter turn, slot 1 gets x -1 and the opposite turn.
    cObjRef* slots[2] = {&first, &second};
    for (int i = 0; i < 2; ++i) {
        ObjSpawnInfo record;
        record.position = D3DXVECTOR4(i == 0 ? 1.0f : -1.0f, 0.0f, 0.0f, 1.0f);
        record.angles[1] = i == 0 ? kHalfPi : -kHalfPi;
        cObj* o = ObjManager::Create(kWp0200, &record, -1);
        // The flag is tested before the static_cast below, which checks nothing itself; an object
        // without it is neither kept in the slot nor attached.
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            continue;
        slots[i]->Set(o);
        cHeldWeapon::AttachTo(static_cast<cGameObj*>(o), &holder, kWeaponBone);
    }
}

void em0030::CreateChildren()
{
    // The same bits that make Init start a half piece, so a piece carries no blades and both
    // weapon slots stay unset. The prompt marker below is made in either case.
    if ((spawnWordC & (kHalfBits[0] | kHalfBits[1] | kHalfBits[2] | kHalfBits[3])) == 0)
        MakeBlades(*this, weapons[0], weapons[1]);
    SetMeshFlag10(1);
    ObjSpawnInfo marker;
    marker.spawnWordA = 1;
    if (cObj* o = ObjManager::Create(kEt0011, &marker, -1))
        promptMarker.Set(o);
}

void em0030::ReleaseChildren()
{
    Children().Release();
}

// Children go first, then the base's own release, and the bank that Init registered under kOwner
// goes last.
void em0030::Release()
{
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the hooks

int em0030::OnCaught()
{
    // A catch puts the object's own time scale back to 1, so a slowdown set on it earlier does not
    // stretch the reaction. Parameter 0 lets ActCaught pull it in front of the player.
    useChannel1 = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    SetAction(kModeNormal, kActCaught, 0, 0);
    return 1;
}

// Differs from OnCaught by parameter 1 alone: ActCaught then plays its motion on the spot and
// never reaches the pull.
int em0030::OnCaughtFromAfar()
{
    useChannel1 = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    SetAction(kModeNormal, kActCaught, 0, 1);
    return 1;
}

void em0030::OnFlung()
{
    useChannel1 = 1;
    timeScaleHandle.SetOwnScale(1.0f);
    // ActCarried keeps this timer at 2 or more on each of its frames, so the object stays covered
    // from the hook onward.
    noDamageTimer = 2.0f;
    SetAction(kModeNormal, kActCarried, 0, 0);
}

// Enters ActHeld at step 0, the full hold; ActCarried enters the same action at step 6, straight
// into the throw.
void em0030::OnHeldByPlayer()
{
    SetAction(kModeNormal, kActHeld, 0, 0);
    useChannel1 = 1;
    noDamageTimer = 2.0f;
}

void em0030::OnSpecialReaction(int unused)
{
    static_cast<void>(unused);
    SetAction(kModeNormal, kActSpecialReaction, 0, 0);
}

void em0030::OnSpecialReaction2()
{
    SetAction(kModeNormal, kActLaunched, 0, 0);
}

// Soft events and room scripts: 0 stands, 3 drops, 4 idles (both with the
// 60 frames without climbing).
void em0030::OnCommand(int code)
{
    switch (code) {
    case 0:
        // Marks it as grounded before standing; the drop and idle commands leave the flag as it
        // is.
        groundFlag = 1;
        SetAction(kModeNormal, kActStand, 0, 0);
        break;
    case 3:
        commandTimer = kCommandFrames;
        SetAction(kModeNormal, kActDrop, 0, 0);
        break;
    case 4:
        commandTimer = kCommandFrames;
        SetAction(kModeNormal, kActIdle, 0, 0);
        break;
    // Codes other than these three change nothing.
    default:
        break;
    }
}

// Gives null for a null object, for another id, and for an object that has the id but not the
// type.
em0030* AsEm0030(cObj* object)
{
    return object != nullptr && object->objId == em0030::kId ? dynamic_cast<em0030*>(object) : nullptr;
}
