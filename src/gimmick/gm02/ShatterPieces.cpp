/*
 * Flies, bounces and restores the broken pieces of an object, one record and one bone at a time.
 * Launch fills a record from the bone, Move carries it through the flight, and Drift and Return
 * bring it back. The record's work matrix is the true state; every step ends by copying it to the
 * bone through Show. Return also needs the rest matrix, which Launch doesn't write, so it must be
 * recorded before the pieces are moved.
 */
#include "gimmick/gm02/ShatterPieces.h"

#include "hit/ColQueryThread.h"
#include "hw/math/HwMatrix.h"
#include "hw/math/cRandom.h"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace {

D3DXVECTOR4 PieceTranslation(const D3DXMATRIX& m)
{
    return D3DXVECTOR4(m._41, m._42, m._43, m._44);
}

void SetPieceTranslation(D3DXMATRIX& m, const D3DXVECTOR4& p)
{
    m._41 = p.x;
    m._42 = p.y;
    m._43 = p.z;
    m._44 = p.w;
}

// The factor isn't clamped: 0 gives a, 1 gives b, and a larger one goes past b.
D3DXVECTOR4 BlendPoint(const D3DXVECTOR4& a, const D3DXVECTOR4& b, float h)
{
    return D3DXVECTOR4(a.x * (1.0f - h) + b.x * h, a.y * (1.0f - h) + b.y * h, a.z * (1.0f - h) + b.z * h,
                       a.w * (1.0f - h) + b.w * h);
}

float PieceSpeed(const D3DXVECTOR4& v)
{
    return std::sqrt(v.x * v.x + v.y * v.y + v.z * v.z);
}

// The matrix's axis (row n) turned toward the other's.
void TurnAxisToward(D3DXMATRIX& work, const D3DXMATRIX& rest, int n, float rate)
{
    const D3DXVECTOR3 from(work(n, 0), work(n, 1), work(n, 2));
    const D3DXVECTOR3 to(rest(n, 0), rest(n, 1), rest(n, 2));
    // The hint is another axis of the same matrix, so it is never the one being turned.
    const D3DXVECTOR3 hint = n == 1 ? D3DXVECTOR3(work._31, work._32, work._33) : D3DXVECTOR3(work._21, work._22, work._23);
    D3DXMATRIX turn;
    MatrixTurnToward(&turn, from, to, hint, rate, std::numbers::pi_v<float>);
    // Multiplied on the right, the turn also swings the translation row, so the caller has to put
    // that back.
    D3DXMatrixMultiply(&work, &work, &turn);
}

} // namespace

void ShatterPieceRules::ReflectVelocity(D3DXVECTOR4& v, const D3DXVECTOR4& n)
{
    const float d = v.x * n.x + v.y * n.y + v.z * n.z;
    v.x -= 2.0f * d * n.x;
    v.y -= 2.0f * d * n.y;
    v.z -= 2.0f * d * n.z;
}

int ShatterPieceRules::MovePiece(D3DXVECTOR4& position, const D3DXVECTOR4& from, D3DXVECTOR4& velocity)
{
    int met = 0;
    cColInfo segment;
    // The segment test catches a piece that would pass right through a thin surface within one
    // frame.
    if (ColQueryThreadSegment(&segment, from, position, 0, 0, nullptr) != 0) {
        position = D3DXVECTOR4(segment.position.x, segment.position.y, segment.position.z, position.w);
        met = 1;
    }
    cColInfo sphere;
    if (ColQueryThreadSphereInfo(&sphere, position, kRadius, 0, 0, nullptr) != 0) {
        const D3DXVECTOR4& n = sphere.normal;
        // The centre ends one radius off the contact: on a floor at height 0 with its normal up,
        // at 0.2.
        position = D3DXVECTOR4(sphere.position.x + kRadius * n.x, sphere.position.y + kRadius * n.y,
                               sphere.position.z + kRadius * n.z, position.w);
        met = 1;
        // Only a piece moving into the surface bounces, so one already leaving isn't turned back
        // into it. Falling at 0.1 on a flat floor, it leaves at 0.06.
        if (velocity.x * n.x + velocity.y * n.y + velocity.z * n.z < 0.0f) {
            ReflectVelocity(velocity, n);
            velocity.x *= kBounceKeep;
            velocity.y *= kBounceKeep;
            velocity.z *= kBounceKeep;
        }
    }
    return met;
}

void ShatterPieceRules::TurnTowardRest(D3DXMATRIX& work, const D3DXMATRIX& rest, float rate)
{
    const D3DXVECTOR4 at = PieceTranslation(work);
    TurnAxisToward(work, rest, 1, rate);
    TurnAxisToward(work, rest, 2, rate);
    SetPieceTranslation(work, at);
}

D3DXVECTOR4 ShatterPieceRules::RandomSpinAxis(float w)
{
    const float x = gRandom.RangeFloat(-1.0f, 1.0f);
    const float y = gRandom.RangeFloat(-1.0f, 1.0f);
    const float z = gRandom.RangeFloat(-1.0f, 1.0f);
    const float sq = x * x + y * y + z * z;
    if (!(sq > 0.0f))
        return D3DXVECTOR4(1.0f, 0.0f, 0.0f, 1.0f);
    const float l = std::sqrt(sq);
    return D3DXVECTOR4(x / l, y / l, z / l, w);
}

void ShatterPieceRules::Spin(D3DXMATRIX& work, const D3DXVECTOR4& axis, float angle)
{
    const D3DXVECTOR3 a(axis.x, axis.y, axis.z);
    D3DXQUATERNION q;
    D3DXQuaternionRotationAxis(&q, &a, angle);
    D3DXMATRIX r;
    D3DXMatrixRotationQuaternion(&r, &q);
    const D3DXVECTOR4 at = PieceTranslation(work);
    // With the translation left in, the multiply would swing the piece around the world's origin
    // instead of its own.
    SetPieceTranslation(work, D3DXVECTOR4(0.0f, 0.0f, 0.0f, 1.0f));
    D3DXMatrixMultiply(&work, &work, &r);
    SetPieceTranslation(work, at);
}

void ShatterPieceRules::Launch(ShatterPiece& p, const cModelNode& bone, int index)
{
    // Sideways speed is at most 0.05 on each axis and upward speed 0.225 to 0.3; against gravity
    // of 0.01 the fastest piece climbs for about 30 frames at a dt of 1.
    p.velocity.x = gRandom.RangeFloat(-0.1f, 0.1f) * 0.5f;
    p.velocity.y = gRandom.RangeFloat(0.75f, 1.0f) * 0.3f;
    p.velocity.z = gRandom.RangeFloat(-0.1f, 0.1f) * 0.5f;
    p.spinAxis = RandomSpinAxis(p.spinAxis.w);
    p.bouncesLeft = kLaunchBounces;
    p.active = 1;
    p.work = bone.world;
    p.settleTimer = kSettleFrames;
    // A piece that stops before its settle timer runs out returns from here.
    p.settlePosition = PieceTranslation(p.work);
    p.restoreDelay = kDelayPerPiece * static_cast<float>(index);
}

void ShatterPieceRules::Show(const ShatterPiece& p, cModelNode& bone)
{
    bone.world = p.work;
    bone.flags |= cModelNode::kWorldFixed;
}

void ShatterPieceRules::Move(ShatterPiece& p, cModelNode& bone, float dt, eSpin spin)
{
    if (p.active == 0) {
        Show(p, bone);
        return;
    }
    const D3DXVECTOR4 from = PieceTranslation(p.work);
    // Gravity comes before the move, so a speed of 0.3 is already 0.29 when the first step is
    // taken at a dt of 1.
    p.velocity.y -= kGravity * dt;
    D3DXVECTOR4 to(from.x + p.velocity.x * dt, from.y + p.velocity.y * dt, from.z + p.velocity.z * dt, from.w);
    // Once the timer is at or below 0 this block is skipped, so the settle position is stored a
    // single time per launch.
    if (p.settleTimer > 0.0f) {
        p.settleTimer -= dt;
        if (p.settleTimer <= 0.0f)
            p.settlePosition = to;
    }
    if (MovePiece(to, from, p.velocity) != 0) {
        p.spinAxis = RandomSpinAxis(p.spinAxis.w);
        // Each frame with contact costs one bounce, reflected or not, so a piece lying on the
        // ground also runs out and stops.
        if (--p.bouncesLeft < 1)
            p.active = 0;
    }
    const float speed = PieceSpeed(p.velocity);
    // Both spins reach their limit at a speed of 0.1: 15 degrees for the shatter spin, 30 for the
    // scattered one.
    const float angle = spin == kSpinShatter ? std::min(speed * kShatterSpinRate, kShatterSpinMax) * dt
                                             : std::min(speed * kScatterSpinRate, kScatterSpinMax);
    Spin(p.work, p.spinAxis, angle);
    SetPieceTranslation(p.work, to);
    Show(p, bone);
}

void ShatterPieceRules::Drift(ShatterPiece& p, cModelNode& bone, float dt)
{
    // Covers a share of what is left: at a dt of 1, a distance of 1 becomes 0.95, then 0.9025.
    SetPieceTranslation(p.work, BlendPoint(PieceTranslation(p.work), p.settlePosition, kDriftRate * dt));
    Spin(p.work, p.spinAxis, kRestoreTurn);
    Show(p, bone);
}

void ShatterPieceRules::Return(ShatterPiece& p, cModelNode& bone, float dt)
{
    // Only the position waits. At a dt of 1, piece 2 has a delay of 6, stays put for six frames
    // and moves in the seventh.
    if (p.restoreDelay > 0.0f)
        p.restoreDelay -= dt;
    else
        SetPieceTranslation(p.work, BlendPoint(PieceTranslation(p.work), PieceTranslation(p.rest), kReturnRate * dt));
    TurnTowardRest(p.work, p.rest, kTurnRate * dt);
    Show(p, bone);
}
