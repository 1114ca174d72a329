// em0300's face and side attacks (2-13, 15-24): one table row an action
// names the motions of the front face and of the striking parts, the
// ring's motion, the once flag, the camera cue and the overlay; the aimed
// attacks, the grabs, the shots, the ring wave and the side burst on top.

#include "enemy/em0300.h"
#include "enemy/em0300/em0306.h"

#include "effectobj/et0003.h"
#include "esp/EspCallEffect.h"
#include "gimmick/gm03/gm0370.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/cMotion.h"
#include "model/node/cModelNode.h"
#include "obj/ObjCommandQueue.h"
#include "obj/ObjManager.h"
#include "obj/ObjSpawnInfo.h"
#include "obj/Player.h"

#include <algorithm>
#include <bit>
#include <cmath>

namespace em0300Attacks {

// -1 since 0 is a motion number in its own right: side A plays motion 0 in the idle.
constexpr int kNone = -1;
enum eCue : std::uint8_t { kNoCue, kCueAttack, kCueRingSlam, kCueBurst };

struct cAttackRow {
    int face = kNone, sideA = kNone, sideB = kNone, ring = kNone;
    bool once = false;
    eCue cue = kNoCue;
    bool overlay = false;
    // The fixed alignment of 22-24 (else the tilt ramp's).
    bool fixedAlign = false;
};

// Rows 2-24 (14 is the crush's own).
constexpr cAttackRow kRows[25] = {
    {}, {},
    {3, kNone, kNone, kNone, false, kCueAttack, true},      // 2
    {4, kNone, kNone, kNone, false, kCueAttack, false},     // 3
    {6, 18, 19, 7, false, kCueRingSlam, true},              // 4
    {5, kNone, kNone, 7, false, kCueAttack, true},          // 5
    {7, kNone, kNone, kNone, true, kNoCue, true},           // 6
    {kNone, 6, kNone, kNone, false, kCueAttack, true},      // 7
    {kNone, 8, kNone, kNone, false, kCueAttack, true},      // 8
    {kNone, 10, kNone, kNone, false, kNoCue, true},         // 9
    {kNone, 12, kNone, kNone, false, kCueAttack, true},     // 10
    {kNone, 24, kNone, kNone, false, kNoCue, false},        // 11
    {kNone, 14, kNone, kNone, false, kCueAttack, false},    // 12
    {kNone, 16, kNone, kNone, true, kNoCue, false},         // 13
    {},                                                     // 14
    {kNone, kNone, 7, kNone, false, kCueAttack, true},      // 15
    {kNone, kNone, 9, kNone, false, kCueAttack, true},      // 16
    {kNone, kNone, 11, kNone, false, kNoCue, true},         // 17
    {kNone, kNone, 13, kNone, false, kCueAttack, true},     // 18
    {kNone, kNone, 26, kNone, false, kNoCue, false},        // 19
    {kNone, kNone, 15, kNone, false, kCueAttack, false},    // 20
    {kNone, kNone, 17, kNone, true, kNoCue, false},         // 21
    {kNone, 54, 55, kNone, true, kCueAttack, false, true},  // 22
    {kNone, 56, 57, kNone, false, kCueBurst, false, true},  // 23
    {kNone, 28, 29, kNone, false, kCueAttack, false, true}, // 24
};

constexpr float kBodyBlend = 20.0f, kPartBlend = 40.0f;
constexpr float kTrackRate = 0.01f, kTrackStep = 0.0008726646f;
constexpr float kFixedRate = 0.3f, kFixedStep = 0.5235988f;
constexpr float kRingWaveFrames = 120.0f;
constexpr std::uint32_t kRingWaveMotion = 5;
// The gain is 1 / 75 degrees in radians (1 / 1.3089969), so an angle of 75 degrees gives a weight
// of 1.
constexpr float kAimGain = 0.76394373f, kAimFollow = 0.1f;
constexpr std::uint32_t kEm0306 = 0x20306, kEt0003 = 0x60003;
constexpr int kSideShotVariant = 2, kBurstVariant = 8;
constexpr int kBurstEffect = 5, kBurstSound = 102;
constexpr std::uint32_t kBurstBank = 0xF320;

// A point of a bone's frame (rotation applied, position added), and a
// direction turned by it.
D3DXVECTOR4 BonePoint(const cModelNode& bone, float x, float y, float z)
{
    // Row vectors: the first three matrix rows are the bone's axes and row 4 its place. (0, 0,
    // 2.2) lands 2.2 along row 3 from the bone when the rows are unit length.
    const D3DXMATRIX& m = bone.world;
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31 + m._41, x * m._12 + y * m._22 + z * m._32 + m._42,
                       x * m._13 + y * m._23 + z * m._33 + m._43, 1.0f);
}

D3DXVECTOR4 BoneDirection(const cModelNode& bone, float x, float y, float z)
{
    const D3DXMATRIX& m = bone.world;
    return D3DXVECTOR4(x * m._11 + y * m._21 + z * m._31, x * m._12 + y * m._22 + z * m._32,
                       x * m._13 + y * m._23 + z * m._33, 0.0f);
}

// An object of the id at a point, facing along a direction; null when
// none was made.
cObj* SpawnAt(std::uint32_t id, int variant, const D3DXVECTOR4& at, const D3DXVECTOR4* direction)
{
    ObjSpawnInfo record;
    record.variant = variant;
    record.position = at;
    // The direction need not be unit length, as atan2 takes ratios. (1, 0, 0) gives angles[1] of
    // 90 degrees, (0, 1, 1) gives angles[0] of -45; with no direction the record keeps its own
    // angles.
    if (direction != nullptr) {
        record.angles[0] = -std::atan2(direction->y, std::sqrt(direction->x * direction->x + direction->z * direction->z));
        record.angles[1] = std::atan2(direction->x, direction->z);
    }
    return ObjManager::Create(id, &record, -1);
}

} // namespace em0300Attacks

namespace at = em0300Attacks;

int em0300::FireFaceShot(int i)
{
    em0302* f = Face(i);
    const cModelNode* bone = f != nullptr ? f->GetBone(em0302::kShotBone) : nullptr;
    if (bone == nullptr)
        return 0;
    // The spread is at most 0.1 to a side against 0.3 ahead, about 18 degrees on each axis.
    const float dx = 0.1f * gRandom.RangeFloat(-1.0f, 1.0f), dy = 0.1f * gRandom.RangeFloat(-1.0f, 1.0f);
    const D3DXVECTOR4 point = at::BonePoint(*bone, 0.0f, -1.9f, 2.7f);
    const D3DXVECTOR4 direction = at::BoneDirection(*bone, dx, dy, 0.3f);
    if (em0306* seed = AsEm0306(at::SpawnAt(at::kEm0306, 0, point, &direction)))
        seed->Launch(direction);
    // Counts shots fired, made or not: SpawnAt may have come back with null.
    ++faceShots;
    return 1;
}

int em0300::FireSideShot(int i)
{
    // The sides' twin of FireFaceShot, with an et0003 of variant 2 from a point nearer the bone;
    // the cast gives null for a failed spawn as well, and Launch is then passed over.
    em0303* s = Side(i);
    const cModelNode* bone = s != nullptr ? s->GetBone(em0303::kShotBone) : nullptr;
    if (bone == nullptr)
        return 0;
    const float dx = 0.1f * gRandom.RangeFloat(-1.0f, 1.0f), dy = 0.1f * gRandom.RangeFloat(-1.0f, 1.0f);
    const D3DXVECTOR4 point = at::BonePoint(*bone, 0.0f, 0.0f, 2.2f);
    const D3DXVECTOR4 direction = at::BoneDirection(*bone, dx, dy, 0.3f);
    if (auto* shot = dynamic_cast<et0003*>(at::SpawnAt(at::kEt0003, at::kSideShotVariant, point, &direction)))
        shot->Launch(direction);
    ++sideShots;
    return 1;
}

// em0300::UpdateAim. In: the striking part (0 A, 1 B) of an aimed attack
// while its flag 3 is on. Out: aimWeight toward the part's outer side
// (full at 75 degrees), 10 percent a frame, sent to the part.
void em0300::UpdateAim(int which)
{
    em0303* part = which == 0 ? SideA() : SideB();
    if (part == nullptr || gPlayer == nullptr || part->motion.seq.TestFlagA(3) == 0)
        return;
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, GetFaceYaw());
    D3DXMATRIX frame;
    // Yaw first, then the body's rotation: with row vectors the left factor applies first. The
    // rows of frame are then the front face's axes.
    D3DXMatrixMultiply(&frame, &turn, &RotationMatrix());
    const float ox = which == 0 ? -10.0f : 10.0f, oz = 70.0f;
    const D3DXVECTOR4 origin(Position().x + ox * frame._11 + oz * frame._31,
                             Position().y + ox * frame._12 + oz * frame._32,
                             Position().z + ox * frame._13 + oz * frame._33, 1.0f);
    const D3DXVECTOR4 d = gPlayer->centre - origin;
    // Dot products with the frame's axes bring the vector into the face's space; the height is
    // left out since just the sideways angle matters.
    const float lx = d.x * frame._11 + d.y * frame._12 + d.z * frame._13;
    const float lz = d.x * frame._31 + d.y * frame._32 + d.z * frame._33;
    const float angle = std::atan2(lx, lz);
    // A counts angles toward +x and B toward -x; the other way clamps to 0. Example for A: 37.5
    // degrees gives 0.5, 90 degrees gives 1, -20 degrees gives 0.
    const float t = std::clamp(angle * (which == 0 ? at::kAimGain : -at::kAimGain), 0.0f, 1.0f);
    // With timeScale 1 and a target of 1 the weight goes 0.1, 0.19, 0.271; ActPartAttack puts it
    // back to 0 at the start of an aimed attack.
    aimWeight += (t - aimWeight) * at::kAimFollow * timeScale;
    // The command carries an integer, so the float travels as its bits (1.0 as 0x3F800000); a
    // plain conversion would cut 0.5 down to 0.
    ObjCommandQueue::Push(part, Em0300Commands::kAimBlend, std::bit_cast<std::int32_t>(aimWeight));
}

void em0300::SideBurst()
{
    // Bone -1 is tried first, then bone 0; with neither, the points are offset from Position() in
    // world axes, without the body's rotation.
    const cModelNode* root = GetBone(-1) != nullptr ? GetBone(-1) : GetBone(0);
    const auto volley = [&](float x) {
        // Three objects at one and the same point, and again on each frame flag 6 is on, as no
        // once flag is read here.
        for (int n = 0; n < 3; ++n) {
            const D3DXVECTOR4 point =
                root != nullptr ? at::BonePoint(*root, x, -30.0f, 40.0f) : Position() + D3DXVECTOR4(x, -30.0f, 40.0f, 0.0f);
            at::SpawnAt(at::kEt0003, at::kBurstVariant, point, nullptr);
            ++burstSpawns;
        }
    };
    // B's flag brings the effect and the sound along with its volley; A's brings the volley alone.
    if (const em0303* b = SideB(); b != nullptr && b->motion.seq.TestFlagA(6) != 0) {
        volley(10.0f);
        EspManager::CallEffectOnObject(at::kBurstBank, at::kBurstEffect, &timeScaleHandle, nullptr,
                                       static_cast<int>(0x80000000u), nullptr, 0);
        PlaySe(at::kBurstSound, static_cast<int>(kOwner), 1, 0);
    }
    if (const em0303* a = SideA(); a != nullptr && a->motion.seq.TestFlagA(6) != 0)
        volley(-10.0f);
}

// em0300::ActPartAttack: the body's idle under a part's attack (the row of
// the action), the slow track and alignment, the attack's own frame.
void em0300::ActPartAttack()
{
    // A negative action turns into a huge unsigned number, so one comparison turns away both ends
    // of the range.
    const auto n = static_cast<std::size_t>(action);
    if (n >= std::size(at::kRows))
        return;
    const at::cAttackRow& row = at::kRows[n];
    // For the swing this block can run on several frames: a draw of 0.5 or less leaves step at 0,
    // and the motions are started afresh on the next one.
    if (step == 0) {
        PlayIdleBody(at::kBodyBlend);
        if (row.face != at::kNone)
            FaceMotion(FrontFace(), row.face);
        if (row.sideA != at::kNone)
            SideMotion(SideA(), row.sideA, at::kPartBlend);
        if (row.sideB != at::kNone)
            SideMotion(SideB(), row.sideB, at::kPartBlend);
        if (row.ring != at::kNone)
            gm0370::QueuePlayMotion(Ring(), static_cast<std::uint32_t>(row.ring));
        if (row.once)
            onceFlag = 1;
        if (action == kActRingWave)
            actionTimer = at::kRingWaveFrames;
        if (action == kActSideAAimed || action == kActSideBAimed)
            aimWeight = 0.0f;
        // The swing starts again until a draw above one half.
        if (action != kActFaceSwing || gRandom.RangeFloat(0.0f, 1.0f) > 0.5f)
            step = 1;
    }
    // CheckSideAFollow and CheckSideBFollow set step 2 once the grab holds. Motion 25 or 27 is
    // started once, and step 3 lets the body's update below go on.
    if (step == 2) {
        SideMotion(action == kActSideAGrab ? SideA() : SideB(), action == kActSideAGrab ? 25 : 27, at::kPartBlend);
        step = 3;
    }
    if (step == 0 || step == 1 || step == 3)
        motion.Update();
    TurnFace(at::kTrackRate, at::kTrackStep);
    motion.ApplyRootMotion(1.0f, 1.0f);
    if (row.fixedAlign)
        AlignUpToTarget(at::kFixedRate, at::kFixedStep);
    else
        AlignUpToTarget(tiltRate, tiltStep);
    // Pushed to both sides, whichever strikes, and on each frame, while face 1 is in front.
    if (row.overlay && faceIndex == 1)
        for (em0303* s : {SideA(), SideB()})
            if (s != nullptr)
                ObjCommandQueue::Push(s, Em0300Commands::kOverlayAlt, 1);
    // The burst raises the general attack cue as well as its own below.
    if (row.cue == at::kCueAttack || row.cue == at::kCueBurst)
        cameraCueAttack = 1;
    if (row.cue == at::kCueRingSlam)
        cameraCueRingSlam = 1;
    if (row.cue == at::kCueBurst)
        cameraCueSideBurst = 1;

    switch (action) {
    case kActSideAAimed:
        UpdateAim(0);
        break;
    case kActSideBAimed:
        UpdateAim(1);
        break;
    case kActFaceShot:
        if (const em0302* f = FrontFace(); f != nullptr && onceFlag != 0 && f->motion.seq.TestFlagA(6) != 0) {
            // Cleared before firing: flag 6 may stay on for more than a frame, and the attack
            // gives one shot.
            onceFlag = 0;
            FireFaceShot(faceIndex);
        }
        break;
    case kActSideAShots:
    case kActSideBShots: {
        const int i = action == kActSideAShots ? sideA : sideB;
        if (const em0303* s = Side(i); s != nullptr && onceFlag != 0 && s->motion.seq.TestFlagA(6) != 0) {
            onceFlag = 0;
            // Three shots in one frame, parted by the random spread in FireSideShot.
            for (int k = 0; k < 3; ++k)
                FireSideShot(i);
        }
        break;
    }
    case kActRingWave:
        // 120 counted down by timeScale: 120 frames at 1, 240 at 0.5. The timer is no longer above
        // 0 afterwards, so this block closes itself and the ring's motion is queued once.
        if (step == 1 && actionTimer > 0.0f) {
            actionTimer -= timeScale;
            if (actionTimer <= 0.0f && onceFlag != 0) {
                onceFlag = 0;
                gm0370::QueuePlayMotion(Ring(), at::kRingWaveMotion);
            }
        }
        break;
    case kActSideBurst:
        SideBurst();
        break;
    default:
        break;
    }
}
