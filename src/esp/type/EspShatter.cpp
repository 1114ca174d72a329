/*
 * Breaks a model into pieces that fly, fall and bounce. Start prepares one piece for each bone,
 * with its gravity axis turned into model space; Update releases pieces by radius or by command
 * and steps the ones already released. StepPiece works in model space and goes to world space for
 * the collision query, then brings the hit back. Two countdowns are shared by the pieces: one sets
 * which updates test collisions, the other ends all piece movement.
 */
#include "esp/type/EspShatter.h"

#include "esp/EspCallEffect.h"
#include "hit/WorldGravityFrame.h"
#include "hw/math/HwMatrix.h"
#include "obj/cGameObj.h"
#include "obj/cObjMot.h"

#include "esp/type/EspStripMath.h"

#include <algorithm>
#include <cmath>

namespace {

constexpr std::uint32_t kHitExclude = 0x20, kHitType = 2;
// At a time scale of 1 the countdown runs 2.999, 1.999, 0.999, -0.001, so every fourth update
// tests. The missing 0.001 keeps rounding from delaying a test to the fifth.
constexpr float kTestInterval = 3.999f;
constexpr std::uint8_t kFloorScore = 10, kOtherScore = 3;

using EspStrip::Xyz;

float Dot(const D3DXVECTOR3& a, const D3DXVECTOR3& b)
{
    return a.x * b.x + a.y * b.y + a.z * b.z;
}

} // namespace

int EspShatter::Start(const Ef2::EmitterEntry& e, cObj* parent, const D3DXMATRIX& matrix,
                      const D3DXVECTOR4& rotationIn, std::uint32_t seed)
{
    if (StartModel(e, parent, matrix, rotationIn, seed) == 0)
        return 0;
    ReadCommonWords();
    const std::int32_t wk0 = Word(0);
    // WK0 of -1 waits for commands: the radius doesn't grow, and the command value -1 lies below
    // every bone index. A value of -2 or less is a resume time, so -60 resumes after frame 60.
    // Other values leave the growth as ReadCommonWords set it.
    if (wk0 == -1) {
        byCommand = true;
        releaseGrowth = 0.0f;
        overrideValues[0] = -1.0f;
    } else if (wk0 <= -2) {
        resumeTime = static_cast<float>(-wk0);
        releaseGrowth = kAtOnce;
    }
    restitution = static_cast<float>(Word(4)) * 0.0015f;
    skidFactor = static_cast<float>(Word(5)) * -0.045f;
    speedSpread = static_cast<float>(Word(9)) * 0.01f;
    bounceLimit = static_cast<float>(Word(10)) * 10.0f;
    inheritVelocity = static_cast<float>(Word(11)) * 0.01f;
    followUpMode = Word(12);
    if (followUpMode < 0 || followUpMode > 2) {
        Report("WK12 バウンドタイプ[%d]が不正です。", followUpMode);
        followUpMode = 0;
    }
    hitCallId = Word(13);
    holdTime = HasVectors() ? Vector(3).z : 0.0f;
    callSeed = modelSeed;
    StartCallOnModel(startCallId, "WK8 CALL_NO[%d]が不正です。", EspCall::kKeepParent);
    if (AllocatePieces() == 0)
        return 0;
    D3DXMATRIX then = callMatrix;
    if (parentMatrix != nullptr)
        D3DXMatrixMultiply(&then, parentMatrix, &callMatrix);
    const D3DXVECTOR3 up = IntoModel(WorldUp(), then, true);
    for (std::uint32_t i = 0; i < boneCount; ++i) {
        const cModelNode* bone = modelObj->GetBoneAt(static_cast<int>(i));
        EspModelPiece& p = pieces[i];
        p.piecePosition = p.pieceStart = D3DXVECTOR4(Xyz(bone->translation), 1.0f);
        p.pieceRotation = bone->rotation;
        p.pieceGravityAxis = up;
        // Mode 1 allows a piece a single follow-up at its first hit, mode 2 one at every hit, and
        // mode 0 none.
        p.followUpsLeft = static_cast<std::int8_t>(followUpMode == 1 ? 1 : followUpMode == 2 ? -1 : 0);
    }
    query.BeginOwnerQuery(nullptr, 0, 0);
    // The first countdown is random, unlike the fixed interval that follows, so effects with
    // different seeds don't all run their collision tests in the same update.
    testCountdown = 1.0f + 5.0f * (1.0f - rng.Unit());
    activeTime = byCommand ? kCommandFrames : kActiveFrames;
    modelObj->SetCenterBone(-1);
    baseRadius = modelObj->GetBoundingRadius();
    maxDistance = 0.0f;
    return 1;
}

// Rows, not columns, hold the axes in this matrix convention, so the second row is the up
// direction. In radial mode it depends on where the particle stands.
D3DXVECTOR3 EspShatter::WorldUp() const
{
    const WorldGravityFrame& g = WorldGravityFrame::Get();
    if (g.mode == WorldGravityFrame::kFixed)
        return D3DXVECTOR3(g.matrix._21, g.matrix._22, g.matrix._23);
    if (g.mode == WorldGravityFrame::kRadial) {
        D3DXMATRIX m;
        g.UpRotationAt(&m, Xyz(worldPos));
        return D3DXVECTOR3(m._21, m._22, m._23);
    }
    return D3DXVECTOR3(0, 1, 0);
}

// The handle's velocity is given in world space and has to be brought into the model's space,
// where pieces move, before the inherited share is taken. Each piece draws its own random speed
// offset; with WK9 = 50 it lies within 0.5 of launchSpeed.
void EspShatter::ReleasePiece(EspModelPiece& p)
{
    D3DXVECTOR4 base(0, 0, 0, 0);
    if (handle != nullptr && (handle->flags & EspHandle::kFlagVelocity) != 0) {
        const D3DXVECTOR3 v(handle->velocity[0], handle->velocity[1], handle->velocity[2]);
        D3DXMATRIX then;
        D3DXMatrixIdentity(&then);
        if (parentMatrix != nullptr)
            then = *parentMatrix;
        base = D3DXVECTOR4(IntoModel(v, then, false) * inheritVelocity, 0.0f);
    }
    Launch(p, base, launchSpeed + rng.RangeFloat(-speedSpread, speedSpread));
}

void EspShatter::Update()
{
    EspParticle::Update();
    bool test = false;
    // During the hold neither the countdowns nor the pieces advance, so the shatter resumes
    // exactly where it stopped. Override mode 1 ends the hold, and reaching resumeTime sets it
    // here, taking effect from the next update.
    if (holdTime != 0.0f && overrideMode != 1 && frame > holdTime) {
        if (IsAlive())
            UpdateModel();
        if (resumeTime != 0.0f && frame > resumeTime)
            overrideMode = 1;
    } else {
        if (!IsAlive() || modelObj == nullptr)
            return;
        UpdateModel();
        releaseRadius += releaseGrowth;
        testCountdown -= timeScale;
        activeTime -= timeScale;
        if (testCountdown <= 0.0f) {
            testCountdown = kTestInterval;
            test = true;
        }
        // The command value is the highest bone index to release: 3.7 is cut to 3 and frees pieces
        // 0 to 3. Without a command, -1 matches no piece.
        const float commanded = byCommand && overrideMode == 2 ? std::trunc(overrideValues[0]) : -1.0f;
        for (std::uint32_t i = 0; i < boneCount; ++i) {
            EspModelPiece& p = pieces[i];
            if (p.released == 0) {
                const D3DXVECTOR3 d = Xyz(p.piecePosition) - Xyz(releaseCentre);
                if (EspStrip::Length(d) < releaseRadius || static_cast<float>(i) <= commanded)
                    ReleasePiece(p);
            } else if (activeTime > 0.0f) {
                StepPiece(p, test);
                WriteBone(i);
            }
        }
    }
    if (!IsAlive() || modelObj == nullptr)
        return;
    PlaceModel();
    // The bounds grow with the farthest piece seen: distance 50, scale 2 and a base radius of 30
    // give 130. The distance is refreshed in StepPiece on test steps only.
    modelObj->SetBoundingCube(std::max(scaleX, scaleY) * maxDistance + baseRadius);
    const cObj* follow = Follow();
    const bool pending = follow != nullptr && static_cast<const cGameObj*>(follow)->move.carrySuspended != 0;
    if (activeTime > 0.0f || pending)
        FinishModel();
}

D3DXVECTOR4 EspShatter::Skid(const D3DXVECTOR4& v4, const D3DXVECTOR3& n)
{
    const D3DXVECTOR3 v = Xyz(v4);
    // The part of v along n comes out reversed and three times the restitution: WK4 = 100 gives
    // 0.15, so a speed of 10 into the surface leaves at 4.5.
    const D3DXVECTOR3 w = (v + n * (2.0f * Dot(n, v))) * -restitution;
    const D3DXVECTOR3 along = n * Dot(w, n);
    const D3DXVECTOR3 across = w - along;
    const float x = rng.Signed();
    // skidFactor is negative for a positive WK5, which cancels the sign flip above, so a piece
    // usually slides on the way it was going. For x below -0.5 the sign differs and it kicks back
    // a little.
    const float k = (x < -0.5f ? 0.2f * x : 0.75f * (x + 1.0f)) * skidFactor;
    return D3DXVECTOR4(along + across * k, 0.0f);
}

void EspShatter::StepPiece(EspModelPiece& p, bool test)
{
    const float t = timeScale;
    // With WK10 = 3 the limit is 30: three floor hits at 10 each or ten other hits at 3 each stop
    // the piece for good. A limit of 0 never stops it.
    if (bounceLimit != 0.0f && static_cast<float>(p.bounceScore) >= bounceLimit)
        return;
    // The move uses the velocity from before this step's gravity and drag.
    const D3DXVECTOR4 step = p.pieceVelocity * t;
    p.pieceRotation = p.pieceRotation + p.pieceSpin * t;
    p.pieceSpin = p.pieceSpin * spinDamping;
    p.pieceVelocity = (p.pieceVelocity + D3DXVECTOR4(p.pieceGravityAxis * (gravity * t), 0.0f)) * Drag(t);
    if (!test) {
        p.piecePosition = p.piecePosition + step;
        return;
    }
    const D3DXMATRIX& model = modelObj->Root().world;
    const D3DXVECTOR3 to = Xyz(p.piecePosition + step);
    D3DXVECTOR3 a, b;
    const D3DXVECTOR3 from = Xyz(p.pieceStart);
    D3DXVec3TransformCoord(&a, &from, &model);
    D3DXVec3TransformCoord(&b, &to, &model);
    // The next test starts where this segment ends, so its segment also spans the updates that
    // moved without testing; testing one step alone would let pieces slip through thin walls.
    p.pieceStart = D3DXVECTOR4(to, 1.0f);
    if (query.TestSegment(D3DXVECTOR4(a, 1.0f), D3DXVECTOR4(b, 1.0f), kHitExclude, kHitType) == 0) {
        p.piecePosition = p.piecePosition + step;
    } else {
        cColckResult& hit = query.Result();
        D3DXVECTOR3 n = Xyz(hit.GetNormal());
        const WorldGravityFrame& g = WorldGravityFrame::Get();
        const bool floor = g.mode == WorldGravityFrame::kFixed ? Dot(Xyz(g.planeNormal), n) < -0.5f : n.y > 0.5f;
        // The sum is held at 255 because the score is stored in eight bits and would otherwise
        // wrap back to a low value, setting a stopped piece moving again.
        p.bounceScore = static_cast<std::uint8_t>(std::min(p.bounceScore + (floor ? kFloorScore : kOtherScore), 255));
        D3DXMATRIX inverse;
        MatrixInverse(&inverse, model);
        if (p.pieceGravityAxis.y < 0.95f) {
            D3DXVECTOR3 m;
            D3DXVec3TransformNormal(&m, &n, &inverse);
            n = EspStrip::Unit(m);
        }
        const D3DXVECTOR3 hitAt = Xyz(hit.GetPos());
        D3DXVECTOR3 local;
        D3DXVec3TransformCoord(&local, &hitAt, &inverse);
        // The piece is put just off the surface, in model space, while the follow-up below starts
        // from the world-space hit point.
        p.piecePosition = D3DXVECTOR4(local + n * 0.01f, 1.0f);
        p.pieceSpin = p.pieceSpin * 0.5f;
        p.pieceVelocity = Skid(p.pieceVelocity, n);
        if (p.followUpsLeft != 0) {
            // A negative count is unlimited and stays so.
            if (p.followUpsLeft > 0)
                --p.followUpsLeft;
            CallOwnEffect(nullptr, &hitAt, nullptr, CallFlags() | EspCall::kKeepParent, hitCallId, callSeed);
        }
    }
    maxDistance = std::max(maxDistance, EspStrip::Length(Xyz(p.piecePosition)));
}
