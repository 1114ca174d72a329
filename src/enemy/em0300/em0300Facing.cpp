// em0300's facing: the face layout, the player measured against the front
// face, the turn and the up-axis alignment, the spacing words, the face
// choice and the attack choice.

#include "enemy/em0300.h"

#include "enemy/em0300Names.h"
#include "gimmick/gm03/gm0370.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/cRandom.h"
#include "model/node/cModelNode.h"
#include "obj/ObjManager.h"
#include "obj/PropCommands.h"
#include "obj/Player.h"
#include "obj/cPlayerView.h"

#include <algorithm>
#include <cmath>

namespace em0300Facing {

// The angles here are in radians. kThird is 60 degrees and kTwoThirds 120; ChooseFaceFor uses them
// as the borders between the faces' sectors.
constexpr float kPi = 3.1415927f;
constexpr float kThird = 1.0471976f, kTwoThirds = 2.0943952f;
// Init writes these same two numbers into tiltRate and tiltStep by hand, so a change here needs
// the same change there, or the first ramp starts from other values than the later ones.
constexpr float kTiltRate = 0.3f, kTiltStep = 0.5235988f;
// Cooldowns that ChooseAttack loads into the timers. BeginFrame lowers the shot, sweep and slam
// timers by timeScale, so these last longer in slow motion.
constexpr float kFaceShotFrames = 1200.0f, kSideShotFrames = 600.0f, kSweepFrames = 900.0f;
constexpr float kSlamFrames = 1800.0f, kSlamRetry = 300.0f, kRideFrames = 3600.0f;
// Limits on idleTime and playerAirTime, which also grow by timeScale and not by one per frame.
constexpr float kIdleSpin = 600.0f, kAirLimit = 300.0f;

// The face's frame: rotation about y by yaw, then the body's rotation.
D3DXMATRIX FaceFrame(const cGameObj& e, float yaw)
{
    D3DXMATRIX turn;
    D3DXMatrixRotationY(&turn, yaw);
    D3DXMATRIX m;
    // D3DX multiplies row vectors, so the left matrix acts first: the yaw turns within the body's
    // own frame, and the body's tilt then carries the result along.
    D3DXMatrixMultiply(&m, &turn, &e.RotationMatrix());
    return m;
}

// A ring sunk away (its lowered word) offers no footing to attack from.
bool RingLowered(const cGameObj* ring)
{
    const auto* g = dynamic_cast<const gm0370*>(ring);
    // An object of another kind fails the cast and counts as not lowered.
    return g != nullptr && g->sinking != 0;
}

} // namespace em0300Facing

namespace fc = em0300Facing;

// Each row starts and ends with the front index, so the core segment shares its number with the
// front face. The other faces rotate one way (1, 2, 0) and the striking parts the opposite way (2,
// 0, 1). Any front besides 1 and 2 gets layout 0.
em0300::cFaceLayout em0300::LayoutOf(int front)
{
    switch (front) {
    case 1:
        return {1, 2, 0, 2, 0, 1, 1};
    case 2:
        return {2, 0, 1, 1, 2, 0, 2};
    default:
        return {0, 1, 2, 0, 1, 2, 0};
    }
}

// The seven indices belong together: set them through here, since a new faceIndex alone would
// leave the sides and the core of the old front in use.
void em0300::SetFaceLayout(int front)
{
    const cFaceLayout l = LayoutOf(front);
    faceIndex = l.face;
    otherFace1 = l.other1;
    otherFace2 = l.other2;
    sideA = l.sideA;
    sideB = l.sideB;
    sideC = l.sideC;
    coreIndex = l.core;
}

// The heading of the front face and not of the body: faces 1 and 2 sit kFaceTurn to either side of
// face 0, which shares the body's yaw.
float em0300::GetFaceYaw() const
{
    const float yaw = const_cast<em0300*>(this)->Angles().y;
    if (faceIndex == 1)
        return WrapAngle(yaw - kFaceTurn);
    if (faceIndex == 2)
        return WrapAngle(yaw + kFaceTurn);
    return yaw;
}

// A bound ring takes the player's place as the target. With no player the answer is 0 even when a
// ring is bound, which callers read as perfectly aimed.
float em0300::GetFaceAngleToTarget()
{
    if (gPlayer == nullptr)
        return 0.0f;
    const cGameObj* r = Ring();
    const D3DXVECTOR4 target = r != nullptr ? const_cast<cGameObj*>(r)->Position() : gPlayer->centre;
    return WrapAngle(GetAngleToPos(target) - GetFaceYaw());
}

float em0300::GetFaceAngleToPlayer()
{
    if (gPlayer == nullptr)
        return 0.0f;
    return WrapAngle(GetAngleToPos(gPlayer->centre) - GetFaceYaw());
}

// Leaves out untouched when there is no player, so the caller must fill it first, as ChooseAttack
// does with zeros. The result is an offset from the body's position: x is sideways along the front
// face and z is straight ahead of it.
void em0300::GetPlayerInFaceFrame(D3DXVECTOR4* out)
{
    if (gPlayer == nullptr || out == nullptr)
        return;
    const D3DXMATRIX m = fc::FaceFrame(*this, GetFaceYaw());
    const D3DXVECTOR4 d = gPlayer->centre - Position();
    // The frame is a rotation: its inverse is its transpose.
    *out = D3DXVECTOR4(d.x * m._11 + d.y * m._12 + d.z * m._13, d.x * m._21 + d.y * m._22 + d.z * m._23,
                       d.x * m._31 + d.y * m._32 + d.z * m._33, 1.0f);
}

// Builds a point 83 units ahead of the front face and 1 unit up, both along the tilted axes, with
// a yaw that looks back at the face. An upright body at the origin with face yaw 0 gives (0, 1,
// 83). The angles carry yaw alone, without the body's tilt.
int em0300::GetFaceFrontPoint(D3DXVECTOR4* position, D3DXVECTOR4* angles)
{
    if (position == nullptr || angles == nullptr)
        return 0;
    const float yaw = GetFaceYaw();
    const D3DXMATRIX m = fc::FaceFrame(*this, yaw);
    const D3DXVECTOR4& p = Position();
    constexpr float kUp = 1.0f, kAhead = 83.0f;
    *position = D3DXVECTOR4(p.x + kUp * m._21 + kAhead * m._31, p.y + kUp * m._22 + kAhead * m._32,
                            p.z + kUp * m._23 + kAhead * m._33, 1.0f);
    *angles = D3DXVECTOR4(0.0f, WrapAngle(yaw + fc::kPi), 0.0f, 1.0f);
    return 1;
}

// Bit i stands for face i. A face that is missing counts the same as one that is down. With faces
// 0 and 2 up the result is 1 + 4 = 5.
int em0300::FacesInPlay()
{
    unsigned bits = 0;
    for (int i = 0; i < kFaces; ++i)
        if (const em0302* f = Face(i); f != nullptr && f->down == 0)
            bits |= 1u << i;
    return static_cast<int>(bits);
}

// Picks among the faces in play by d, the player's angle from the body's yaw; away asks for a face
// turned from the player. Example: inPlay 5 (faces 0 and 2) with d = 1.2 is past 1.047, so the
// near pick is 2 and the away pick 0. A single face in play wins whatever d is, and an empty mask
// gives 0.
int em0300::ChooseFaceFor(unsigned inPlay, float d, int away)
{
    const bool far = away != 0;
    switch (inPlay & 7u) {
    case 2:
        return 1;
    case 4:
        return 2;
    case 3:
        if (!far)
            return d <= -fc::kThird || d >= fc::kTwoThirds ? 1 : 0;
        return d > -fc::kThird && d < fc::kTwoThirds ? 1 : 0;
    case 5:
        if (!far)
            return d <= -fc::kTwoThirds || d >= fc::kThird ? 2 : 0;
        return d > -fc::kTwoThirds && d < fc::kThird ? 2 : 0;
    case 6:
        if (!far)
            return d >= 0.0f ? 2 : 1;
        return d >= 0.0f ? 1 : 2;
    case 7:
        // With three faces up, face 0 owns the 120 degrees around d = 0 and the sign of d decides
        // the rest. The away pick chooses between 1 and 2 and does not return 0.
        if (!far)
            return d > -fc::kThird && d < fc::kThird ? 0 : d >= 0.0f ? 2 : 1;
        return d >= 0.0f ? 1 : 2;
    default:
        return 0;
    }
}

int em0300::ChooseFace(int away)
{
    // Measured from the body's yaw and not from GetFaceYaw, so the answer does not depend on which
    // face is in front now.
    const float d = gPlayer != nullptr ? WrapAngle(GetAngleToPos(gPlayer->centre) - Angles().y) : 0.0f;
    return ChooseFaceFor(static_cast<unsigned>(FacesInPlay()), d, away);
}

// Aims the front face by turning the whole body. TurnWithAngle works on the face's yaw, and the
// change is then added to the body's yaw, which keeps the face's offset intact.
void em0300::TurnFace(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    const cGameObj* r = Ring();
    SetTargetAngleToPos(r != nullptr ? const_cast<cGameObj*>(r)->Position() : gPlayer->centre);
    const float yaw = GetFaceYaw();
    // A rate below 1 is a share of the turn per frame and is slowed by timeScale. A rate of 1 or
    // more is passed on unscaled, so that a full turn stays full in slow motion.
    const float turned = TurnWithAngle(yaw, rate < 1.0f ? rate * timeScale : rate, maxStep);
    Angles().y = WrapAngle(Angles().y + WrapAngle(turned - yaw));
}

// Tilts the body toward the up axis of the ring's root bone or, without a ring, of the player. A
// ring that lacks bone 0 leaves the target at the world's up.
void em0300::AlignUpToTarget(float rate, float maxStep)
{
    if (gPlayer == nullptr)
        return;
    D3DXVECTOR3 up(0.0f, 1.0f, 0.0f);
    if (cGameObj* r = Ring()) {
        if (const cModelNode* bone = r->GetBone(0))
            up = D3DXVECTOR3(bone->world._21, bone->world._22, bone->world._23);
    } else {
        const D3DXMATRIX& m = gPlayer->RotationMatrix();
        up = D3DXVECTOR3(m._21, m._22, m._23);
    }
    TurnUpToward(up, rate, maxStep);
    PoseLinkProp();
}

void em0300::AlignUpright(float rate, float maxStep)
{
    // A boss lying on its side must stay there; righting it would undo LayOnSide.
    if (lyingVariant != 0)
        return;
    TurnUpToward(D3DXVECTOR3(0.0f, 1.0f, 0.0f), rate, maxStep);
    PoseLinkProp();
}

// Has to follow each change of the body's tilt, or the linked prop keeps the old pose. The yaw
// sent is the front face's, while pitch and roll are the body's.
void em0300::PoseLinkProp()
{
    cObj* prop = cLinkedPartnerOps::LiveObject(linkProp);
    if (prop == nullptr)
        return;
    PropCommands::PushPose(prop, Position(), RotationMatrix());
    const D3DXVECTOR4& a = Angles();
    ObjCommandQueue::Push(prop, PropCommands::kPitch, PlayerCommandFloat(a.x));
    ObjCommandQueue::Push(prop, PropCommands::kYaw, PlayerCommandFloat(GetFaceYaw()));
    ObjCommandQueue::Push(prop, PropCommands::kRoll, PlayerCommandFloat(a.z));
}

// While the face is within the aim cone, each call adds 0.1 to the rate and 10 degrees to the
// step, so the rate goes from 0.3 to 1 in about seven calls. One call outside the cone drops both
// back to the start.
void em0300::RampTilt()
{
    if (std::fabs(GetFaceAngleToTarget()) <= kAimCone) {
        tiltRate = std::min(tiltRate + 0.1f, 1.0f);
        tiltStep = std::min(tiltStep + 0.17453292f, fc::kPi);
    } else {
        tiltRate = fc::kTiltRate;
        tiltStep = fc::kTiltStep;
    }
}

void em0300::UpdatePlayerAirTime()
{
    if (gPlayer == nullptr)
        return;
    const cPlayerView* view = MainPlayerView();
    // A missing view counts as standing on the ground, so the air attack cannot build up from
    // missing data.
    if (view == nullptr || view->IsGrounded() != 0)
        playerAirTime = 0.0f;
    else
        playerAirTime += timeScale;
}

void em0300::UpdateSpacing()
{
    UpdatePlayerAirTime();
    // Defaults for a frame without a player; the heights and closerTargets then keep their last
    // values.
    spacing = 1.44f;
    playerFlatDistance2 = 25.0f;
    if (gPlayer == nullptr)
        return;
    closerTargets = ObjManager::CountCloserTargets(this, gPlayer);
    if (closerTargets >= 3)
        spacing = 225.0f;
    else if (closerTargets >= 2)
        spacing = 144.0f;
    else if (closerTargets >= 1)
        spacing = 64.0f;
    const D3DXVECTOR4 d = gPlayer->Position() - Position();
    // Squared and without height: an offset of (3, 10, 4) gives 9 + 16 = 25, and the 10 goes to
    // playerHeight.
    playerFlatDistance2 = d.x * d.x + d.z * d.z;
    playerHeight = d.y;
    playerHeightAbs = std::fabs(d.y);
}

// Does not unbind when the player steps off: the last ring stays bound until another one is found
// or DropRetiredRing clears it.
void em0300::BindRingUnderPlayer()
{
    if (cObj* r = FindRingUnderPlayer()) {
        if (ring.Get() != r)
            HwDebugPrint("[em0300] bound to the ring under the player\n");
        ring.Set(r);
    }
}

// em0300::ChooseAttack. Out: 1 when it started an action. The front face
// looks at its target; then the ring's attacks, the air burst, the centre
// pick and the side picks by the player's lateral offset.
int em0300::ChooseAttack()
{
    if (gPlayer == nullptr)
        return 0;
    if (hp < 1) {
        // The idle action is started once; later calls see it running and return 0.
        if (action != kActIdle) {
            StartAction(kActIdle);
            return 1;
        }
        return 0;
    }
    if (idleTime > fc::kIdleSpin) {
        StartAction(kActSpinToFace);
        return 1;
    }
    // Returning 0 here means not aimed yet. A lying boss skips the test.
    if (lyingVariant == 0 && std::fabs(GetFaceAngleToTarget()) > kAimCone)
        return 0;
    cGameObj* r = Ring();
    if (r != nullptr && faceLinked == 0 && coreExposed == 0 && FacesInPlay() == 0) {
        StartAction(kActCrush);
        return 1;
    }
    D3DXVECTOR4 local(0.0f, 0.0f, 0.0f, 1.0f);
    GetPlayerInFaceFrame(&local);
    const float x = local.x;
    // The checks above come before this one, so the start delay holds back the ring attacks and
    // the picks but not the idle spin or the crush.
    if (startDelay > 0.0f)
        return 0;
    if (lyingVariant == 0 && (r == nullptr || fc::RingLowered(r)))
        return 0;
    if (r != nullptr) {
        // The ring's ride comes once ringRideTimer runs out; nothing lowers
        // it, as written.
        if (ringRideTimer <= 0.0f) {
            ringRideTimer = fc::kRideFrames;
            StartAction(kActRingWave);
            return 1;
        }
        bool anyDown = false;
        for (int i = 0; i < kFaces; ++i)
            if (const em0302* f = Face(i); f != nullptr && f->down != 0)
                anyDown = true;
        // Integer division: with maxHp 1000 the front face must be below 250. Another face must
        // already be down as well.
        if (const em0302* f = FrontFace(); anyDown && f != nullptr && f->hp < f->maxHp / 4) {
            StartAction(kActFaceCrush);
            return 1;
        }
        if (gPlayer->IsOnObject(r) != 0 && ringSlamTimer <= 0.0f) {
            // A failed draw loads the short 300-frame retry instead of the full 1800. Without it
            // the draw would be repeated on each call and would soon succeed.
            if (gRandom.RangeFloat(0.0f, 1.0f) > 0.5f) {
                ringSlamTimer = fc::kSlamFrames;
                StartAction(kActFaceRingSlam);
                return 1;
            }
            ringSlamTimer = fc::kSlamRetry;
        }
    }
    em0302* front = FrontFace();
    em0303* a = SideA();
    em0303* b = SideB();
    // The picks below use these three without further checks.
    if (front == nullptr || a == nullptr || b == nullptr)
        return 0;
    if (playerAirTime > fc::kAirLimit) {
        StartAction(kActSideBurst);
        return 1;
    }
    const auto draw = [] { return gRandom.RangeFloat(0.0f, 1.0f); };
    const auto start = [this](int n) {
        StartAction(n);
        return 1;
    };
    // The centre pick.
    if (pickSideFlag != 0 || (x > -12.0f && x < 12.0f && draw() > 0.5f)) {
        const float kDraw = draw();
        // The shares are 40 percent for k = 0 and 15 percent for each of the other four. If the
        // part needed has idleMotion 0, nothing starts here and the side picks below get their
        // turn.
        int k = kDraw <= 0.4f ? 0 : kDraw <= 0.55f ? 1 : kDraw <= 0.7f ? 2 : kDraw <= 0.85f ? 3 : 4;
        if (pickSideFlag != 0)
            k = 0;
        pickSideFlag = 0;
        if (k == 1 && b->idleMotion != 0)
            return start(kActSideBAimed);
        if (k == 2 && a->idleMotion != 0)
            return start(kActSideAAimed);
        if (k == 3 && b->idleMotion != 0)
            return start(kActSideB9);
        if (k == 4 && a->idleMotion != 0)
            return start(kActSideB9);
        if (k == 0) {
            const float rDraw = draw();
            if (faceIndex == 1 || faceIndex == 2) {
                const bool ready = faceIndex == 1 ? a->idleMotion != 0 && b->idleMotion != 0
                                                  : Face(2) != nullptr && Face(2)->idleMotion != 0;
                if (ready) {
                    // The big shot comes first whenever its cooldown has run out; the other face
                    // attacks fill the time until it is ready again. Init sets the timer to 0, so
                    // the first ready pick is the shot.
                    if (faceShotTimer > 0.0f)
                        return start(draw() <= 0.5f ? (faceIndex == 1 ? kActSideDouble : kActFaceSweep)
                                                    : kActFaceSwing);
                    faceShotTimer = fc::kFaceShotFrames;
                    return start(kActFaceShot);
                }
            } else if (front->idleMotion != 0) {
                if (faceShotTimer > 0.0f)
                    return start(rDraw > 0.75f ? kActFaceThrust : kActFaceSwing);
                faceShotTimer = fc::kFaceShotFrames;
                return start(kActFaceShot);
            }
        }
    }
    // The right pick (part B).
    if (x > 0.0f && x < 15.0f && b->idleMotion != 0) {
        // Set before an attack is settled, so even a pick that ends with no action sends the next
        // call to the centre pick.
        pickSideFlag = 1;
        if (faceIndex == 1 && draw() > 0.5f)
            return start(kActSideB13);
        if (faceIndex == 2 && draw() > 0.5f)
            return start(kActSideBGrab);
        if (faceIndex == 0 && draw() > 0.75f && sideShotTimer <= 0.0f) {
            sideShotTimer = fc::kSideShotFrames;
            return start(kActSideBShots);
        }
        if (sideSweepTimer <= 0.0f) {
            sideSweepTimer = fc::kSweepFrames;
            return start(kActSideB15);
        }
        const float kDraw = draw();
        const int k = kDraw <= 0.2f ? 0 : kDraw <= 0.4f ? 1 : kDraw <= 0.6f ? 2 : kDraw <= 0.8f ? 3 : 4;
        if (k == 0)
            return start(kActSideBAimed);
        if (k == 1)
            return start(kActSideB9);
        if (k == 2)
            return start(kActSideB11);
        // While the shot cooldown runs, this draw starts nothing; the code falls through to the
        // final return 0, and the caller gets no attack this time.
        if (k == 3 && sideShotTimer <= 0.0f) {
            sideShotTimer = fc::kSideShotFrames;
            return start(kActSideBShots);
        }
        if (k == 4 && a->idleMotion != 0)
            return start(kActSideBurst);
    }
    // The left pick (part A).
    if (x > -15.0f && x < 0.0f && a->idleMotion != 0) {
        pickSideFlag = 1;
        if (faceIndex == 1 && draw() > 0.5f)
            return start(kActSideA12);
        if (faceIndex == 2 && draw() > 0.5f)
            return start(kActSideAGrab);
        if (faceIndex == 0 && draw() > 0.75f && sideShotTimer <= 0.0f) {
            sideShotTimer = fc::kSideShotFrames;
            return start(kActSideAShots);
        }
        if (sideSweepTimer <= 0.0f) {
            sideSweepTimer = fc::kSweepFrames;
            return start(kActSideA14);
        }
        const float kDraw = draw();
        const int k = kDraw <= 0.2f ? 0 : kDraw <= 0.4f ? 1 : kDraw <= 0.6f ? 2 : kDraw <= 0.8f ? 3 : 4;
        if (k == 0)
            return start(kActSideAAimed);
        if (k == 1)
            return start(kActSideA8);
        if (k == 2)
            return start(kActSideA10);
        if (k == 3 && sideShotTimer <= 0.0f) {
            sideShotTimer = fc::kSideShotFrames;
            return start(kActSideAShots);
        }
        if (k == 4)
            return start(kActSideBurst);
    }
    return 0;
}
