// em00d0's frame: its catalogue members, the load and the parts, the
// phases (PreUpdate's hit routing and the finisher offer, Update,
// PostUpdate), the hit intake and sounds, the timed state, the texture
// scroll, the fade, the trail, and the player's pin onto the core and push
// back into the arena (queued for the player).

#include "enemy/em00d0.h"

#include "effectobj/et0012.h"

#include "enemy/LinkedPartnerRules.h"
#include "enemy/common/ArenaEdge.h"
#include "camera/CameraEye.h"
#include "obj/FamilyBody.h"
#include "obj/HitSoundTable.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "hit/cAtHit.h"
#include "hit/ColQueryThread.h"
#include "hit/cDmgWk.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "model/node/cModelNode.h"
#include "obj/EyeFade.h"
#include "obj/HitEffects.h"
#include "obj/HitInfo.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjLiveAs.h"
#include "obj/ObjManager.h"
#include "model/cModelMesh.h"
#include "obj/OnMoveObjList.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"
#include "obj/TargetManager.h"
#include "obj/catalogue/ObjMemberRecords.h"
#include "player/pl0000.h"
#include "scene/RoomObjectParams.h"
#include "weapon/cHeldWeapon.h"

#include <algorithm>
#include <array>
#include <atomic>
#include <cmath>

namespace em00d0Frame {

constexpr char kModel[] = "em00d0.dat\\em00d0.wmb";
constexpr char kTextures[] = "em00d0.dat\\em00d0.wtb";
constexpr char kBank[] = "em00d0.dat\\em00d0.eff";
constexpr char kBankName[] = "em00d0";
constexpr int kWeaponBone = 13, kPartBone = 25;
// Segment slots 0, 3 and 4 on body bones 1, 4 and 5.
constexpr int kFilledSegments[] = {0, 3, 4};
constexpr int kSceneWord = 6;
constexpr std::uint32_t kHalt = 0x20000000u;
constexpr int kAppWord = 2;
// kEventOrScript is kEventRuns plus 0x80000000, and kFadeOff adds 0x00400000 to those two. AppBits
// answers true when one or more of the given bits are set, so a running event alone satisfies all
// three tests.
constexpr std::uint32_t kEventRuns = 0x40000000u, kEventOrScript = 0xC0000000u, kFadeOff = 0xC0400000u;
constexpr float kPi = 3.1415927f;
// Every window of the body's motion strikes as 334.
constexpr AttackKindRow kWindowRows[] = {{334, false}};
constexpr AttackTypeTable kWindowKinds{kWindowRows};
constexpr std::uint32_t kTimedFrames = 600;
constexpr float kGaugeToBegin = 1000.0f, kAccessoryGauge = 99999.0f;
constexpr int kTimedCue = 138, kFrontSegmentSound = 79, kTipSound = 54, kHitEffect = 100;
constexpr float kTipSoundRest = 60.0f;
constexpr D3DXVECTOR4 kPlaceAt{-86.0f, 664.0f, 59.0f, 1.0f};
// Compared with a squared distance, so 400 stands for a reach of 20.
constexpr float kCoreReach2 = 400.0f;
constexpr float kArenaZ = 59.0f;
// StartDeathGlow sets the colour to 1 and Update adds 0.625 per call, so the top of 10 is reached
// on the 15th call (9 / 0.625 = 14.4).
constexpr float kGlowStep = 0.625f, kGlowTop = 10.0f;

// The hit sounds by attack type; any other type is entry 2.
constexpr HitSoundSpan kHitSounds[] = {
    {0, 2, 7},     {4, 4, 7},     {3, 3, 13},    {5, 7, 8},     {12, 12, 5},   {18, 20, 5},   {23, 23, 5},
    {31, 33, 5},   {36, 45, 5},   {264, 265, 5}, {13, 13, 4},   {24, 25, 4},   {46, 46, 4},   {191, 191, 4},
    {219, 219, 4}, {16, 17, 3},   {21, 21, 3},   {28, 30, 3},   {34, 34, 3},   {222, 223, 3}, {262, 263, 3},
    {266, 267, 3}, {273, 276, 3}, {47, 112, 9},  {268, 268, 9}, {113, 114, 10}, {116, 135, 11},
    {152, 169, 11},
};
constexpr int kOtherSound = 2;
constexpr int kKeepOne[] = {18, 66, 67, 78, 264};

// One flag for the whole program, not for one boss, so the missing bank is reported a single time
// however many bosses are made. It guards nothing but the message, so relaxed order is enough.
std::atomic<bool> gBankReported{false};

bool Halted()
{
    return GameFlags::Test(kSceneWord, kHalt);
}

bool AppBits(std::uint32_t bits)
{
    return (GameFlags::Word(kAppWord).load() & bits) != 0;
}

// Turns a stored reference into a live part of the wanted type. The accessors below go through it
// on every call and keep no pointer, because a part can be gone by the next frame.
template <class Part>
Part* Live(const cObjRef& ref)
{
    return ObjLiveAs<Part>(ref.Get());
}

} // namespace em00d0Frame

namespace fr = em00d0Frame;

const MotionNames& em00d0::Motions()
{
    static const MotionNames names("em00d0.dat", "em0300", "em0300");
    return names;
}

em00d0::em00d0(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cEnemyObj>(cls, storage)
{
    // The hit volumes belong to the object's catalogue members. The pointers are only borrowed
    // here, and Init still tests damage_ for null before it gives it a shape.
    damage_ = static_cast<cDmgWk*>(Member(ObjMem::DmgWk, 0));
    for (int i = 0; i < kAttackVolumes; ++i)
        attacks_[i] = static_cast<cAtHit*>(Member(ObjMem::AtHit, i));
}

// The id is compared before the cast, so null and objects with another id both give null.
em00d0* AsEm00d0(cObj* object)
{
    return object != nullptr && object->objId == em00d0::kId ? ObjCastAs<em00d0>(object) : nullptr;
}

em00d1* em00d0::Segment(int i) const
{
    // The cast to unsigned turns a negative index into a huge one, so one comparison rejects both
    // ends of the range. Null also comes back for a slot that is empty or whose part is no longer
    // live, and callers must expect it.
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kSegments))
        return nullptr;
    return fr::Live<em00d1>(const_cast<cPartSlots<kSegments>&>(segment)[static_cast<std::size_t>(i)]);
}

em00d2* em00d0::Arm(int i) const
{
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kArms))
        return nullptr;
    return fr::Live<em00d2>(const_cast<cPartSlots<kArms>&>(arm)[static_cast<std::size_t>(i)]);
}

em00d3* em00d0::Side(int i) const
{
    if (static_cast<unsigned>(i) >= static_cast<unsigned>(kSides))
        return nullptr;
    return fr::Live<em00d3>(const_cast<cPartSlots<kSides>&>(sidePiece)[static_cast<std::size_t>(i)]);
}

em00d2* em00d0::ExtraArm() const
{
    return fr::Live<em00d2>(extraArm);
}

// The body changes its parts through the command queue; they take the commands at the start of
// their own Update. Null is accepted here and in the two senders below, so the result of Arm(i) or
// Segment(i) can be passed without a test.
void em00d0::PartMotion(cGameObj* part, int kind, float blend)
{
    if (part != nullptr)
        ObjCommandQueue::Push(part, Em00d0Commands::kMotion, Em00d0Commands::Motion(kind, blend));
}

void em00d0::PartOperation(cGameObj* part, int operation)
{
    if (part != nullptr)
        ObjCommandQueue::Push(part, Em00d0Commands::kOperation, operation);
}

void em00d0::PartHp(cGameObj* part, int value)
{
    if (part != nullptr)
        ObjCommandQueue::Push(part, Em00d0Commands::kSetHp, value);
}

namespace {

// Must equal the number of slots filled in Carried: the weapon, the spare link and the three part
// arrays. A new kind of carried child needs both places changed, or the array is overrun or keeps
// a null slot.
constexpr std::size_t kCarried = 2 + em00d0::kSegments + em00d0::kArms + em00d0::kSides;

// The weapon, the spare link, the segments, arms and side pieces: what the
// forwarding operations reach.
ChildFanOut<kCarried> Carried(em00d0& e)
{
    std::array<cObjRef*, kCarried> slots{};
    std::size_t n = 0;
    slots[n++] = &e.weapon;
    slots[n++] = &e.spareLink;
    for (std::size_t i = 0; i < em00d0::kSegments; ++i)
        slots[n++] = &e.segment[i];
    for (std::size_t i = 0; i < em00d0::kArms; ++i)
        slots[n++] = &e.arm[i];
    for (std::size_t i = 0; i < em00d0::kSides; ++i)
        slots[n++] = &e.sidePiece[i];
    return ChildFanOut<kCarried>(slots);
}

} // namespace

// The body's own model is set first, then the same pair goes to the carried children. The
// companion, the trail and the extra arm are not reached by this, by the sort key or by the
// freeze.
void em00d0::SetMeshFloatPair(float a, float b)
{
    cModel::SetMeshFloatPair(a, b);
    Carried(*this).SetMeshFloatPair(a, b);
}

void em00d0::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    Carried(*this).SetSortKeyForced(v);
}

void em00d0::SetFreeze(float frames)
{
    cGameObj::SetFreeze(frames);
    Carried(*this).SetFreeze(frames);
}

// The body itself is handed to the fan-out along with the flag. The companion and the trail are
// added here because Carried does not hold them.
void em00d0::SetDisabled(int on)
{
    Carried(*this).SetDisabled(*this, on);
    FanOut(companion, trail).SetDisabled(*this, on);
}

// extraArm is released here although SetDisabled does not reach it, so this is the widest of the
// fan-outs.
void em00d0::ReleaseChildren()
{
    Carried(*this).Release();
    FanOut(companion, trail, extraArm).Release();
}

// em00d0::Init. In: the pack "em00d0.dat". Out: 1 hit point, the body
// volume on bone 0, placed and levelled at the arena's point, face order
// 0, action 1; 0 when the model or the motion layers do not load.
int em00d0::Init()
{
    if (FamilyBody::LoadModelAndLayers(*this, "em00d0", fr::kModel, fr::kTextures) == 0)
        return 0;
    // The body has 1 point of its own. The gauge gets its length from GaugeSum, which adds the
    // first arm and the first segment.
    SetHp(1, 1);
    currencyAmount = kCurrency;
    stunThreshold = 300.0f;
    LoadSoundBank();
    TargetManager::Add(this);
    flags.fetch_and(~kFlagTargetable);
    flags.fetch_or(kFlagAlwaysLockable);
    aimFloatA = 9999.0f;
    gaugeEnabled = 1;
    timedStateEnable = 1;
    UpdateMatrices();
    std::uint32_t bankSize = 0;
    const void* bank = FindFile(fr::kBank, &bankSize);
    EspManager::RegisterBank(kOwner, fr::kBankName, bank, bankSize);
    // HasBank is asked first, so the flag is used up by a real failure and not by a good load. The
    // boss goes on without the bank.
    if (EspManager::HasBank(kOwner) == 0 && !fr::gBankReported.exchange(true, std::memory_order_relaxed))
        HwDebugPrint("[em00d0] %s is not registered: its effects do not show\n", fr::kBank);
    if (damage_ != nullptr) {
        damage_->SetSphere(1, &hitOwner, 0, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f), 24.0f);
        damage_->flags |= 2;
    }
    timeScale = timeScaleHandle.SetChannel(2);
    groundFlag = 1;
    Deactivate();
    flags.fetch_and(~kFlagBodyPush);
    // Makes the first Update run on time channel 1; that Update clears the flag and later ones use
    // channel 2.
    firstFrame = 1;
    SetAllBoneFlags(1);
    placed = 0;
    SetAction(kModeNormal, kActRise, 0, 0);
    // The motion is stepped once at load so that the bones already hold a pose when the matrices
    // are built and the parts are hung on them.
    if (PlayBody(0x000, 0.0f) != 0)
        motion.Update();
    // The arena's point places a boss that came without a placement; a
    // placed one keeps its own.
    const D3DXVECTOR4& at = Position();
    // All three coordinates must be exactly 0. A boss placed at (0, 5, 0) keeps its place.
    if (at.x == 0.0f && at.y == 0.0f && at.z == 0.0f)
        Position() = fr::kPlaceAt;
    LevelBody();
    placed = 1;
    // Has to follow the placing above: taken earlier, the homes and the previous position would
    // hold the origin for a boss that came without a placement.
    homePosition = entryHome = Position();
    previousPosition = Position();
    UpdateMatrices();
    // PreUpdate takes no part hits while this is above 0, and TickTimers takes 1 off per Update,
    // so the boss starts with three protected updates.
    noDamageTimer = 3.0f;
    SetDrawLayer(8);
    SetLightMask(8);
    SetMeshFlag2(1);
    OnMoveObjList::Add(this, 1, 1);
    SetMeshFlag8(0);
    // The parts' meshes (1-12) draw with flag 0x2000.
    for (int m = 1; m <= 12; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            mesh->SetFlags(0x2000u, 1);
    SetFaceOrder(0);
    requestedFace = 0;
    gimmickLink.Clear();
    defeated = 0;
    EspManager::CallEffectOnObject(kOwner, 1, &timeScaleHandle, this, 0, nullptr, 0);
    sideChain = pushOut = 0;
    colourValue = 1.0f;
    return 1;
}

void em00d0::LevelBody()
{
    // Without a player the body keeps the orientation it has. Otherwise its up axis goes to world
    // +z first and its heading then to a point one unit along +x, which gives the same heading
    // wherever the body stands.
    if (gPlayer == nullptr)
        return;
    TurnUpToward(D3DXVECTOR3(0.0f, 0.0f, 1.0f), 1.0f, fr::kPi);
    SetTargetAngleToPos(Position() + D3DXVECTOR4(1.0f, 0.0f, 0.0f, 0.0f));
    TurnToTargetAngle(1.0f, fr::kPi);
}

// em00d0::CreateChildren: the weapon on bone 13, segments in slots 0, 3
// and 4 on bones 1, 4 and 5, three arms on bone 25 of segment slots 0-2
// (1 and 2 find none and are put down), two side pieces on bone 25 of
// segment slots 3 and 4, the companion. A part not made leaves its slot
// empty.
void em00d0::CreateChildren()
{
    // An object that is not a cHeldWeapon is neither attached nor scaled, but its link is stored
    // all the same so that the release of the children reaches it.
    ObjSpawnInfo weaponRecord;
    if (cObj* w = ObjManager::Create(kWeapon, &weaponRecord, -1)) {
        if (auto* held = dynamic_cast<cHeldWeapon*>(w)) {
            held->AttachTo(this, fr::kWeaponBone);
            held->Scale() = D3DXVECTOR4(60.0f, 60.0f, 60.0f, 1.0f);
            held->followActivity = 1;
        }
        weapon.Set(w);
    }
    for (int i : fr::kFilledSegments)
        if (cGameObj* s = MakePartOnBone(*this, em00d1::kId, i + 1))
            segment[static_cast<std::size_t>(i)].Set(s);
    // Queued, so segments 3 and 4 change to motion kind 1 at their first Update and keep the kind
    // 0 of their Init until then.
    PartMotion(Segment(3), 1, 0.0f);
    PartMotion(Segment(4), 1, 0.0f);
    // The segments must exist before this is used, because the arms and side pieces hang on what
    // Segment(i) returns. With a null parent the part is still made and returned, just not
    // attached, and the caller has to deal with it.
    const auto makeOn = [](std::uint32_t id, int spawnVariant, cGameObj* parent) -> cEnemyPart* {
        ObjSpawnInfo record;
        record.variant = spawnVariant;
        auto* part = dynamic_cast<cEnemyPart*>(ObjManager::Create(id, &record, -1));
        if (part != nullptr && parent != nullptr)
            part->link.Attach(parent, fr::kPartBone);
        return part;
    };
    for (int i = 0; i < kArms; ++i)
        if (cEnemyPart* a = makeOn(em00d2::kId, i, Segment(i))) {
            arm[static_cast<std::size_t>(i)].Set(a);
            // Arms 1 and 2 find no segment: down from the start.
            if (placed != 0 && i > 0)
                static_cast<em00d2*>(a)->Kill();
        }
    for (int i = 0; i < 2; ++i)
        if (cEnemyPart* s = makeOn(em00d3::kId, 0, Segment(3 + i))) {
            sidePiece[static_cast<std::size_t>(i)].Set(s);
            // Called directly and not through the queue: piece 0 takes kind 0 and piece 1 kind 1
            // without a blend, and the step after it gives them their pose before their first
            // Update.
            static_cast<em00d3*>(s)->PlayMotion(i, 0.0f);
            s->motion.Update();
        }
    SetMeshFlag10(1);
    ObjSpawnInfo fx;
    fx.variant = 1;
    if (cObj* o = ObjManager::Create(kEt0011, &fx, -1))
        companion.Set(o);
    extraArm.Clear();
    HwDebugPrint("[em00d0] parts segments %d arms %d sides %d\n", segment.CountLive(), arm.CountLive(),
                 sidePiece.CountLive());
}

void em00d0::Release()
{
    // The children go first and the effect bank last, because the parts start their effects from
    // the bank of this same owner.
    ReleaseChildren();
    cEnemyObj::Release();
    EspManager::ReleaseBank(kOwner, 0);
}

// ---- the phases

void em00d0::TickTimers()
{
    // Cleared at the start of each Update, before RunActions, so a phase or a push-out request
    // lasts just as long as it is raised again every frame. PreUpdate therefore works with the
    // phases left by the Update before it.
    grabPhase = corePhase = pushOut = 0;
    cameraLook = kLookNone;
    // Counts whole updates and ignores the time scale: 3 goes to 2, 1 and 0. A remainder of 1 or
    // less becomes exactly 0, so the timer is never negative.
    if (noDamageTimer > 0.0f)
        noDamageTimer = noDamageTimer > 1.0f ? noDamageTimer - 1.0f : 0.0f;
    flags.fetch_and(~(kFlagBodyPush | kFlagBackground));
    Activate();
    EnableSlopeAlign();
}

void em00d0::DropRetiredGimmick()
{
    // Clears the link just in the case where it still refers to an object that no longer counts as
    // live. An empty link is left alone.
    if (gimmickLink.Get() != nullptr && cLinkedPartnerOps::LiveObject(gimmickLink) == nullptr)
        gimmickLink.Clear();
}

int em00d0::CheckPlayerContact()
{
    // The gauge is hidden even when the answer is 0.
    HideHealthGauge();
    return gPlayer != nullptr && hp > 0 && IsActive() != 0 ? 1 : 0;
}

int em00d0::OfferFinisher()
{
    if (hp <= 0 || IsActive() == 0 || gPlayer == nullptr || corePhase == 0)
        return 0;
    // ApplyPartHit never lets a segment fall under 1, so 1 hit point means worn down and is what
    // opens the finisher. The offer is counted before the player's type is checked, so
    // finisherOffers also counts offers that a player other than pl0000 cannot take.
    const em00d1* s = FrontSegment();
    if (s == nullptr || s->hp > 1)
        return 0;
    ++finisherOffers;
    auto* p = ObjCastAs<pl0000>(gPlayer);
    if (p == nullptr)
        return 0;
    p->EnterAction364(this, side);
    return 1;
}

// em00d0::PreUpdate: the finisher offer; then, outside the grab and core
// phases, the first arm hit of the frame; in the core phase the front
// segment's.
void em00d0::PreUpdate()
{
    // Stands before the halt test, so the effect cooldown keeps running while the game is halted.
    TickEffectCooldown();
    if (fr::Halted())
        return;
    // Comes before the noDamageTimer test, so the hit that wears the segment down does not delay
    // the offer by its protected updates.
    OfferFinisher();
    if (hp < 1 || noDamageTimer > 0.0f || mode == kModeEvent)
        return;
    if (grabPhase == 0 && corePhase == 0) {
        for (int i = 0; i < kArms; ++i) {
            em00d2* a = Arm(i);
            // Dead arms are passed over. The first arm with a hit ends the method, so at most one
            // arm is damaged per frame and the lowest index wins when several are struck.
            if (a == nullptr || a->dead != 0)
                continue;
            cDmgWk* d = a->FindHitVolume();
            if (d == nullptr)
                continue;
            if (ApplyPartHit(HitFromVolume(*d), *a, a->noNotify == 0 ? 1 : 0) != 0)
                PartOperation(a, Em00d0Commands::kStartFlinch);
            // The tip sound needs a live tip. The cooldown is the arm's own field, so it is set by
            // a command and not written from here.
            if (a->Tip() != nullptr && a->tipSoundCooldown <= 0.0f) {
                PlaySeAtPos(a->Position(), fr::kTipSound, static_cast<int>(kOwner), 1, 0);
                PartOperation(a, Em00d0Commands::kTipSoundCooldown);
            }
            return;
        }
    }
    if (corePhase != 0)
        if (em00d1* s = FrontSegment(); s != nullptr && s->hp > 0)
            if (cDmgWk* d = s->FindHitVolume()) {
                const HitInfo hit = HitFromVolume(*d);
                ApplyPartHit(hit, *s, 1);
                // The unsigned cast makes a negative type pass as well, so types 0 to 7 are the
                // ones that cause no second flinch. The two commands are taken in the order they
                // are pushed.
                if (static_cast<unsigned>(hit.type) > 7u)
                    if (em00d2* a = Arm(faceOrder.slot[6])) {
                        PartOperation(a, Em00d0Commands::kClearSecondEnd);
                        PartOperation(a, Em00d0Commands::kPlaySecondFlinch);
                    }
            }
}

bool em00d0::KeepsOneHp(int type)
{
    return std::find(std::begin(fr::kKeepOne), std::end(fr::kKeepOne), type) != std::end(fr::kKeepOne);
}

bool em00d0::FlinchType(int type)
{
    // Types 286 to 288 lie between the two ranges and cause no flinch.
    return (type >= 279 && type <= 285) || (type >= 289 && type <= 292);
}

int em00d0::HitSoundEntry(int type, bool slowMotion)
{
    // Type 13 gives entry 4, or 6 in slow motion; type 50 gives 9, or 12. A type in no span, such
    // as 115, gives 2 and so also 6. The remaining entries sound the same at both speeds.
    int n = HitSoundTable::EntryOf(fr::kHitSounds, type, fr::kOtherSound);
    if (slowMotion) {
        if (n >= 2 && n <= 5)
            n = 6;
        else if (n == 9)
            n = 12;
    }
    return n;
}

// em00d0::ApplyPartHit. In: a hit on an arm or a segment. Out: the part's
// hit points (queued to it: the part applies them in its own phase), the
// sounds, freeze and effects. A segment never falls under 1; an arm under
// 1 starts action 22 and reports no flinch.
int em00d0::ApplyPartHit(const HitInfo& hit, cEnemyObj& victim, int notify)
{
    // With notify 0 the player is not told of the hit, but the gauge, the damage and the effects
    // go on as usual.
    if (notify != 0)
        NotifyPlayerHit(hit.type, hit.attacker, hit.damage);
    AddGaugeForHit(hit.type, hit.attacker, 1.0f);
    // Negative damage counts as 0, so a hit cannot heal. With 50 points left, damage 80 gives 0; a
    // type in kKeepOne, such as 18, raises that to 1, but not for a part that already had 0.
    const std::int32_t damage = std::max(hit.damage, 0);
    std::int32_t after = damage >= victim.hp ? 0 : victim.hp - damage;
    if (KeepsOneHp(hit.type) && victim.hp >= 1)
        after = std::max(after, 1);
    PlaySeAtPos(hit.contact, HitSoundEntry(hit.type, SlowMotionManager::IsRunning() != 0), static_cast<int>(kOwner),
                1, 0);
    const bool isSegment = victim.objId == em00d1::kId;
    if (&victim == FrontSegment())
        PlaySeAtPos(hit.contact, fr::kFrontSegmentSound, static_cast<int>(kOwner), 1, 0);
    // The stop applies to hits by the player alone. SetFreeze passes it on, so the body, the
    // weapon and the parts stand still together.
    if (hit.attacker != nullptr && hit.attacker == gPlayer)
        SetFreeze(static_cast<float>(ApplyHitStop(static_cast<std::uint32_t>(hit.type), false)));
    SpawnEnemyHitEffect(*this, hit.type, hit.contact, hit.direction, false, false);
    if (hit.type != 27 && hit.type != 277)
        ::SpawnHitEffect(*this, static_cast<int>(kOwner), fr::kHitEffect, hit.contact, hit.direction, 4, 0.0f);
    // Keeps the next hits out for three updates. That matters because PartHp carries a new total
    // and not a loss: a second hit worked out before the part has drained its queue would
    // overwrite the first.
    noDamageTimer = std::max(noDamageTimer, 3.0f);
    // A worn segment is held at 1 and goes on to the common end. A spent arm is told 0, the body
    // starts its arm-down action, and the 0 returned stops PreUpdate from adding a flinch.
    if (after < 1) {
        if (isSegment) {
            after = 1;
        } else if (victim.objId == em00d2::kId) {
            PartHp(&victim, 0);
            StartAction(kActArmDown, 0);
            return 0;
        }
    }
    PartHp(&victim, after);
    return FlinchType(hit.type) ? 1 : 0;
}

void em00d0::Update()
{
    if (fr::Halted())
        return;
    previousPosition = Position();
    // The channel must be chosen before the scale is read back. The motion, the texture scroll and
    // the trail timer then all use that one scale for the frame.
    timeScale = timeScaleHandle.SetChannel(firstFrame != 0 ? 1 : 2);
    firstFrame = 0;
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    TickTimers();
    DropRetiredGimmick();
    RunActions();
    UpdateTrail();
    HideHealthGauge();
    if (glow != 0)
        colourValue = std::min(colourValue + fr::kGlowStep, fr::kGlowTop);
    // Both player steps follow RunActions because they depend on corePhase and pushOut, which
    // TickTimers has cleared and the actions of this frame may have raised.
    PinPlayerToCore();
    KeepPlayerInArena();
    flags.fetch_and(~kFlagTargetable);
    // The arms are targets outside the grab and core phases, the front
    // segment in the core phase: told when that changes.
    const std::int32_t targets = (grabPhase == 0 && corePhase == 0 ? 1 : 0) | (corePhase != 0 ? 2 : 0) |
                                 (faceOrder.slot[6] << 2);
    // The word packs the two phase bits with the front slot above them: slot 2 in the core phase
    // gives 2 + 8 = 10. A change of slot therefore tells the parts again even when the phase stays
    // the same, and an unchanged word queues nothing.
    if (targets != partTargets) {
        partTargets = targets;
        for (int i = 0; i < kArms; ++i)
            PartOperation(Arm(i), (targets & 1) != 0 ? Em00d0Commands::kTargetable : Em00d0Commands::kUntargetable);
        for (int i = 0; i < kSegments; ++i)
            if (em00d1* s = Segment(i))
                PartOperation(s, (targets & 2) != 0 && s == FrontSegment() ? Em00d0Commands::kTargetable
                                                                           : Em00d0Commands::kUntargetable);
    }
    bossLink.side = side;
    UpdateMatrices();
    int now = 0, max = 0;
    // The sum is shown in place of the body's single point. Parts apply hit points from their
    // queue, so a hit can show on the gauge a little later than it was worked out.
    GaugeSum(&now, &max);
    UpdateHealthGauge(now, max, 2);
    ReportDefeat(0);
}

// A missing arm or segment drops out of both sums, so the gauge gets shorter and does not show a
// loss. An arm that is still there at 0 points keeps its share of the maximum.
void em00d0::GaugeSum(int* now, int* max)
{
    *now = hp;
    *max = maxHp;
    if (const em00d2* a = Arm(0)) {
        *now += a->hp;
        *max += a->maxHp;
    }
    if (const em00d1* s = Segment(0)) {
        *now += s->hp;
        *max += s->maxHp;
    }
}

void em00d0::PostUpdate()
{
    if (fr::Halted())
        return;
    // While an event runs the matrices are built a second time, so the attack volumes and aim
    // points below use the position as it stands now.
    if (fr::AppBits(fr::kEventRuns))
        UpdateMatrices();
    UpdateMoveDelta();
    if (hp >= 1)
        UpdateAttackVolumes();
    UpdateTimedState();
    ScrollUv();
    // The camera's record of this frame: the aim point's offset from the
    // second aim point (the stage words are the camera's framing cues; this
    // class raises none).
    D3DXVECTOR4 sub, aim;
    // Outside the core phase GetAimPoint returns the sub target itself and the offset is 0. In the
    // core phase it is the way from the body's point to the front segment's.
    if (GetSubTargetPos(&sub) != 0 && GetAimPoint(&aim) != 0)
        cameraRecord.aimOffset = D3DXVECTOR4(aim.x - sub.x, aim.y - sub.y, aim.z - sub.z, 0.0f);
    else
        cameraRecord.aimOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
}

void em00d0::SerialUpdate()
{
    // The room's collision switches are applied here, off the workers.
    if (arenaGroup61 >= 0)
        SetArenaCollisionGroup61(arenaGroup61);
    // -1 means nothing is waiting, so a request is applied once. 0 is a real request, not an empty
    // one.
    arenaGroup61 = -1;
}

void em00d0::UpdateAttackVolumes()
{
    const cSeqAttackFrame frame{0, 0.0f, static_cast<int>(kOwner), timedStateActive != 0, false};
    BuildSeqAttackVolumes(*this, seqWindows, kAttackVolumes, fr::kWindowKinds, frame,
                          [this](int i) -> cAtHit& { return attackVolume(i); });
}

void em00d0::UpdateTimedState()
{
    // A word above 0x3fffffff has one or both of its top two bits set, the same condition as
    // testing kEventOrScript.
    const bool stop = hp < 1 || GameFlags::Word(fr::kAppWord).load() > 0x3fffffffu;
    // Kept from before the step so that the arms are told on a change alone and the queue is not
    // filled every frame.
    const bool was = timedStateActive != 0;
    StepGaugedTimedState(stop, fr::kAccessoryGauge, fr::kGaugeToBegin, fr::kTimedFrames, fr::kTimedCue,
                         static_cast<int>(kOwner));
    // The arms follow the body's timed state (their own length 0).
    if (was != (timedStateActive != 0))
        for (int i = 0; i < kArms; ++i)
            PartOperation(Arm(i), timedStateActive != 0 ? Em00d0Commands::kTimedOn : Em00d0Commands::kTimedOff);
}

void em00d0::ScrollUv()
{
    // The phases advance by 1.1 and 1 degree per frame at full speed, so the two waves slowly
    // drift apart.
    uvPhase[0] = WrapAngle(uvPhase[0] + timeScale * 0.019198623f);
    uvPhase[1] = WrapAngle(uvPhase[1] + timeScale * 0.017453292f);
    const auto wrap01 = [](float v) {
        while (v > 1.0f)
            v -= 1.0f;
        while (v < 0.0f)
            v += 1.0f;
        return v;
    };
    uvScroll[0] = wrap01(uvScroll[0] + std::sin(uvPhase[0]) * 0.003f * timeScale);
    // U sways back and forth by up to 0.003. V always moves forward: the sine is mapped to 0..1,
    // which gives 0.003 at its lowest and 0.006 at its highest.
    uvScroll[1] = wrap01(uvScroll[1] + ((std::sin(uvPhase[1]) + 1.0f) * 0.5f * 0.003f + 0.003f) * timeScale);
    if (cModelMesh* body = GetMesh(0))
        body->SetUvScroll(uvScroll[0], uvScroll[1]);
    // The parts' meshes run their V down by 0.005 a frame.
    for (int m = 1; m <= 12; ++m)
        if (cModelMesh* mesh = GetMesh(m))
            if (const float* uv = mesh->GetUvScroll()) {
                // Here 0.003 becomes -0.002 and wraps to 0.998, which keeps the value from
                // drifting down without end. This step does not follow the time scale.
                float v = uv[1] - 0.005f;
                if (v < 0.0f)
                    v += 1.0f;
                mesh->SetUvScroll(uv[0], v);
            }
}

void em00d0::UpdateFade()
{
    if (gPlayer == nullptr)
        return;
    const cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return;
    // With no hit points left the alpha is no longer worked out from the camera and keeps its last
    // value. The flag test below still forces it to 1.
    if (hp > 0)
        fadeAlpha = EyeFade::FadeNearCamera(fadeAlpha, CameraEye::DistanceSq(*bone), 2.0f);
    if (fr::AppBits(fr::kFadeOff))
        fadeAlpha = 1.0f;
    SetColor(colourValue, colourValue, colourValue, fadeAlpha);
}

void em00d0::UpdateTrail()
{
    if (hp > 0)
        DecayStun();
    // Decided before the timer is lowered, so the frame in which the timer runs out still shows
    // the trail. Death or the loss of the front arm ends it at once, whatever time is left.
    const bool run = trailTimer > 0.0f && hp > 0 && FrontArm() != nullptr;
    if (trailTimer > 0.0f)
        trailTimer -= timeScale;
    if (run) {
        if (trail.Get() == nullptr) {
            ObjSpawnInfo record;
            record.position = D3DXVECTOR4(0.0f, 4.0f, 2.0f, 1.0f);
            record.scale[0] = record.scale[1] = record.scale[2] = 2.0f;
            if (cObj* o = ObjManager::Create(kEt0012, &record, -1)) {
                if ((o->flags.load() & cObj::kFlagGameObj) != 0)
                    static_cast<cGameObj*>(o)->AttachToBone(FrontArm(), em00d2::kTipBone);
                trail.Set(o);
            }
        }
        // Start is called on every running frame, also for a trail made earlier. The trail object
        // is made once and kept until RetireChild takes it.
        if (auto* mark = dynamic_cast<et0012*>(trail.Get()))
            mark->Start();
        return;
    }
    RetireChild(trail);
}

// em00d0::PinPlayerToCore: in the core phase, a player within 20 of the
// body is set onto the front segment: the point (0, 0, 11) through its
// bone 0 and the bone's z axis, queued for the player (its next Update).
int em00d0::PinPlayerToCore()
{
    if (fr::AppBits(fr::kEventOrScript) || corePhase == 0 || gPlayer == nullptr || gPlayer->IsAttached() != 0)
        return 0;
    em00d1* s = FrontSegment();
    if (s == nullptr)
        return 0;
    const D3DXVECTOR4 d = gPlayer->Position() - Position();
    if (d.x * d.x + d.y * d.y + d.z * d.z > fr::kCoreReach2)
        return 0;
    const cModelNode* bone = s->GetBone(0);
    if (bone == nullptr)
        return 0;
    const D3DXMATRIX& w = bone->world;
    const D3DXVECTOR3 local(0.0f, 0.0f, 11.0f);
    D3DXVECTOR3 at;
    D3DXVec3TransformCoord(&at, &local, &w);
    // The point and axis are left in bossLink, while the command carries nothing but this boss's
    // serial.
    bossLink.coreSnapPoint = D3DXVECTOR4(at.x, at.y, at.z, 1.0f);
    bossLink.coreSnapAxis = D3DXVECTOR4(w._31, w._32, w._33, 0.0f);
    // A serial above the mask cannot be carried in the command, so no pin is queued then, though
    // bossLink has already been written.
    if (serial > PlayerBossRequest::kLowMask)
        return 0;
    ObjCommandQueue::Push(gPlayer, kPlayerPinToCore, static_cast<std::int32_t>(serial));
    ++pinsQueued;
    return 1;
}

// em00d0::KeepPlayerInArena: while an action asks, the player's place is
// tested along two lines at the arena's depth; the last hit becomes the
// player's place, queued for the player.
int em00d0::KeepPlayerInArena()
{
    // QueuePushOut stands last because it does the queuing itself; the tests before it must all
    // pass first.
    if (fr::AppBits(fr::kFadeOff) || hp == 0 || pushOut == 0 || ArenaEdge::QueuePushOut(*this, *this, fr::kArenaZ) == 0)
        return 0;
    ++pushOutsQueued;
    return 1;
}

void em00d0::StartDeathGlow()
{
    // glow is the latch: a second call neither starts the effect again nor throws the colour back
    // to 1.
    if (glow != 0)
        return;
    EspManager::CallEffectOnObject(kOwner, 6, &timeScaleHandle, this, 1, this, 0);
    colourValue = 1.0f;
    glow = 1;
}

void em00d0::HideFaceMeshes()
{
    // Mesh 0, the body, is left out; 1 to 12 are the same meshes that Init flags and ScrollUv runs
    // down.
    for (int m = 1; m <= 12; ++m)
        HideMesh(m);
}

void em00d0::ShowFaceMeshes()
{
    for (int m = 1; m <= 12; ++m)
        ShowMesh(m);
}

// ---- the player's side

const cModelNode* em00d0::GrabNode()
{
    // A negative index becomes a huge unsigned one and fails the range test. A negative entry in
    // the table means that grab has no bone.
    const auto i = static_cast<std::uint32_t>(grabNodeIndex);
    if (i >= static_cast<std::uint32_t>(kGrabNodes) || grabNodes[i] < 0)
        return nullptr;
    return GetBone(grabNodes[i]);
}

int em00d0::GrabStandPoint(D3DXVECTOR4* position, float* yaw)
{
    PartnerStandPoint(*this, side, position, yaw);
    return 1;
}

int em00d0::GetGrabPlacement(D3DXVECTOR4* position, D3DXVECTOR4* angles)
{
    if (position == nullptr || angles == nullptr)
        return 0;
    float yaw = 0.0f;
    // The same stand point as GrabStandPoint, but given as angles with yaw alone, so the partner
    // stays upright however the body is tilted.
    PartnerStandPoint(*this, side, position, &yaw);
    *angles = D3DXVECTOR4(0.0f, yaw, 0.0f, 1.0f);
    return 1;
}

int em00d0::GetAimPoint(D3DXVECTOR4* out)
{
    if (out == nullptr || GetSubTargetPos(out) == 0)
        return 0;
    // out already holds the body's own point, which stays the answer when the front segment is
    // missing.
    if (corePhase != 0)
        if (em00d1* s = FrontSegment())
            s->GetSubTargetPos(out);
    return 1;
}

int em00d0::HideGaugeAndQueryActive()
{
    HideHealthGauge();
    return hp > 0 ? IsActive() : 0;
}

void em00d0::StartFinisher()
{
    SetAction(kModeNormal, kActFinisher, 0, 0);
}
