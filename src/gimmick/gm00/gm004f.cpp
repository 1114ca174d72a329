/*
 * Carries a rider along either a motion file or a path computed in code; GetCarryPos hands out the
 * place. PlayMotion picks the type, and Update then follows an attached target, advances one step
 * and rebuilds the matrices, in that order, because the carry point is read from bone 0's world
 * matrix. Motion types run until their motion ends, while the path type writes bone 0's
 * translation itself. Once done is set, GetCarryPos returns null. PreUpdate can tie the position
 * to the camera's eye while nothing is attached.
 */
#include "gimmick/gm00/gm004f.h"

#include "file/FileRegistry.h"
#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/cCameraView.h"
#include "hw/os/DevSettings.h"
#include "model/MotFile.h"
#include "obj/ObjCameraPort.h"
#include "state/GameProgress.h"

#include <cmath>

namespace {

constexpr float kCarrierPi = 3.14159265f;
constexpr float kTilt = 2.0943952f;
constexpr float kSwoopFrames = 90.0f;
constexpr float kHoldFrames = 30.0f;
constexpr float kLongLegFrames = 137.0f;
constexpr float kShortLegFrames = 60.0f;
constexpr float kFirstShot = 35.0f;
constexpr float kShotGap = 10.0f;
constexpr int kLastLeg = 9;
constexpr int kFireFlag = 2;
constexpr float kEndFadeFrames = 24.0f;
// Word 6: the update phase pauses every object but the player and enemies.
constexpr std::uint32_t kPausedPhase = 0x10000000;
// The last point of both tables, where the path stays once it has ended.
const D3DXVECTOR4 kPathEnd(400.0f, 0.0f, 500.0f, 1.0f);

constexpr D3DXVECTOR4 P(float x, float z) { return D3DXVECTOR4(x, 0.0f, z, 1.0f); }

// When follows is true, starting the motion turns camera following on; false leaves it as it was.
struct cMotionRow {
    const char* motion;
    const char* seq;
    bool follows;
};

// By type 0-14; a row without a motion starts none.
constexpr cMotionRow kCarrierMotions[] = {
    {nullptr, nullptr, false},
    {"gm004f.dat\\gm004f_000.mot", "gm004f.dat\\gm004f_000_0.seq", true},
    {"gm004f.dat\\gm004f_002.mot", "gm004f.dat\\gm004f_002_0.seq", true},
    {"gm004f.dat\\gm004f_003.mot", "gm004f.dat\\gm004f_003_0.seq", true},
    {"gm004f.dat\\gm004f_004.mot", "gm004f.dat\\gm004f_004_0.seq", true},
    {"gm004f.dat\\gm004f_004.mot", "gm004f.dat\\gm004f_004_0.seq", true},
    {"gm004f.dat\\gm004f_004.mot", "gm004f.dat\\gm004f_004_0.seq", true},
    {"gm004f.dat\\gm004f_007.mot", "gm004f.dat\\gm004f_007_0.seq", true},
    {"gm004f.dat\\gm004f_008.mot", "gm004f.dat\\gm004f_008_0.seq", true},
    {"gm004f.dat\\gm004f_009.mot", "gm004f.dat\\gm004f_009_0.seq", true},
    {"gm004f.dat\\gm004f_00a.mot", "gm004f.dat\\gm004f_00a_0.seq", true},
    {"gm004f.dat\\gm004f_00b.mot", "gm004f.dat\\gm004f_00b_0.seq", false},
    {"rc00.dat\\gm0056_000.mot", nullptr, false},
    {"rc00.dat\\gm0056_001.mot", nullptr, false},
    {"rc00.dat\\gm0056_002.mot", nullptr, false},
};

// Reads the translation row of the world matrix, so the matrices have to be current.
D3DXVECTOR4 NodePoint(const cModelNode& node)
{
    return D3DXVECTOR4(node.world._41, node.world._42, node.world._43, 1.0f);
}

} // namespace

// Legs 1, 3, 5 and 7 cross the width and are the ones that fire. Point 0 is where the swoop
// starts, which StepPath computes by itself.
constinit const gm004f::PathTable gm004f::kPath = {P(-150, -800), P(-260, -200), P(260, -200), P(260, -120),
                                                   P(-260, -120), P(-235, 70),   P(235, 70),   P(235, 0),
                                                   P(-235, 0),    P(235, 220),   P(400, 500)};
// Swaps the order of the crossing lines in z but keeps the sides in x, since GetCarryPos does the
// reflection in x.
constinit const gm004f::PathTable gm004f::kMirroredPath = {P(-150, -800), P(-260, -120), P(260, -120), P(260, -200),
                                                           P(-260, -200), P(-235, 0),    P(235, 0),    P(235, 70),
                                                           P(-235, 70),   P(235, 250),   P(400, 500)};

int gm004f::Init()
{
    if (LoadOwnModel() == 0) {
        HwDebugPrint("[gm004f] no model: no carrier\n");
        return 0;
    }
    timeScale = timeScaleHandle.SetChannel(3);
    anchorX = Position().x;
    // Kept as an offset from the eye for PreUpdate, with 200 standing for eye level: placed at y
    // 250, the carrier follows 50 above the eye.
    anchorY = Position().y - 200.0f;
    followX = followY = 0;
    horizontalFactor = verticalFactor = speedFactor = 1.0f;
    done = motionType = mirror = legStart = shotPulse = fireEnable = 0;
    // The developer settings can start every carrier with fire on, as the
    // rooms that use it write it.
    fireEnable = DevSettings::GetInt("DEV_CARRIER_FIRE", 0) != 0 ? 1 : 0;
    // With selfStep at 0, Update does not advance the carrier, and StepNow has to be called for
    // it.
    selfStep = 1;
    attachTarget.Set(nullptr);
    attachBone = -1;
    attachOffset = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
    return 1;
}

void gm004f::PreUpdate()
{
    // An attached target outranks the camera; the position is then FollowTarget's.
    if (attachTarget.Get() != nullptr || (followX == 0 && followY == 0))
        return;
    const Hw::cCameraView* view = ObjCurrentCameraView();
    if (view == nullptr)
        return;
    const D3DXVECTOR4 eye = view->GetEye();
    if (followX != 0)
        Position().x = eye.x + anchorX;
    if (followY != 0)
        Position().y = eye.y + anchorY;
}

void gm004f::Update()
{
    timeScale = timeScaleHandle.GetScale();
    // Comes before the step, so the matrices built there already use the new position.
    FollowTarget();
    if (selfStep != 0)
        StepNow();
    UpdateMatrices();
}

void gm004f::PostUpdate()
{
    if (!GameFlags::Test(6, kPausedPhase))
        UpdateMatrices();
}

void gm004f::PlayMotion(int type, float speed)
{
    speedFactor = speed;
    motionType = type;
    HwDebugPrint("[gm004f] type %d\n", type);
    StartMotion();
    if (type != 0) {
        // StartMotion leaves the speed at 1, so the scaled one has to be set after it.
        motion.SetSpeed(speedFactor * timeScale);
        motion.Update();
    }
}

void gm004f::StartMotion()
{
    // Types 4 to 6 share one motion; a roll of 120 degrees to either side sets 5 and 6 apart from
    // 4.
    Angles() = D3DXVECTOR4(0.0f, 0.0f, motionType == 5 ? kTilt : motionType == 6 ? -kTilt : 0.0f, Angles().w);
    // Keeps the table index in range; type 0 has no motion to start.
    if (motionType < 1 || motionType > kEndlessType)
        return;
    const cMotionRow& row = kCarrierMotions[motionType];
    std::uint32_t size = 0;
    void* data = FindFile(row.motion, &size);
    if (data == nullptr) {
        HwDebugPrint("[gm004f] %s is missing: type %d plays nothing\n", row.motion, motionType);
    } else {
        std::uint32_t seqSize = 0;
        const void* seq = row.seq != nullptr ? FindFile(row.seq, &seqSize) : nullptr;
        motion.PlaySeq(MotFile::Make(data, size), seq, seq != nullptr ? seqSize : 0, 0.0f, 0.0f, 1.0f, 0, 0);
    }
    if (row.follows)
        followX = followY = 1;
    motion.SetSpeed(1.0f);
    if (data != nullptr)
        motion.Update();
}

void gm004f::StepNow()
{
    Deactivate();
    StepBody();
}

void gm004f::StepBody()
{
    // Both marks last for one step, so they must be read before the next one.
    legStart = 0;
    shotPulse = 0;
    if (motionType == kPathType)
        StepPath();
    else
        StepMotion();
    UpdateMatrices();
}

void gm004f::StepMotion()
{
    if (step == 0)
        step = 1;
    if (step == 1) {
        // Set anew at each step, so a changed time scale takes hold in mid-motion.
        motion.SetSpeed(speedFactor * timeScale);
        if (motionType == 0)
            return;
        // Without a motion the step ends at once (but type 14 never ends),
        // so a rider is not held for good.
        const bool ended = !motion.GetMotion().IsValid() || motion.Update() != 0;
        if (ended && motionType != kEndlessType) {
            step = 2;
            done = 1;
            HwDebugPrint("[gm004f] done\n");
        }
        return;
    }
    if (step == 2)
        step = 3;
}

// Step 1 is the swoop in, 2 and 3 the hold at a point, 4 and 5 the leg to the next, 6 and 7 the
// end. Steps 2 and 4 set up their part and run on in the same call, so no frame is lost.
void gm004f::StepPath()
{
    const PathTable& t = mirror != 0 ? kMirroredPath : kPath;
    const float dt = speedFactor * timeScale;
    D3DXVECTOR4 p(0.0f, 0.0f, 0.0f, 1.0f);
    if (step == 0) {
        legIndex = 0;
        legTimer = 0.0f;
        step = 1;
    }
    switch (step) {
    case 1: {
        const float u = legTimer * 0.011111111f;
        // Runs from 0 to 1, quick at first and then slowing, which leads from point 0 to point 1.
        // Halfway in time c is about 0.707, so x is about -228 and z, without mirror, about -376.
        const float c = std::cos((1.0f - u) * kCarrierPi * 0.5f);
        p = D3DXVECTOR4(-110.0f * c - 150.0f, 0.0f, (mirror != 0 ? 680.0f : 600.0f) * c - 800.0f, 1.0f);
        legTimer += dt;
        if (legTimer > kSwoopFrames) {
            legIndex = 1;
            step = 2;
        }
        break;
    }
    case 2:
    case 3:
        if (step == 2) {
            legTimer = 0.0f;
            legDuration = kHoldFrames;
            step = 3;
        }
        p = t[static_cast<std::size_t>(legIndex)];
        legTimer += dt;
        if (legTimer > legDuration)
            step = 4;
        break;
    case 4:
    case 5: {
        if (step == 4) {
            legTimer = 0.0f;
            // Even legs are the short moves and have no shots.
            if (legIndex % 2 == 0) {
                shotsLeft = 0;
                legDuration = kShortLegFrames;
            } else {
                legDuration = kLongLegFrames;
                shotsLeft = gGameProgress.difficulty > 1 ? 3 : 1;
                legStart = 1;
            }
            // At time scale 1, three shots fall due about 35, 45 and 55 frames into the leg.
            shotCountdown = kFirstShot;
            step = 5;
        }
        const std::size_t i = static_cast<std::size_t>(legIndex);
        const float h = legTimer / legDuration;
        // Halfway along leg 1 of kPath, from (-260, -200) to (260, -200), this gives x 0.
        p = t[i] + (t[i + 1] - t[i]) * h;
        if (shotsLeft > 0) {
            // Leaves speedFactor out, so a faster carrier does not fire faster.
            shotCountdown -= timeScale;
            if (shotCountdown <= 0.0f) {
                // Leg 9, the way out, is odd too and counts its shots down, but gives no pulse.
                if (legIndex % 2 == 1 && legIndex < kLastLeg)
                    shotPulse = 1;
                shotCountdown = kShotGap;
                --shotsLeft;
            }
        }
        legTimer += dt;
        if (legTimer > legDuration) {
            if (legIndex + 1 < kPathPoints - 1) {
                ++legIndex;
                step = 2;
            } else {
                step = 6;
                done = 1;
            }
        }
        break;
    }
    case 6:
        step = 7;
        [[fallthrough]];
    default:
        p = kPathEnd;
        done = 1;
        break;
    }
    // Shows in the world matrix after the UpdateMatrices that closes StepBody.
    if (cModelNode* bone = GetBone(0))
        bone->translation = p;
}

int gm004f::IsFireTime() const
{
    if (fireEnable == 0)
        return 0;
    // The pulse comes from the path; motions carry their fire times in the sequence. Both need
    // fireEnable.
    if (shotPulse != 0)
        return 1;
    return motion.seq.TestFlagA(kFireFlag);
}

float gm004f::MotionLength() const
{
    const MotFile& m = motion.GetMotion();
    return m.IsValid() ? static_cast<float>(m.FrameCount()) : 0.0f;
}

float gm004f::GetEndFade() const
{
    const MotFile& m = motion.GetMotion();
    if (!m.IsValid())
        return 1.0f;
    // With 100 frames the last one is 99, so at frame 87 there are 12 left and the fade is 0.5.
    const float remaining = static_cast<float>(m.FrameCount() - 1) - motion.GetFrame();
    if (remaining <= 0.0f)
        return 0.0f;
    return remaining <= kEndFadeFrames ? remaining / kEndFadeFrames : 1.0f;
}

cModelNode* gm004f::GetCarryPos(D3DXVECTOR4* pos)
{
    // On a null result pos is left untouched.
    if (done != 0 || pos == nullptr)
        return nullptr;
    cModelNode* bone = GetBone(0);
    if (bone == nullptr)
        return nullptr;
    D3DXVECTOR4 out = NodePoint(*bone);
    out.w = pos->w;
    const D3DXVECTOR4 own = NodePoint(Root());
    // Reflects x about the root: root 10 and bone 30 give -10. The factors work on that result, so
    // a horizontal factor of 0.5 then gives 0.
    if (mirror != 0)
        out.x = 2.0f * own.x - out.x;
    if (horizontalFactor < 1.0f)
        out.x = own.x + horizontalFactor * (out.x - own.x);
    if (verticalFactor < 1.0f)
        out.y = own.y + verticalFactor * (out.y - own.y);
    if (followY != 0 && out.y < kMinCarryHeight)
        out.y = kMinCarryHeight;
    *pos = out;
    return bone;
}

void gm004f::AttachTo(cObj* target, int bone, const D3DXVECTOR4& offset)
{
    attachTarget.Set(target);
    attachBone = bone;
    attachOffset = offset;
}

void gm004f::FollowTarget()
{
    cObj* target = attachTarget.Get();
    if (target == nullptr)
        return;
    if (target->IsRetired()) {
        attachTarget.Set(nullptr);
        return;
    }
    // A negative bone number means the root; a bone that is not found leaves the carrier where it
    // is.
    cModelNode* node = attachBone < 0 ? &target->Root() : target->GetBone(attachBone);
    if (node == nullptr)
        return;
    const D3DXVECTOR4 at = NodePoint(*node);
    // The offset is in world axes and does not turn with the target; mirror flips its x.
    Position().x = at.x + (mirror != 0 ? -attachOffset.x : attachOffset.x);
    Position().y = at.y + attachOffset.y;
    Position().z = at.z + attachOffset.z;
    // Also clears the roll that StartMotion gives types 5 and 6.
    Angles() = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f);
}

gm004f* AsGm004f(cObj* object)
{
    // The id test comes first, so objects of another id do not reach the dynamic_cast.
    return object != nullptr && object->objId == gm004f::kId ? dynamic_cast<gm004f*>(object) : nullptr;
}
