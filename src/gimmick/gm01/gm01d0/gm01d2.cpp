// gm01d0's parts: the head gm01d1, the arms gm01d2/gm01d3 and the tail
// gm01d4.

#include "gimmick/gm01/gm01d0/gm01d2.h"

#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "obj/ChildFanOut.h"
#include "obj/FamilyBody.h"
#include "obj/MotionNames.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjActionTable.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"

#include <cstdio>

namespace gm01d0Parts {

// Word index and bit for the freeze test, which the per-frame steps of the parts make before doing
// anything else.
constexpr int kSceneWord = 6;
constexpr std::uint32_t kObjectsFrozen = 0x20000000u;
constexpr int kLayer = 8;
constexpr std::uint32_t kSortKey = 8;
constexpr std::uint32_t kChildMeshFlag = 0x10;
constexpr int kEm0107Bone = 60;
// In radians, about 70 degrees: 70 * pi / 180 = 1.22173.
constexpr float kEm0107Pitch = 1.2217305f;

// While this holds, Update and PostUpdate of the parts return at once. Orders stay in their queues
// and are drained after the freeze.
bool Frozen()
{
    return GameFlags::Test(kSceneWord, kObjectsFrozen);
}

// The model of the part by spawn variant: variants 1 and 2 load the other
// model with their meshes hidden (-1 ends a list).
struct cModelRow {
    const char* tag;
    const char* pack;
    const char* plain;
    const char* other;
    // Indices into the other model's meshes, at most two per variant. A variant other than 1 or 2
    // reads neither list.
    int hidden1[2];
    int hidden2[2];
};
constexpr cModelRow kHead{"gm01d1", "gm01d1.dat", "gm01d1", "gm01d8", {-1, -1}, {-1, -1}};
// The two arm variants hide opposite meshes of one model: variant 1 hides mesh 1, variant 2 hides
// mesh 0.
constexpr cModelRow kLeft{"gm01d2", "gm01d2.dat", "gm01d2", "gm01d9", {1, -1}, {0, -1}};
constexpr cModelRow kRight{"gm01d3", "gm01d3.dat", "gm01d3", "gm01da", {1, -1}, {0, -1}};
constexpr cModelRow kTail{"gm01d4", "gm01d4.dat", "gm01d4", "gm01db", {2, 3}, {0, 1}};

// Builds both paths from the row, loads, then hides meshes. For kLeft at variant 1 the model is
// "gm01d2.dat\gm01d9.wmb", the textures have the same path with .wtb, and mesh 1 is hidden.
// Returns 0 when the load fails, and the part's Init then fails too.
int LoadPartModel(cGameObj& part, const cModelRow& row)
{
    const int variant = part.variant;
    const char* name = variant == 1 || variant == 2 ? row.other : row.plain;
    char model[64], textures[64];
    std::snprintf(model, sizeof model, "%s\\%s.wmb", row.pack, name);
    std::snprintf(textures, sizeof textures, "%s\\%s.wtb", row.pack, name);
    if (FamilyBody::LoadModelOnly(part, row.tag, model, textures) == 0)
        return 0;
    const int* hidden = variant == 1 ? row.hidden1 : variant == 2 ? row.hidden2 : nullptr;
    // Runs after the load because the indices refer to meshes of the model just loaded.
    if (hidden != nullptr)
        for (int i = 0; i < 2; ++i)
            if (hidden[i] >= 0)
                part.HideMesh(hidden[i]);
    return 1;
}

// The frame of every part after its motion: follows the body, then the
// matrices (and the bone links of the arms and the tail).
void FollowAndPose(cGameObj& part, AttachedPart& link, bool boneLinks)
{
    // Must come before UpdateMatrices, which would otherwise build the bones from the place the
    // part had before this call.
    link.Follow(part);
    part.UpdateMatrices();
    if (boneLinks)
        part.ApplyBoneLinks(0);
}

// Built on the first call and shared by both arms. The language runs a local static's
// initialisation once even if two workers arrive together.
const MotionNames& ArmMotions()
{
    static const MotionNames names("gm01d2.dat", "em0102", "em0102");
    return names;
}

constexpr char kTailIdle[] = "gm01d4.dat\\em0104_021.mot";
// Optional: when this file is not found, the idle motion is played without a sequence.
constexpr char kTailIdleSeq[] = "gm01d4.dat\\em0104_021_9.seq";

} // namespace gm01d0Parts

namespace pa = gm01d0Parts;

// ---- gm01d1

void gm01d1::SetMeshFloatPair(float a, float b)
{
    // The class name is needed here. A plain call would enter this override again and never end.
    cModel::SetMeshFloatPair(a, b);
    FanOut(em0107).SetMeshFloatPair(a, b);
}

// Same pattern as SetMeshFloatPair: the head's own meshes first, then em0107, so both are given
// the same key.
void gm01d1::SetSortKeyForced(std::uint32_t v)
{
    cModel::SetSortKeyForced(v);
    FanOut(em0107).SetSortKeyForced(v);
}

int gm01d1::Init()
{
    if (pa::LoadPartModel(*this, pa::kHead) == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetMeshFlag2(1);
    return 1;
}

// Creates em0107, keeps a reference for the fan-outs and Release, and hangs it on the head's bone.
// The head carries on without it if creation gives nothing.
void gm01d1::CreateChildren()
{
    ObjSpawnInfo record;
    record.angles[0] = pa::kEm0107Pitch;
    cObj* o = ObjManager::Create(kEm0107Id, &record, -1);
    // The flag is tested before the static_cast below, which makes no check of its own.
    if (o != nullptr && (o->flags.load() & kFlagGameObj) != 0) {
        em0107.Set(o);
        static_cast<cGameObj*>(o)->AttachToBone(this, pa::kEm0107Bone);
    }
    SetMeshFlag(pa::kChildMeshFlag, 1);
}

void gm01d1::PostUpdate()
{
    if (pa::Frozen())
        return;
    pa::FollowAndPose(*this, link, false);
}

void gm01d1::Release()
{
    // Done before the base release, while the head still holds its reference to the child.
    RetireChild(em0107);
    cGameObj::Release();
}

// Uses the fan-out where the arms and the tail just set their own flag, because em0107 has to
// change together with the head.
void gm01d1::Disable()
{
    FanOut(em0107).SetDisabled(*this, 1);
}

void gm01d1::Enable()
{
    FanOut(em0107).SetDisabled(*this, 0);
}

// ---- gm01d2 and gm01d3

std::span<const cPartBonePair> gm01d2::Bones() const
{
    // The spans view static arrays, so they stay valid for as long as the program runs.
    return IsRight() ? std::span<const cPartBonePair>(kRightBones) : std::span<const cPartBonePair>(kLeftBones);
}

int gm01d2::Init()
{
    // One class serves two ids, and IsRight treats an id that is not the right arm's as left.
    // Other ids are therefore refused first.
    if (objId != kLeftId && objId != kRightId)
        return 0;
    if (pa::LoadPartModel(*this, IsRight() ? pa::kRight : pa::kLeft) == 0)
        return 0;
    UpdateMatrices();
    SetDrawLayer(pa::kLayer);
    SetSortKey(pa::kSortKey);
    SetAllBoneFlags(1);
    // Set before PlayArm, which passes timeScale on as the motion's speed.
    timeScale = timeScaleHandle.SetChannel(2);
    // The arms start in different idles: the left in mode 0, the right in mode 1 and mirrored.
    motionMode = IsRight() ? 1 : 0;
    PlayArm(motionMode, 0.0f, IsRight() ? kMirror : 0);
    motionEnded = 0;
    // One step at once, so the arm is already posed before its first Update. The end result is
    // dropped and motionEnded stays 0.
    if (motion.GetMotion())
        motion.Update();
    SetMeshFlag2(1);
    return 1;
}

void gm01d2::CreateChildren()
{
    SetMeshFlag(pa::kChildMeshFlag, 1);
}

// Starts a motion of the arms' set by number. Without that motion it returns 0 and leaves the
// running one alone.
int gm01d2::PlayArm(int number, float blend, std::uint32_t playFlags)
{
    const MotFile m = pa::ArmMotions().NeedMotion(number);
    // Recorded before the check below, so these fields hold the last request even when no motion
    // was found for it.
    playedNumber = number;
    playedFlags = playFlags;
    playedBlend = blend;
    if (!m)
        return 0;
    motion.Play(m, blend, 0.0f, timeScale, playFlags, 0);
    return 1;
}

// Turns a mode into a motion number and a blend. Mode 5, for example, starts 0x800 with a blend of
// 30. Modes outside 0 to 8 change nothing.
void gm01d2::PlayPartMotion(int mode)
{
    if (objId != kLeftId && objId != kRightId)
        return;
    const std::uint32_t playFlags = IsRight() ? kMirror : 0;
    static constexpr struct {
        int number;
        float blend;
    } kModes[] = {{0x000, 0.0f}, {0x001, 0.0f}, {0x059, 30.0f}, {0x05a, 1.0f}, {0x05b, 30.0f},
                  {0x800, 30.0f}, {0x801, 30.0f}, {0x802, 30.0f}, {0x803, 30.0f}};
    // Guards the table index: the table has nine rows, 0 to 8.
    if (mode < 0 || mode > 8)
        return;
    if (mode <= 1) {
        // An idle mode asked for again is left running.
        if (motionMode != mode)
            PlayArm(mode, motionMode > 1 ? 5.0f : 0.0f, playFlags);
    } else {
        PlayArm(kModes[mode].number, kModes[mode].blend, playFlags);
    }
    motionMode = mode;
    // Drops the end of the replaced motion, so Update does not take it for the end of the new one.
    motionEnded = 0;
}

void gm01d2::Update()
{
    if (pa::Frozen())
        return;
    // Drained before the end check: an order that arrives just as a motion ends clears motionEnded
    // and wins over the automatic follow-up.
    ObjCommandQueue::Drain(
        *this,
        [](cObj& t, const ObjCommandQueue::cCommand& c, void*) {
            if (c.command == kCommandMode)
                static_cast<gm01d2&>(t).PlayPartMotion(c.value);
        },
        nullptr);
    // Read again on each update, so a change of time scale also reaches a motion that is already
    // running.
    timeScale = timeScaleHandle.GetScale();
    motion.SetSpeed(timeScale);
    // Acts on the end that the previous update stored. Idles 0 and 1 alternate, modes 2 and 3 stay
    // on their finished motion until a new order, and modes 4 to 8 return to the idle the arm
    // started in: 1 for the right arm, 0 for the left.
    if (motionEnded != 0) {
        switch (motionMode) {
        case 0:
            PlayArm(0x001, 0.0f, IsRight() ? kMirror : 0);
            motionMode = 1;
            break;
        case 1: PlayPartMotion(0); break;
        case 2:
        case 3: break;
        default:
            if (IsRight()) {
                PlayArm(0x001, 5.0f, kMirror);
                motionMode = 1;
            } else {
                PlayPartMotion(0);
            }
            break;
        }
    }
    // Kept for the next update's end check. With no motion set it is 0, so nothing follows.
    motionEnded = motion.GetMotion() ? motion.Update() : 0;
}

void gm01d2::PostUpdate()
{
    if (pa::Frozen())
        return;
    pa::FollowAndPose(*this, link, true);
}

// ---- gm01d4

int gm01d4::Init()
{
    if (pa::LoadPartModel(*this, pa::kTail) == 0)
        return 0;
    UpdateMatrices();
    timeScale = timeScaleHandle.SetChannel(2);
    SetDrawLayer(pa::kLayer);
    SetSortKey(pa::kSortKey);
    if (const MotFile m = MotionAtPath(pa::kTailIdle)) {
        std::uint32_t size = 0;
        // With the sequence file the motion is played together with its sequence, otherwise alone.
        // A missing sequence does not stop the tail from moving.
        if (const void* seq = FindFile(pa::kTailIdleSeq, &size); seq != nullptr)
            motion.PlaySeq(m, seq, size, 0.0f, 0.0f, 1.0f, 0, 0);
        else
            motion.Play(m, 0.0f, 0.0f, 1.0f, 0, 0);
        playedNumber = 0x021;
        // Gives the tail its first pose before its first Update.
        motion.Update();
    }
    idleStarted = 1;
    SetMeshFlag2(1);
    return 1;
}

void gm01d4::CreateChildren()
{
    SetMeshFlag(pa::kChildMeshFlag, 1);
}

// Blends in over 20. If the file is not found, the current motion and playedNumber stay as they
// were.
void gm01d4::PlayMotion800()
{
    if (const MotFile m = MotionAtPath("gm01d4.dat\\em0104_800.mot")) {
        motion.Play(m, 20.0f, 0.0f, 1.0f, 0, 0);
        playedNumber = 0x800;
    }
}

void gm01d4::PlayMotion801()
{
    if (const MotFile m = MotionAtPath("gm01d4.dat\\em0104_801.mot")) {
        motion.Play(m, 20.0f, 0.0f, 1.0f, 0, 0);
        playedNumber = 0x801;
    }
}

void gm01d4::Update()
{
    if (pa::Frozen())
        return;
    ObjCommandQueue::Drain(
        *this,
        [](cObj& t, const ObjCommandQueue::cCommand& c, void*) {
            auto& tail = static_cast<gm01d4&>(t);
            if (c.command != kCommandMotion)
                return;
            // The value is the motion number itself, unlike the arms' order, which carries a mode.
            // Other values are ignored.
            if (c.value == 0x800)
                tail.PlayMotion800();
            else if (c.value == 0x801)
                tail.PlayMotion801();
        },
        nullptr);
    timeScale = timeScaleHandle.GetScale();
    // The tail runs at half the time scale: a scale of 1 gives a speed of 0.5.
    motion.SetSpeed(0.5f * timeScale);
    const int ended = motion.GetMotion() ? motion.Update() : 0;
    // The return to the idle motion waits for a cleared idle-started flag,
    // which nothing clears after Init: the tail holds its attack motion.
    if (ended != 0 && idleStarted == 0) {
        if (const MotFile m = MotionAtPath(pa::kTailIdle)) {
            std::uint32_t size = 0;
            if (const void* seq = FindFile(pa::kTailIdleSeq, &size); seq != nullptr)
                motion.PlaySeq(m, seq, size, 20.0f, 0.0f, 1.0f, 0, 0);
            else
                motion.Play(m, 20.0f, 0.0f, 1.0f, 0, 0);
            playedNumber = 0x021;
        }
        idleStarted = 1;
    }
    // Comes after the motion step and any restart, so it works on the motion's state for this
    // frame.
    ObjFireSeqEvents(*this);
}

void gm01d4::PostUpdate()
{
    if (pa::Frozen())
        return;
    pa::FollowAndPose(*this, link, true);
}
