/*
 * Keeps the carry record in a neutral state, zero delta with w 1 and identity matrices, until a
 * carry is written, and copies it from one object to another.
 */
#include "obj/cObjMove.h"

namespace {

constexpr D3DXVECTOR4 kNoDelta(0.0f, 0.0f, 0.0f, 1.0f);

} // namespace

void cObjMove::Init()
{
    delta = previousDelta = kNoDelta;
    moved = 0;
    D3DXMatrixIdentity(&previousFrameInverse);
    D3DXMatrixIdentity(&currentFrame);
    D3DXMatrixIdentity(&transform);
    owner = nullptr;
    carryPosition = 1;
    carryRotation = 1;
    carried = 0;
    carrySuspended = 0;
    leave = 0;
}

// Leaves previousDelta, both frame matrices and the carried word as they stand, so readers of
// those still see the earlier values.
void cObjMove::ClearCarry()
{
    delta = kNoDelta;
    moved = 0;
    D3DXMatrixIdentity(&transform);
}

void cObjMove::SetFrames(const D3DXMATRIX& previousInverse, const D3DXMATRIX& current, const D3DXMATRIX& applied)
{
    previousFrameInverse = previousInverse;
    currentFrame = current;
    transform = applied;
}

void cObjMove::CopyFrom(const cObjMove& other)
{
    delta = other.delta;
    previousDelta = other.previousDelta;
    moved = other.moved;
    SetFrames(other.previousFrameInverse, other.currentFrame, other.transform);
    carryPosition = other.carryPosition;
    carryRotation = other.carryRotation;
    carried = other.carried;
}
