// The em0070's frame: its catalogue members, the load by variant, the
// children, the hit intake (PreUpdate), the dispatcher frame (Update), the
// attack volumes, the timed state, the armour display and the cloths
// (PostUpdate), and the release.

#include "enemy/em0070.h"
#include "enemy/em0070/em0070Shared.h"

#include "file/FileRegistry.h"
#include "hit/cColck.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cRandom.h"
#include "model/cAddMotion.h"
#include "model/cCloth.h"
#include "model/cExpressionCtrl.h"
#include "model/cMeshCtrl.h"
#include "model/cMotion.h"
#include "obj/HitInfo.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjFlags.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/OnMoveObjList.h"
#include "obj/Player.h"
#include "obj/TargetManager.h"
#include "obj/cLookAtCtrl.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "obj/cPlayerView.h"
#include "scene/EndingMode.h"
#include "state/GameProgress.h"
#include "ui/ObjectIdData.h"
#include "weapon/cHeldWeapon.h"
#include "weapon/wp0109.h"
#include "weapon/wp0140.h"
#include "weapon/wp012a.h"

#include <algorithm>
#include <cstdio>

namespace em0070Shared {

// PreUpdate, Update and PostUpdate each ask this near their top and return while it holds. Two
// things still run before the test: the effect cooldown in PreUpdate and the queued commands in
// Update.
bool Frozen()
{
    return GameFlags::Test(6, 0x20000000u);
}

int Difficulty()
{
    return gGameProgress.difficulty;
}

} // namespace em0070Shared

namespace sh = em0070Shared;

namespace {

constexpr std::uint32_t kObjectFlags = 0x28;
// Update takes the player's channel only for a frame whose usePlayerTime word was set beforehand,
// and the other channel otherwise.
constexpr int kTimeChannel = 2, kPlayerTimeChannel = 1;
constexpr std::uint32_t kWp0201 = 0x30201, kWp012c = 0x3012c, kEt0011 = 0x60011;
constexpr int kDrawLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr std::int32_t kDropBones[] = {0, 2, 3, 4, 5, 6, 10, 11, 13, 15, 17, 18, 20, 22, 25, 27, 29, 32, 34, 36};
constexpr int kWeaponBone = 23, kHeadBone = 6, kHeldItemBone = 7, kBackBones[2] = {81, 82};
constexpr float kStunThreshold = 150.0f;
// The lock-on record's target radius (added to the searches' range) and
// second radius (the camera's).
constexpr float kTargetRadius = 5.0f, kSecondRadius = 4.5f;
// The two attack types that PreUpdate passes over while ignoreWaveTime is still above zero.
constexpr int kWaveA = 266, kWaveB = 267;
// The debug death request and its wait.
constexpr int kDebugDeathWord = 10;
constexpr std::uint32_t kDebugDeathBit = 0x10000000u;
// The planar lock of cloths 0-5 (0 free; 1 x, 2 y, 3 z).
constexpr std::uint32_t kClothLocks[em0070::kCloths] = {0, 1, 1, 3, 2, 3};

// The variants: pack and model base, cloth base, hit points, currency, the
// weapon swap barred at Init.
struct cVariant {
    std::uint32_t id;
    const char* name;
    // The cloth base differs from the pack name for most rows: em0073 reads
    // "em0073.dat\em0070_0_2.clp" for its third cloth, while em0074 has files under its own name.
    const char* cloth;
    std::int32_t hp, currency, noWeaponSwap;
};
// An id without a row, such as 0x20075, makes Init return 0 before anything is loaded.
constexpr cVariant kVariants[] = {
    {0x20070, "em0070", "em0070", 15000, 700, 0}, {0x20071, "em0071", "em0070", 15000, 700, 0},
    {0x20072, "em0072", "em0070", 15000, 1000, 1}, {0x20073, "em0073", "em0070", 5000, 500, 0},
    {0x20074, "em0074", "em0074", 15000, 700, 1}, {0x20076, "em0076", "em0070", 5000, 500, 1},
};
// The scene actors and the loader each runs (0xa0513-0xa0522 have none).
struct cActorLoader {
    std::uint32_t actor, variant;
};
constexpr cActorLoader kActorLoaders[] = {
    {0xa050f, 0x20071}, {0xa0510, 0x20074}, {0xa0511, 0x20070}, {0xa0512, 0x20070}, {0xa0523, 0x20073},
};

// Resolves in two steps: an actor id is first replaced by its variant, then the variant is looked
// up. 0xa0510 becomes 0x20074 and returns the em0074 row; an id in neither table returns null. The
// object's own objId is not changed, so for a scene actor row->id and objId differ, and a test
// must pick the right one.
const cVariant* VariantOf(std::uint32_t id)
{
    for (const cActorLoader& a : kActorLoaders)
        if (a.actor == id)
            id = a.variant;
    for (const cVariant& v : kVariants)
        if (v.id == id)
            return &v;
    return nullptr;
}

// Builds a path such as "em0071.dat\em0071.wmb" and returns what the registry holds for it. The
// longest path the tables give is 25 characters, well within the buffer; a longer name would be
// cut by snprintf and looked up in its cut form.
const void* FindMember(const char* pack, const char* base, const char* suffix, std::uint32_t* size)
{
    char path[48];
    std::snprintf(path, sizeof path, "%s.dat\\%s%s", pack, base, suffix);
    return FindFile(path, size);
}

const cBankHolderSpec kHolderBank{"em007f", em007c::kBankOwner, "em007f.dat\\em0070.eff", "em0070"};
const cBankHolderSpec kHolderMotions{"em007c", em007c::kBankOwner, nullptr, "em0070"};

} // namespace

// Fetches the catalogue members once and keeps typed pointers to them. The index counts within one
// member kind, so the cast type must match the kind asked for, and the counts must match what the
// class's catalogue supplies.
em0070::em0070(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    for (int i = 0; i < kDamageVolumes; ++i)
        bodyDmg_[i] = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, i));
    sweepQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 0));
    groundQuery_ = static_cast<cColck*>(Member(ObjMem::Colck, 1));
    for (int i = 0; i < kBodyHits; ++i)
        bodyHits_[i] = static_cast<cObjHit*>(Member(ObjMem::ObjHit, i));
    addMotion_ = static_cast<cAddMotion*>(Member(ObjMem::AddMotion, 0));
    // One volume before and one after the kSeqVolumes in the middle, all in a single array, so an
    // index into attacks_ has to allow for the leading one.
    for (int i = 0; i < 1 + kSeqVolumes + 1; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
    for (int i = 0; i < kMeshCtrls; ++i)
        meshCtrls_[i] = static_cast<cMeshCtrl*>(Member(ObjMem::MeshCtrl, i));
    headLook_ = static_cast<cLookAtCtrl*>(Member(ObjMem::LookAtCtrl, 0));
    for (int i = 0; i < kLayers; ++i)
        layers_[i] = static_cast<cMotion*>(Member(ObjMem::Motion, i));
    for (int i = 0; i < kCloths; ++i)
        cloths_[i] = static_cast<cCloth*>(Member(ObjMem::Cloth, i));
}

// Keeps only the low byte: 0x1ff is stored as 0xff and 0x100 as 0. ActCommanded waits on this word
// and leaves its display once it is not zero, so a value with an empty low byte does not release
// it.
void em0070::SetActionParam(cGameObj* enemy, int value)
{
    if (enemy != nullptr)
        enemy->parameter = value & 0xff;
}

// The override sets the model's own meshes and then passes the word to the carried objects. Only
// objects already in their slots receive it, which is why CreateChildren calls it after making
// them.
void em0070::SetMeshFlag10(int on)
{
    cModel::SetMeshFlag10(on);
    Carried().Each([on](cObj& o) { o.SetMeshFlag10(on); });
}

void em0070::SetMeshFlag20(int on)
{
    cModel::SetMeshFlag20(on);
    Carried().Each([on](cObj& o) { o.SetMeshFlag20(on); });
}

void em0070::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Carried().SetMeshFloatPair(a, b);
}

void em0070::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Carried().SetSortKeyForced(v);
}

// Gives the attached objects the same frame count as the body, so that they stop and start again
// together with it.
void em0070::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    FanOut(weapon, heldItem, backPiece[0], backPiece[1], linkedObj, heldProp).SetFreeze(frames);
}

// The piece damage is applied before the base call, so the armour shown matches pieceDamage by the
// time the mode changes.
void em0070::EnterEventMode()
{
    ApplyPieceDamage();
    cGameObj::EnterEventMode();
}

// The hit points go to zero before the action starts, and PreUpdate takes no hits from an enemy at
// zero. The argument has no effect.
void em0070::ForceDeath(int value)
{
    static_cast<void>(value);
    hp = 0;
    SetAction(kModeNormal, 49, 0, 0);
}

// em0070::Init. In: the variant's pack ("em007N.dat": model, textures,
// expression, six cloths with two capsule files). Out: its hit points,
// words, meshes and registrations; 0 for an id of no variant, a model that
// does not load or no motion layers (nothing is made).
int em0070::Init()
{
    const cVariant* row = VariantOf(objId);
    if (row == nullptr) {
        HwDebugPrint("[em0070] id %x has no variant: not made\n", static_cast<unsigned>(objId));
        return 0;
    }
    // A missing texture does not stop Init here: the null is handed on to LoadModel. Only a
    // missing model, or a load that returns 0, ends it.
    std::uint32_t wmbSize = 0, wtbSize = 0, expSize = 0;
    const void* wtb = FindMember(row->name, row->name, ".wtb", &wtbSize);
    const void* wmb = FindMember(row->name, row->name, ".wmb", &wmbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0) {
        HwDebugPrint("[em0070] %s.dat\\%s.wmb does not load: no %s is made\n", row->name, row->name, row->name);
        return 0;
    }
    // The expression file is optional; without it the controller is simply left unbound.
    if (void* exp = const_cast<void*>(FindMember(row->name, row->name, ".exp", &expSize)))
        expression.Bind(this, ExpFile::Make(exp, expSize));
    // Each cloth file is optional too, and the plane lock is set whether or not one was found.
    // Only cloths 0 and 1 look for a capsule file, which reuses the same suffix buffer and size.
    for (int i = 0; i < kCloths; ++i) {
        char suffix[16];
        std::snprintf(suffix, sizeof suffix, "_0_%d.clp", i);
        std::uint32_t size = 0;
        if (const void* clp = FindMember(row->name, row->cloth, suffix, &size))
            cloth(i).LoadClp(clp, size, this, this, 0.5f);
        if (i < 2) {
            std::snprintf(suffix, sizeof suffix, "_0_%d.clh", i);
            if (const void* clh = FindMember(row->name, row->cloth, suffix, &size))
                cloth(i).LoadClh(clh, size, this);
        }
        cloth(i).planeLock = kClothLocks[i];
    }
    // The tests on row->id here and below go by the resolved variant, so a scene actor gets the
    // treatment of the variant it loads.
    if (row->id == kEm0072)
        SetMeshFlag20000(1);
    if (row->id == kEm0076)
        SetMeshFlag2000(1);
    SetHp(row->hp, row->hp);
    currencyAmount = row->currency;
    noWeaponSwap = row->noWeaponSwap;
    // Works on the maximum set by the call above, so it must follow it. Multiplying first keeps
    // the integer result exact: 15000 becomes 12000 and 5000 becomes 4000.
    if (IsSpecialGameMode() != 0)
        SetHp(maxHp * 4 / 5, maxHp * 4 / 5);
    // The last point at which Init can fail. It stands before the target manager and the move list
    // are told of this object, so a failed Init leaves no entry in either.
    if (motion.AllocLayers() == 0) {
        HwDebugPrint("[em0070] no motion layers: no %s is made\n", row->name);
        return 0;
    }
    cObjectIdData idData;
    RequestObjectIdData(&idData, kOwner);
    stunThreshold = kStunThreshold;
    TargetManager::Add(this);
    flags.fetch_or(kObjectFlags);
    lockOnBone = subAimBone = 0;
    aimFloatA = kTargetRadius;
    aimFloatB = 1.0f;
    aimFloatC = kSecondRadius;
    OnMoveObjList::Add(this, 1, 1);
    UpdateMatrices();

    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    velocity = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    gravity = 0.01f;
    // Both this and homePoint take the spawn position, so the first frame has a previous place to
    // measure from.
    previousPosition = Position();
    groundFlag = 1;
    evadeLock = fallRequest = 0;
    SetupPieceMeshes();
    pieceDamage = 0;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);

    armourOrder = gRandom.RangeInt(0, 4);
    SetMeshFlag2(1);
    homePoint = Position();
    territoryRadius = 1.0e7f;
    setWords.homeMatrix = RotationMatrix();
    noDamageTimer = 3.0f;
    mHoldBone = kWeaponBone;
    SetDrawLayer(kDrawLayer);
    SetLightMask(kSortKey);
    contactTest = 1;
    enemyCandidate = row->id == kEm0076 ? 0u : 1u;
    addMotion().Init(this);
    SetDropBones(kDropBones, static_cast<int>(sizeof kDropBones / sizeof kDropBones[0]));
    usePlayerTime = playerInView = closeRange = offerAllowed = offerAgain = 1;
    lastAttackDir = -1;
    // Starts the wait at 180 rather than zero, so the timer has to run down from there after a
    // spawn.
    rangedWait = 180.0f;
    const cPlayerView* player = MainPlayerView();
    // Either the player's hold word or the top start flag withdraws the finisher offer that was
    // allowed a few lines above. A missing player view counts as no hold.
    if ((player != nullptr && player->EnemyHoldWord() != 0) || (StartFlags() & 0x80000000u) != 0)
        offerAllowed = 0;
    noGlow = row->id == kEm0072 || row->id == kEm0076 ? 1 : 0;
    joinDelay = 0.0f;
    // The join delay is zero unless this start flag is set; then it is 900 from difficulty 3
    // upward and 1200 below that.
    if ((StartFlags() & 0x40000000u) != 0)
        joinDelay = sh::Difficulty() >= 3 ? 900.0f : 1200.0f;
    timedStateEnable = 1;
    return 1;
}

// em0070::CreateChildren: the holders by start mode, the carried item, the
// weapon, the head piece, the back pieces and the marker, then Start. A
// child not made leaves its slot empty.
void em0070::CreateChildren()
{
    // Makes one child and fills its slot. The flag is tested before the cast to cGameObj, since
    // the cast itself checks nothing. On failure it returns null, and the callers below then skip
    // the attaching and leave the slot as it was.
    const auto make = [](cObjRef& slot, std::uint32_t id, const ObjSpawnInfo* spawn) -> cGameObj* {
        cObj* o = ObjManager::Create(id, spawn, -1);
        if (o == nullptr || (o->flags.load() & kFlagGameObj) == 0)
            return nullptr;
        slot.Set(o);
        return static_cast<cGameObj*>(o);
    };
    const std::uint32_t startMode = StartMode();
    const bool stripped = (StartDamage() & kStripped) != 0;
    // Start modes 2, 3 and 4 get neither the weapon nor the back pieces; the held item is made in
    // every mode.
    const bool armed = startMode != 2 && startMode != 3 && startMode != 4;
    // The last letter of each holder's id is that of the pack named in Motions(). The F holder is
    // made for every start; the mode decides which of the others join it. Modes 10 and 11 get F
    // alone, mode 4 gets F, E and C.
    make(bankHolderF, 0x2007f, nullptr);
    switch (startMode) {
    case 2:
    case 3:
        make(bankHolderD, 0x2007d, nullptr);
        break;
    case 4:
        make(bankHolderE, 0x2007e, nullptr);
        make(bankHolder, 0x2007c, nullptr);
        break;
    case 10:
    case 11:
        break;
    default:
        make(bankHolderE, 0x2007e, nullptr);
        break;
    }
    if (cGameObj* item = make(heldItem, kWp0201, nullptr)) {
        cHeldWeapon::AttachTo(item, this, kHeldItemBone);
        item->Scale() = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    }
    if (armed) {
        // The small-variant test comes first, so its weapon id wins over the em0076's if both
        // should hold.
        const std::uint32_t id = IsSmallVariant() ? wp0109::kId150 : objId == kEm0076 ? wp0109::kId151 : wp0109::kId;
        ObjSpawnInfo record;
        record.Init();
        record.spawnWordC = 0x40000000u;
        if (cGameObj* w = make(weapon, id, &record)) {
            w->AttachToBone(this, kWeaponBone);
            if (auto* gun = dynamic_cast<wp0109*>(w))
                gun->PlayMotion(1);
        }
    }
    // The head piece depends on the stripped bit and the id, not on the start mode, so an enemy
    // without a weapon can still have one.
    if (!stripped && objId != kEm0072 && objId != kEm0076) {
        const std::uint32_t id = IsSmallVariant() ? 0x30143u : HeadPieceOfKind(SpawnKind());
        if (cGameObj* head = make(headPiece, id, nullptr)) {
            head->AttachToBone(this, kHeadBone);
            if (auto* look = dynamic_cast<wp0140*>(head); look != nullptr && startMode == 5)
                look->alternateLook = 1;
        }
    }
    if (armed && objId != kEm0076 && !stripped)
        for (int i = 0; i < 2; ++i)
            if (cGameObj* back = make(backPiece[i], kWp012c, nullptr))
                back->AttachToBone(this, kBackBones[i]);
    // Placed after the children are made because the override also reaches the carried objects;
    // called earlier it would miss them.
    SetMeshFlag10(1);
    ObjSpawnInfo mark;
    mark.Init();
    mark.spawnWordA = 1;
    make(marker, kEt0011, &mark);
    // Start comes last, so whatever it does finds the child slots already filled.
    Start();
}

// Packs 0xc to 0xf map to entries 0 to 3. The subtraction is made unsigned so that one test
// catches both ends: pack 0xb wraps to a huge number and, like 0x10, falls back to the last entry.
const MotionNames& em0070::Motions(int pack)
{
    static const MotionNames kPacks[4] = {{"em007c.dat", "em0070", "em0070"},
                                          {"em007d.dat", "em0070", "em0070"},
                                          {"em007e.dat", "em0070", "em0070"},
                                          {"em007f.dat", "em0070", "em0070"}};
    const auto n = static_cast<unsigned>(pack - 0xc);
    return kPacks[n < 4 ? n : 3];
}

// A negative seq asks for no sequence, and one that is not found is treated the same way: the
// motion then plays without it. The return value reports only whether the motion file was found,
// so a missing sequence still gives 1.
int em0070::PlayMotion(int pack, int number, float blend, std::uint32_t playFlags, int seq)
{
    const MotionNames& names = Motions(pack);
    const MotFile m = names.FindMotion(number);
    std::uint32_t seqSize = 0;
    const void* s = seq >= 0 ? names.FindSequence(number, seq, &seqSize) : nullptr;
    if (s != nullptr)
        motion.PlaySeq(m, s, seqSize, blend, 0.0f, timeScale, playFlags, 0);
    else
        motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return m ? 1 : 0;
}

// ---- the pre-update: the hit intake

void em0070::PreUpdate()
{
    // Ticked before the tests below, so the cooldown goes on while the game is frozen or the enemy
    // cannot be hit.
    TickEffectCooldown();
    if (sh::Frozen() || hp <= 0 || noDamageTimer > 0.0f)
        return;
    // While this bit is set no hit is taken at all: the return stands outside the claim, so an
    // enemy that fails to claim also stops here.
    if (GameFlags::Test(kDebugDeathWord, kDebugDeathBit)) {
        if (ObjManager::ClaimWaitC() != 0)
            SetAction(kModeNormal, 49, 0, 0);
        return;
    }
    if (mode == kModeEvent)
        return;
    // Takes at most one hit a frame. Volumes are tried in index order and the first one that
    // counts ends the scan; a wave that is being ignored only moves on to the next volume.
    for (int i = 0; i < kDamageVolumes; ++i) {
        cDmgWk& d = bodyDmg(i);
        if (d.IsHit() == 0 || ((d.attackType == kWaveA || d.attackType == kWaveB) && ignoreWaveTime > 0.0f))
            continue;
        const HitInfo hit = HitFromVolume(d);
        // A hit that was guarded, or handled by the script, returns here and leaves the partner
        // links below untouched. So does one for which TakeHit returns 0.
        if (PlayGuardEffect(&hit) != 0 || TakeScriptHit(d) != 0)
            return;
        if (TakeHit(d) == 0)
            return;
        // The player's gauge-attack target (queued: the player takes it on
        // its own worker).
        if (gPlayer != nullptr && cGameProgress::IsGaugeAtLeast400() != 0)
            ObjCommandQueue::Push(gPlayer, kPlayerOfferedTarget, static_cast<std::int32_t>(serial));
        // A hit that was taken breaks up a fusion in the making: the partner slots and the linked
        // word go, and partnerReady with them.
        partnerReady = 0;
        partner[0].Clear();
        partner[1].Clear();
        linked = 0;
        return;
    }
}

// ---- the dispatcher frame

void em0070::RunAction()
{
    ObjActionTable<em0070, kActionCount>::Run(*this, ActionCheckTable, ActionExecTable, [](em0070& e) {
        ObjLogFirstEntry("em0070", e.enteredActions, static_cast<int>(e.serial), e.action);
    });
}

void em0070::Update()
{
    // Must stay ahead of the freeze test, so that words sent by other objects are applied even on
    // a frame that does nothing else.
    ApplyQueuedCommands();
    if (sh::Frozen())
        return;
    previousPosition = Position();
    // earlyCategory is a request for one frame: it is read here and cleared below, so whoever
    // wants category 0 must set it again each frame. The change itself is only asked for, through
    // effectiveCategory and the flag.
    const std::int32_t wanted = earlyCategory != 0 ? 0 : 3;
    if (category != wanted) {
        effectiveCategory = wanted;
        flags.fetch_or(ObjFlags::kFlagCategoryChange);
    }
    earlyCategory = 0;
    // usePlayerTime also lasts one frame. It is cleared before the action runs, so an action that
    // sets it affects the next frame's time scale.
    timeScale = timeScaleHandle.SetChannel(usePlayerTime != 0 ? kPlayerTimeChannel : kTimeChannel);
    motion.SetSpeed(timeScale);
    usePlayerTime = 0;
    MeasurePlayer();
    BeginFrame();
    RunAction();
    UpdateFinisherOffer();
    // Tidies up the mash's prop whichever way the action ended, since leaving the action is all
    // that is tested.
    if (action != kPropMashAction && propMashProp.Get() != nullptr)
        RetireChild(propMashProp);
    UpdateAddMotion();
    ApplyVelocity();
    // Reset after the velocity step, so a gravity changed by an action holds for that one frame
    // only.
    gravity = 0.01f;
    UpdateLayerMotions();
    UpdateLookAt();
    UpdateStunEffect();
    TickDamageTimer();
    UpdateShake();
    SelectAimBone();
    ScrollGlowUV();
    UpdateGlowUp();
    if (holdCaught == 0)
        playerCaught = 0;
    const bool backOff = motion.seq.TestFlagB(5) != 0;
    for (cObjRef& back : backPiece)
        backOff ? wp012c::SetStateOff(LiveObject(back)) : wp012c::SetStateOn(LiveObject(back));
    stance = motion.seq.TestFlagB(6) != 0 ? 1 : 0;
    repelled = 0;
    // The flag is 0 only when piece 31 is damaged and brightness is exactly 1; otherwise it is 1.
    // The conditional covers the whole test, not just its second half.
    SetMeshFlag2((pieceDamage & kPiece31) != 0 && brightness == 1.0f ? 0 : 1);
    CollideGround();
    UpdateMatrices();
    cColck& sweep = sweepQuery();
    // The mask is taken out first and put back only in the air or when sweepAlways asks for it, so
    // it never lingers from an earlier frame after landing.
    sweep.Filter().RemoveFixedMask(sh::kFixedMask);
    if (groundFlag == 0 || sweepAlways != 0)
        sweep.Filter().AddFixedMask(sh::kFixedMask);
    UpdateHealthGauge(hp, maxHp, 1);
    ReportDefeat(0);
    UpdateStatusEffect();
    // A latch: once one such weapon is counted the swap stays barred as far as this function goes,
    // and the counting is skipped from then on.
    if (noWeaponSwap == 0 &&
        ObjManager::CountSnapshotReadyById(wp0109::kId) + ObjManager::CountSnapshotReadyById(wp0109::kId150) >= 1)
        noWeaponSwap = 1;
}

void em0070::PostUpdate()
{
    if (sh::Frozen())
        return;
    if (GameFlags::Test(sh::kAppWord, sh::kMatricesFirst))
        UpdateMatrices();
    UpdatePulse();
    // ActFusionLeader sets partnerWanted on each frame it runs. On a frame where the word is zero
    // the slots are emptied, so partners do not outlast the leader's action.
    if (partnerWanted != 0) {
        partnerReady = 1;
        partnerSlot = 0;
    } else {
        partnerReady = 0;
        partner[0].Clear();
        partner[1].Clear();
    }
    // Copies keepLinked, which the partner's action renews each frame, into the word that is read
    // elsewhere.
    linked = keepLinked != 0 ? 1 : 0;
    expression.Update();
    UpdateMoveDelta();
    // An enemy at zero hit points runs no sequence attacks. This also covers a fusion partner,
    // whose hit points are set to zero when the merge starts.
    if (hp > 0)
        UpdateSeqAttacks();
    UpdateTimedState();
    moveMode = 0;
    // Runs only when the matrices were not already updated at the top; the same bit selects one or
    // the other.
    if (!GameFlags::Test(sh::kAppWord, sh::kMatricesFirst))
        ApplyPieceDamage();
    for (int i = 0; i < kCloths; ++i)
        cloth(i).Simulate(timeScale);
    if (GameFlags::Test(sh::kAppWord, sh::kTimedStop) && stunFx.Get() != nullptr) {
        stunTimer = 0.0f;
        RetireChild(stunFx);
    }
}

// The recoil layer runs out (Update's step, and the cut-scene actor's).
void em0070::UpdateLookAt()
{
    // The look-at request is used up here: with no new request the controller is told false on the
    // next call.
    headLook().Update(lookAtPoint, lookAtRequest != 0);
    lookAtRequest = 0;
}

void em0070::UpdateAddMotion()
{
    if (addMotionOn == 0)
        return;
    addMotion().SetSpeed(timeScale);
    // A nonzero result from the layer's update switches it off, and later frames then return at
    // once until addMotionOn is set again.
    if (addMotion().Update() != 0)
        addMotionOn = 0;
}

void em0070::ReleaseChildren()
{
    Children().Release();
    RetireChild(propMashProp);
}

void em0070::Release()
{
    // The children go before the base release, while this object's slots can still be used to
    // reach them.
    ReleaseChildren();
    cEnemyObj::Release();
}

// The player's finisher (304) and prop mash (305) start actions 34 and 35
// by their paired entries (under the player's lock, which has stored the
// partner, disabled the kind and enabled this one); the mash's prop is made
// where the enemy stands.
void em0070::EnterPairedAction(int action, int pairStep)
{
    // The base call comes first, so the work for each action below starts from a pairing that is
    // already entered.
    cGameObj::EnterPairedAction(action, pairStep);
    if (action == 34)
        BeginPlayerAction304();
    if (action != kPropMashAction)
        return;
    BeginPlayerAction305();
    // An earlier prop is retired before the slot is filled again; overwriting the slot would lose
    // hold of it.
    RetireChild(propMashProp);
    // et0061's action 0 on the enemy's frame and scale (the costume's twin
    // through the player's map).
    cObj* prop = MakePairedProp(kPropMashPropId);
    propMashProp.Set(prop);
    HwDebugPrint("[em0070] prop mash: et0061 %s\n", prop != nullptr ? "made" : "not made");
}

// The id is tested before the cast, so objects of other kinds are turned away cheaply. Ids between
// the listed ranges, such as 0x20075 or 0xa0513, give null, as does a null object. The fusion uses
// this to check what its partner and leader slots really hold.
em0070* AsEm0070(cObj* object)
{
    if (object == nullptr)
        return nullptr;
    const std::uint32_t id = object->objId;
    const bool family = (id >= em0070::kFirstId && id <= em0070::kEm0074) || id == em0070::kEm0076 ||
                        (id >= 0xa050f && id <= 0xa0512) || id == 0xa0523;
    return family ? dynamic_cast<em0070*>(object) : nullptr;
}

// One class serves several holders: the kBankId one gets the specification with the effect file,
// and the rest share the one without.
const cBankHolderSpec& em007c::HolderSpec() const
{
    return objId == kBankId ? kHolderBank : kHolderMotions;
}
