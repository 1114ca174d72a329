#pragma once
// The move record inside every game object: how far and by which transform
// the object was carried this frame by the mesh it stands on. Collision
// queries, attack volumes, effects and the camera read it after the move
// phase; OnMoveObjList writes it.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cGameObj;

class cObjMove {
public:
    cObjMove() { Init(); }

    // Delta and previous delta (0, 0, 0, 1), matrices identity, no owner,
    // both carry switches on, every other word 0.
    void Init();
    // Nothing carried: delta (0, 0, 0, 1), moved 0, transform identity.
    void ClearCarry();

    // The record itself: its first field is the delta.
    const D3DXVECTOR4& GetDelta() const { return delta; }
    void SetDelta(const D3DXVECTOR4& v) { delta = v; }
    // The previous delta.
    void SetVector(const D3DXVECTOR4& v) { previousDelta = v; }
    const D3DXVECTOR4& GetVector() const { return previousDelta; }
    void SetFrames(const D3DXMATRIX& previousInverse, const D3DXMATRIX& current, const D3DXMATRIX& applied);
    // An attached child takes its parent's record: everything but the
    // owner, the suspension and the leave word.
    void CopyFrom(const cObjMove& other);

    const D3DXMATRIX& GetPreviousFrameInverse() const { return previousFrameInverse; }
    const D3DXMATRIX& GetCurrentFrame() const { return currentFrame; }
    const D3DXMATRIX& GetTransform() const { return transform; }
    int IsMoved() const { return moved; }
    void SetMoved() { moved = 1; }
    int IsCarried() const { return carried; }
    void SetPending() { carrySuspended = 1; }
    void ClearPending() { carrySuspended = 0; }

    D3DXVECTOR4 delta;
    D3DXVECTOR4 previousDelta;
    std::int32_t moved;
    D3DXMATRIX previousFrameInverse;
    D3DXMATRIX currentFrame;
    D3DXMATRIX transform;
    cGameObj* owner;
    std::int32_t carryPosition;
    std::int32_t carryRotation;
    std::int32_t carried;
    std::int32_t carrySuspended;
    std::int32_t leave;
};
