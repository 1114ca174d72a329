/*
 * Runs a platform that takes its orders as queued commands: Update drains the queue, and
 * ApplyCommand turns each command into a motion, a shatter, a time scale or a turn with
 * body-volume requests. The requests are zeroed before each drain, so a sender must repeat them
 * every frame to keep them. Update then advances the motion, tells a player standing on the piece
 * how fast to follow, breaks the parts its sequence flags, and switches the two body volumes. The
 * bounce search marks the piece through an atomic flag, which UpdateFade turns into a glow and
 * clears.
 */
#include "gimmick/arena/gm0241.h"

#include "esp/EspCallEffect.h"
#include "file/FileRegistry.h"
#include "gimmick/base/GimmickEventPalettes.h"
#include "gimmick/base/cGimmickObj.h"
#include "hit/cColliderSet.h"
#include "hit/cHitScr.h"
#include "hit/cObjHit.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/HwPad.h"
#include "hw/math/HwAngle.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSoundPort.h"
#include "obj/Player.h"
#include "obj/SlowMotionManager.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdio>
#include <iterator>

namespace {

// Numbers 1-58: the file's number in "gm024a.dat\\gm0241_NNN.mot" and the
// play flags (2 the mirrored form).
struct cMotionRow {
    const char* file;
    std::uint32_t flags;
};

// Indexed directly by motion number, so the order matters: SlowBlendMotion, BounceMotion and
// kSequenceMotion refer to these positions. Row 0 is the fallback for numbers out of range.
constexpr cMotionRow kRows[59] = {
    {"001", 0}, {"000", 0}, {"003", 0}, {"007", 0}, {"004", 0}, {"008", 0}, {"007", 2}, {"004", 2}, {"008", 2},
    {"017", 0}, {"017", 2}, {"001", 0}, {"001", 0}, {"001", 0}, {"001", 0}, {"02f", 0}, {"02f", 2}, {"800", 0},
    {"800", 2}, {"801", 0}, {"801", 2}, {"020", 0}, {"020", 2}, {"031", 2}, {"031", 0}, {"20d", 0}, {"20d", 2},
    {"024", 0}, {"024", 2}, {"029", 0}, {"029", 2}, {"02a", 0}, {"02a", 2}, {"033", 0}, {"033", 2}, {"02c", 2},
    {"802", 2}, {"02c", 0}, {"802", 0}, {"03a", 0}, {"03a", 2}, {"03b", 0}, {"03b", 2}, {"022", 0}, {"02d", 0},
    {"100", 0}, {"102", 0}, {"103", 0}, {"100", 2}, {"102", 2}, {"103", 2}, {"107", 0}, {"108", 0}, {"109", 0},
    {"109", 0}, {"107", 2}, {"108", 2}, {"109", 2}, {"109", 2},
};

// Row 43 is file "022", the one the sequence below belongs to; moving rows means changing this
// number too.
constexpr int kSequenceMotion = 43;
constexpr const char* kSequence = "gm024a.dat\\gm0241_022_0.seq";
constexpr const char* kBreakNames[gm0241::kParts] = {"BREAK_A_", "BREAK_B_", "BREAK_C_", "BREAK_D_"};
constexpr float kColliderRadius = 15.0f, kPushRate = 0.5f, kPushAngle = 0.5235988f;
constexpr float kVolumeRadius = 7.0f, kVolumeWeight = 9999990.0f;
constexpr std::uint32_t kVolumeFilter = 0x4;

// Motions in these two ranges make a standing player follow at kSlowBlend instead of kFastBlend.
bool SlowBlendMotion(int n) { return (n >= 17 && n <= 20) || (n >= 35 && n <= 38); }

// These motions search for a bounce target only while slow motion runs; kSequenceMotion searches
// without that condition.
bool BounceMotion(int n) { return n == 17 || n == 18 || n == 35 || n == 37; }

} // namespace

const char* gm0241::MotionFile(int number, std::uint32_t* flags)
{
    // The paths live in static storage, so the returned pointer stays valid after the call. A full
    // path takes 26 bytes with its terminator and fits the 32.
    static char paths[59][32];
    static const bool built = [] {
        for (int i = 0; i < 59; ++i)
            std::snprintf(paths[i], sizeof paths[i], "gm024a.dat\\gm0241_%s.mot", kRows[i].file);
        return true;
    }();
    static_cast<void>(built);
    // Number 6 gives "gm0241_007.mot" with flag 2, while 0, 59 or a negative number gives row 0,
    // "gm0241_001.mot" unmirrored.
    const int i = number >= 1 && number <= 58 ? number : 0;
    *flags = kRows[i].flags;
    return paths[i];
}

std::int32_t gm0241::FrameWords(int volumes, bool turning, float turn)
{
    // A turn of 0.01 becomes 10000 units, shifted to 80000; with both volumes and the turning bit
    // the word is 80007. The shift is done unsigned, and ApplyCommand's signed right shift brings
    // a negative turn back. Three bits go to the flags, so the turn must stay within about 268
    // radians either way.
    const auto units = static_cast<std::int32_t>(std::lround(turn / kTurnUnit));
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(units) << kTurnShift) | (volumes & 3) |
           (turning ? kWordTurning : 0);
}

void gm0241::OnEventBegin(int flag)
{
    static constexpr int kEvents[] = {46, 47};
    BuildEventPalettes(*this, GetMeshCount(), kEvents, flag);
}

void gm0241::OnEventEnd(int) { ReleaseEventPalettes(*this, GetMeshCount()); }

int gm0241::Init()
{
    if (cBreakObj::Init() == 0)
        return 0;
    ShowAllMeshes();
    static constexpr const char* kNames[3] = {"gm0241", "gm0242", "gm0243"};
    // The names are indexed by the distance from kId, which relies on the three ids being
    // consecutive.
    LoadEffectBank(objId, IsPlatform(objId) ? kNames[objId - kId] : "gm0241");
    PlayMotion(0);
    motion.Update();
    SetDrawLayer(7);
    SetSortKey(2);
    timeScale = timeScaleHandle.SetChannel(kTimeChannel);
    DisableCollision();
    SetCenterBone(0);
    SetMeshFlag8(0);
    fullyBroken = 0;
    for (std::int32_t& b : partBroken)
        b = 0;
    SetMeshFlag20(1);
    SetBatchValue(1);
    CreateCollider();
    // One capsule on each side, at x -11 and 11. Both start inactive, and Update activates one
    // only in a frame that requests it.
    for (int i = 0; i < 2; ++i)
        if (cObjHit* v = Volume(i)) {
            v->SetUprightCapsule(D3DXVECTOR4(i == 0 ? -11.0f : 11.0f, 4.0f, 0.0f, 1.0f), kVolumeRadius, 0.0f, 0,
                                 &hitOwner, 0, kVolumeFilter);
            v->weight = kVolumeWeight;
            v->flags |= cObjHit::kImmovable;
            v->Deactivate();
        }
    flags.fetch_and(~kFlagBodyPush);
    return 1;
}

void gm0241::CreateCollider()
{
    // An existing collider is kept, so a repeated call does not make a second one.
    if (collider != nullptr)
        return;
    collider = cColliderSet::CreateBoneSphereOffset(&hitOwner, 0, kColliderRadius * Scale().z,
                                                    D3DXVECTOR3(0.0f, 5.0f, 0.0f), 1, 0);
    if (collider == nullptr)
        return;
    collider->SetPushDirection(D3DXVECTOR3(0.0f, 1.0f, 0.0f));
    collider->SetPushLimit(kPushRate, kPushAngle);
}

void gm0241::CreateChildren() { child.Set(ObjManager::Create(kChildId, nullptr, ObjManager::kCategoryAsTable)); }

void gm0241::Release()
{
    // Effects keyed to this object go first and the effect bank last, because Shatter and
    // BreakPart start their effects from that bank.
    EspManager::KillByKey(-1, this, 1);
    cGimmickObj::ReleaseChild(child);
    cGameObj::Release();
    ReleaseEffectBank();
}

void gm0241::SetMeshFlags(std::uint32_t mask, bool on)
{
    if (mesh == nullptr)
        return;
    if (on)
        mesh->SetFlagsChain(mask);
    else
        mesh->ClearFlagsChain(mask);
}

void gm0241::PlayMotion(int number)
{
    // The flag is set for every motion and taken off again below for kSequenceMotion alone, so
    // changing to another motion restores it.
    SetMeshFlags(kMotionFlag, true);
    std::uint32_t playFlags = 0;
    const char* file = MotionFile(number, &playFlags);
    const bool withSequence = number == kSequenceMotion;
    PlayMotionFile(file, 0.0f, 0.0f, timeScale, playFlags, withSequence ? kSequence : nullptr);
    motionNumber = number;
    motionEnded = 0;
    if (withSequence)
        SetMeshFlags(kMotionFlag, false);
}

void gm0241::SetStandAttributes()
{
    if (mesh == nullptr)
        return;
    mesh->SetAttrBitChain(1);
    mesh->SetAttrBitChain(2);
}

void gm0241::Shatter()
{
    // Once all four parts have broken, BreakPart has already hidden the meshes and disabled the
    // collider, so a late shatter does nothing.
    if (effectBank == 0 || fullyBroken != 0)
        return;
    EspManager::CallEffectOnObject(effectBank, 0, &timeScaleHandle, this, 0, this, 0);
    ObjSoundPlaySeOnObject("room", kShatterCue, this, -1);
    SetPadVibration(0, 0.7f, 0.7f, 15, 0);
    HideAllMeshes();
    if (collider != nullptr)
        collider->DisableChain();
    HwDebugPrint("[gm0241] %x shatter\n", objId);
}

void gm0241::BreakPart(int n)
{
    if (n < 0 || n >= kParts)
        return;
    // Part n uses effect n + 1, since effect 0 is the whole shatter, and attribute bit n + 3: part
    // 0 plays effect 1 and clears bit 3.
    EspManager::CallEffectOnObject(effectBank, n + 1, &timeScaleHandle, this, n + 1, this, 0);
    for (const char* name : kBreakNames)
        HideMeshesByName(name);
    if (mesh != nullptr)
        mesh->ClearAttrBitChain(n + 3);
    partBroken[n] = 1;
    ObjSoundPlaySeOnObject("room", kBreakCue, this, -1);
    SetPadVibration(0, 0.7f, 0.7f, 15, 0);
    // The piece stays a platform until the last part goes; only then are the collider, the
    // remaining meshes and the solid flag dealt with.
    if (std::all_of(std::begin(partBroken), std::end(partBroken), [](std::int32_t b) { return b != 0; })) {
        if (collider != nullptr)
            collider->DisableChain();
        fullyBroken = 1;
        HideAllMeshes();
        SetMeshFlags(kSolidOffFlag, true);
    }
}

void gm0241::ApplyCommand(std::int32_t command, std::int32_t value)
{
    switch (command) {
    case kCommandPlayMotion: PlayMotion(value); break;
    case kCommandStandFloor: SetStandAttributes(); break;
    case kCommandShatter: Shatter(); break;
    case kCommandTimeScale:
        // The integer carries the bits of a float, so it is reinterpreted, not converted.
        bossScale = std::bit_cast<float>(value);
        bossScaleSet = 1;
        break;
    case kCommandFrameWords:
        volumeRequest[0] = (value & kWordVolumeA) != 0 ? 1 : 0;
        volumeRequest[1] = (value & kWordVolumeB) != 0 ? 1 : 0;
        bossTurning = (value & kWordTurning) != 0 ? 1 : 0;
        // The turn is added to the current angle, whereas the volume bits above replace the
        // earlier ones. Two such words in one frame add both turns but keep only the last volumes.
        Angles().y = WrapAngle(Angles().y + static_cast<float>(value >> kTurnShift) * kTurnUnit);
        break;
    default: break;
    }
}

void gm0241::Update()
{
    // Cleared before the drain so that last frame's requests and time scale lapse when no new
    // command arrives.
    volumeRequest[0] = volumeRequest[1] = 0;
    bossTurning = 0;
    bossScaleSet = 0;
    ObjCommandQueue::DrainInto(*this);
    timeScale = bossScaleSet != 0 ? bossScale : timeScaleHandle.GetScale();
    // The floor of 0.1 applies only to the handle; the motion gets the raw scale and can stop at
    // 0.
    timeScaleHandle.BlendOwnScale(std::max(timeScale, 0.1f), 2.0f);
    motion.SetSpeed(timeScale);
    motionEnded = motion.Update();
    cGameObj* player = gPlayer;
    const bool standing = player != nullptr && player->IsOnObject(this) != 0;
    blendSent = 0.0f;
    if (standing) {
        float rate = SlowBlendMotion(motionNumber) ? kSlowBlend : kFastBlend;
        if (bossTurning != 0)
            rate = kSlowBlend;
        // Sent again each frame while the player stands here. Motion 18 sends 0.05 and motion 43
        // sends 0.01, unless the boss is turning, which forces 0.05.
        ObjCommandQueue::Push(player, kPlayerFloorFollowRates, PlayerCommandFloat(rate));
        blendSent = rate;
    }
    const bool bounce = (BounceMotion(motionNumber) && SlowMotionManager::IsRunning() != 0) ||
                        motionNumber == kSequenceMotion;
    if (bounce && standing)
        ObjManager::FindBounceTarget(kBounceAngle, kBounceReach);
    if (motion.seq.IsBound() != 0)
        for (int n = 0; n < kParts; ++n)
            if (motion.seq.TestFlagB(n) != 0)
                BreakPart(n);
    // Dropped first and raised again if either volume is requested, so the flag falls in the first
    // frame without a request.
    flags.fetch_and(~kFlagBodyPush);
    for (int i = 0; i < 2; ++i)
        if (cObjHit* v = Volume(i)) {
            if (volumeRequest[i] != 0) {
                flags.fetch_or(kFlagBodyPush);
                v->Activate();
            } else {
                v->Deactivate();
            }
        }
    volumeRequest[0] = volumeRequest[1] = 0;
    UpdateMatrices();
}

void gm0241::UpdateFade()
{
    glow = 1.0f;
    // The glow swings between 1 and 3. The phase advances 10 degrees a call, 36 calls to a cycle,
    // whether or not the piece is marked.
    if (bounceTarget.load(std::memory_order_relaxed) != 0)
        glow = std::sin(pulsePhase) + 2.0f;
    pulsePhase = WrapAngle(pulsePhase + 0.17453292f);
    // A mark lasts for one fade update, so the search has to choose the piece again to keep it
    // glowing.
    bounceTarget.store(0, std::memory_order_relaxed);
    SetColorRgb(glow, glow, glow);
}

int gm024a::Init()
{
    std::uint32_t wmbSize = 0, wtbSize = 0;
    const void* wmb = FindFile("core.dat\\et0000.wmb", &wmbSize);
    const void* wtb = FindFile("core.dat\\et0000.wtb", &wtbSize);
    if (wmb == nullptr || LoadModel(wmb, wmbSize, wtb, wtbSize) == 0)
        return 0;
    LoadSoundBank();
    Deactivate();
    return 1;
}

gm0241* AsGm0241(cObj* object)
{
    // The id is checked before the cast; a null object or another id gives null.
    return object != nullptr && gm0241::IsPlatform(object->objId) ? dynamic_cast<gm0241*>(object) : nullptr;
}
