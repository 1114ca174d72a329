#pragma once
// Where a motion's camera tracks go: the current camera's lens angle, and
// its direct view for the frame, which follows a bone of the motion's model.
// The camera code implements it and installs it; without one the tracks
// move no camera.

#include "platform/math/D3DXMath.h"

#include <cstdint>

class cModel;

// Where an attachment or a direct view follows an object: its model (bones)
// and its retired state.
struct cCameraAttachTarget {
    cModel* model = nullptr;
    const std::int32_t* state = nullptr; // bit 0: retired; null: never
    bool Retired() const { return state != nullptr && (*state & 1) != 0; }
};

class cMotionCameraSink {
public:
    // Bones at and above it: none.
    static constexpr int kNoBone = 240;

    virtual float GetFovy() = 0;
    // The target must outlive the frame's use of it.
    virtual void SetMotionCamera(const D3DXVECTOR4& eye, const D3DXVECTOR4& target, const D3DXVECTOR4& up, float roll,
                                 float fovy, const cCameraAttachTarget* object, int bone) = 0;

    // Null: none.
    static void Set(cMotionCameraSink* sink);
    static cMotionCameraSink* Get();

protected:
    ~cMotionCameraSink() = default;
};
