// The rides on an em0000 (319) and the jump down from one (320): the pair
// moves through the transform blend whose other object is the soldier, and
// the soldier's own actions (84, 85) follow the paired hold's stage.

#include "player/pl0000.h"

#include "esp/EspCallEffect.h"
#include "hit/ColQueryThread.h"
#include "hw/debug/HwDebug.h"
#include "hw/math/HwAngle.h"
#include "hw/math/HwFloat4.h"
#include "player/action/PairedMot.h"

#include <cmath>
#include <cstring>

namespace {

constexpr float kRidePi = 3.14159265f;
constexpr float kRideTurnStep = 0.034906585f; // 2 degrees a frame
constexpr float kRideFacingLimit = 0.17453292f; // 10 degrees
constexpr float kRideStartSpeed = 0.05f, kRideSpeedGain = 0.005f, kRideTopSpeed = 0.4f;
constexpr float kRideFallStart = -30.0f, kRideFallLimit = -50.0f; // x the gravity
constexpr int kRideSpringOffAction = 25, kRideFallAction = 11;
constexpr int kRideDismountButton = 3;
constexpr float kRideGuardFrames = 3.0f;
constexpr std::uint32_t kRidePlayerBank = 0x10000;
constexpr int kRideEffect = 88;

// Points given in the player's root frame (y up, z forward) in the world:
// the frame's rows read once for the probes of a frame. Each lane sums as
// the scalar code would, in the order of a normal's transform (x, then y,
// then z); a point is written whole, as the probes read it.
struct cRideRootFrame {
    Hw::Float4 side, up, ahead, at;
    explicit cRideRootFrame(pl0000& p)
        : side(Row(p.RotationMatrix(), 0)), up(Row(p.RotationMatrix(), 1)), ahead(Row(p.RotationMatrix(), 2)),
          at(Hw::Float4{p.Position().x, p.Position().y, p.Position().z, 1.0f})
    {
    }
    static Hw::Float4 Row(const D3DXMATRIX& m, int r) { return Hw::Float4{m.m[r][0], m.m[r][1], m.m[r][2], 0.0f}; }
    D3DXVECTOR4 Point(float x, float y, float z) const
    {
        const Hw::Float4 v = at + (side * x + up * y + ahead * z);
        D3DXVECTOR4 out;
        std::memcpy(&out, &v, sizeof out);
        return out;
    }
};

// The wrapped angle; one already within half a turn is its own.
float RideWrap(float a) { return std::fabs(a) <= Hw::kPi ? a : WrapAngle(a); }

} // namespace

// The partner while it lives; the game-object flag its constructor sets
// stands in for a cast, which costs the ride frame more than its turn.
cGameObj* pl0000::RidePartner()
{
    cObj* o = linkPartner;
    if (o == nullptr || (o->flags.load() & cObj::kFlagGameObj) == 0 || o->IsRetired())
        return nullptr;
    return static_cast<cGameObj*>(o);
}

// Upright again about the heading of the forward axis; the position is
// left where it is.
void pl0000::StandUpright()
{
    const D3DXVECTOR3 forward(0.0f, 0.0f, 1.0f);
    D3DXVECTOR3 f;
    const D3DXMATRIX& m = RotationMatrix();
    D3DXVec3TransformNormal(&f, &forward, &m);
    const float yaw = f.x * f.x + f.z * f.z > 1e-12f ? std::atan2(f.x, f.z) : Angles().y;
    D3DXMATRIX upright;
    D3DXMatrixRotationY(&upright, yaw);
    SetRotationMatrix(upright);
    RebuildInverseRotation();
    Angles() = D3DXVECTOR4(0.0f, yaw, 0.0f, Angles().w);
}

void pl0000::RideFrameWords()
{
    mForcedAction = 1;
    frame.mSkipHitCheck = 1;
    noDamageTimer = kRideGuardFrames;
    mSpecialHurtTimer = kRideGuardFrames;
    if ((flags.load() & 0x2u) != 0)
        flags.fetch_and(~std::uint32_t(0x2));
}

// ---- 319: riding an em0000

// What both rides hold every frame besides the ride words: no prompt is
// offered, the partner stays linked and targeted.
void pl0000::EnemyRideLinkWords()
{
    LinkBlock(kLinkForcedFrame | kLinkLinkedFrame | kLinkUpkeep | kLinkCostume | kLinkHandPose | kLinkAuxMove |
              kLinkKeepTarget);
    frame.moveFrameWord = 0;
}

void pl0000::em0000Ride()
{
    RideFrameWords();
    EnemyRideLinkWords();
    cGameObj* e = RidePartner();
    mAttackTarget = e;
    switch (step) {
    case 0: {
        StowWeaponForPair();
        mPauseWindowAlt = 1;
        if (e != nullptr) {
            const D3DXVECTOR4 mid = (Position() + e->Position()) * 0.5f;
            Position() = mid;
            e->Position() = mid;
            Position().y += 0.2f;
            e->Position().y -= 0.2f;
        }
        const void* seq = nullptr;
        std::uint32_t seqSize = 0;
        const MotFile m = player_paired::FindMot("em000e.dat\\pl0010_516.mot", &seq, &seqSize);
        PlayPairedMotion(m, seq, seqSize, e, 0, 1.0f, 0.0f, 0.025f, 0x20);
        pairedHold.linkState = 0;
        step = 1;
        [[fallthrough]];
    }
    case 1:
        frame.rideBlendFrame = 1;
        if (UpdatePairedBlend() != 0) {
            step = 2;
            pairedHold.linkState = 1;
        }
        break;
    case 2:
    case 4: {
        const MotFile m = player_paired::FindMot("em000e.dat\\pl0010_517.mot", nullptr, nullptr);
        PlayPairedMotionNoSeq(m, e, 2, 1.0f, 0.0f, 0.025f, 0x20);
        EspManager::CallEffectOnHandle(&espHandle[1], kRidePlayerBank, kRideEffect, &timeScaleHandle, this, -1, nullptr,
                                       0);
        // Straight on from where the ride faces.
        targetAngle = Angles().y;
        if (step == 2) {
            mActionWorkVec = D3DXVECTOR4(0.0f, 0.0f, kRideStartSpeed, 1.0f);
            actionWork.SetTimer(0, 0.0f);
        }
        step = step == 2 ? 3 : 5;
        [[fallthrough]];
    }
    case 3:
    case 5:
        frame.rideBlendFrame = 1;
        // Facing the target already, the turn would be the identity.
        if (targetAngle != anchorAngles.y || std::fabs(anchorAngles.y) > Hw::kPi)
            TurnBlendTargetToAngle(targetAngle, 0.1f, kRidePi);
        MoveBlendAlong(targetAngle, mActionWorkVec);
        mActionWorkVec.z = std::fmin(mActionWorkVec.z + kRideSpeedGain * timeScale, kRideTopSpeed);
        if (step == 5 && stick.mStickMag2 > cPlayerStick::kPushed)
            targetAngle += WrapAngle(Angles().y - stick.mStickYaw) < 0.0f ? kRideTurnStep : -kRideTurnStep;
        UpdatePairedBlend();
        break;
    case 6:
        PlayDamageMotion("em000e.dat\\pl0010_518.mot", false, 0.0f, 0);
        step = 7;
        break;
    case 7:
        if (motion.Update() != 0)
            ExitDamage();
        else
            motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        break;
    }
    if (action == 319) {
        frame.rideFrame = 1;
        comboFreezeFrame = 1;
        mVelocity.y = 0.0f;
    }
}

void pl0000::em0000RideCheck()
{
    if (step < 1 || (step != 3 && step != 5))
        return;
    // The probes wait until the ride faces its target.
    if (std::fabs(RideWrap(targetAngle - Angles().y)) >= kRideFacingLimit)
        return;
    const cRideRootFrame root(*this);
    const int wall = ColQueryThreadTestSegment(root.Point(0.0f, 1.0f, 0.0f), root.Point(0.0f, 1.0f, 3.0f), 0, 0, nullptr);
    if (step == 3) {
        if (wall != 0) {
            // Springs off the wall.
            const D3DXVECTOR4 up = root.Point(0.0f, 0.2f, 0.0f) - Position();
            mVelocity = D3DXVECTOR4(up.x, up.y, up.z, 1.0f);
            StandUpright();
            mVelocity.y = mGravity * 20.0f;
            SetAction(0, kRideSpringOffAction, 0, 1);
            HwDebugPrint("[Player] ride 319: springs off a wall\n");
            return;
        }
        if (ColQueryThreadTestSegment(root.Point(0.0f, 1.0f, 2.0f), root.Point(0.0f, -5.0f, 3.0f), 0, 0, nullptr) == 0) {
            step = 6;
            pairedHold.linkState = 3;
            HwDebugPrint("[Player] ride 319: dismounts before a drop\n");
        }
        return;
    }
    if (wall != 0 || IsButtonTriggered(kRideDismountButton) != 0 || RidePartner() == nullptr) {
        step = 6;
        pairedHold.linkState = 3;
        HwDebugPrint("[Player] ride 319: dismounts\n");
    }
}

// ---- 320: jumping down from an em0000

void pl0000::em0000JumpOff()
{
    RideFrameWords();
    EnemyRideLinkWords();
    mVelocity.y = 0.0f;
    cGameObj* e = RidePartner();
    mAttackTarget = e;
    const void* seq = nullptr;
    std::uint32_t seqSize = 0;
    switch (step) {
    case 0: {
        StowWeaponForPair();
        mPauseWindowAlt = 1;
        const MotFile m = player_paired::FindMot("em000e.dat\\pl0010_519.mot", &seq, &seqSize);
        PlayPairedMotion(m, seq, seqSize, e, 0, 0.1f, 0.0f, 0.025f, 0x20);
        pairedHold.linkState = 0;
        step = 1;
        [[fallthrough]];
    }
    case 1:
        flags.fetch_and(~std::uint32_t(0x4));
        frame.collisionResponseOff = 1;
        if (UpdatePairedBlend() != 0) {
            step = 2;
            pairedHold.linkState = 1;
        }
        break;
    case 2: {
        StandUpright();
        Position().y -= 1.5f;
        const MotFile m = player_paired::FindMot("em000e.dat\\pl0010_51c.mot", &seq, &seqSize);
        PlayPairedMotion(m, seq, seqSize, e, 2, 1.0f, 0.0f, 0.025f, 0x20);
        step = 3;
        break;
    }
    case 3:
        if (UpdatePairedBlend() != 0)
            step = 4;
        break;
    case 4: {
        const MotFile m = player_paired::FindMot("em000e.dat\\pl0010_51a.mot", &seq, &seqSize);
        PlayPairedMotion(m, seq, seqSize, e, 0, 1.0f, 0.0f, 0.025f, 0x20);
        mActionWorkVec = D3DXVECTOR4(0.0f, mGravity * kRideFallStart, 0.0f, 1.0f);
        step = 5;
        [[fallthrough]];
    }
    case 5:
        AddToBlendTarget(mActionWorkVec);
        UpdatePairedBlend();
        mActionWorkVec.y = std::fmax(mActionWorkVec.y - mGravity, mGravity * kRideFallLimit);
        break;
    case 6: {
        const MotFile m = player_paired::FindMot("em000e.dat\\pl0010_51b.mot", &seq, &seqSize);
        PlayPairedMotion(m, seq, seqSize, e, 0, 1.0f, 0.0f, 0.025f, 0x20);
        step = 7;
        break;
    }
    case 7:
        if (motion.Update() != 0)
            SetAction(0, kRideFallAction, 0, 2);
        else
            motion.ApplyRootMotion(1.0f, 1.0f);
        break;
    default:
        break;
    }
    comboFreezeFrame = 1;
}

void pl0000::em0000JumpOffCheck()
{
    if (step < 3 || step > 5)
        return;
    if (IsGrounded() == 0) {
        CheckJumpEvadeInput();
        return;
    }
    step = 6;
    pairedHold.linkState = 2;
}

void pl0000::FillEnemyRideRows(HandlerTable& check, HandlerTable& exec)
{
    check[319] = &pl0000::em0000RideCheck;
    exec[319] = &pl0000::em0000Ride;
    check[320] = &pl0000::em0000JumpOffCheck;
    exec[320] = &pl0000::em0000JumpOff;
}
