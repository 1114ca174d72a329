#pragma once
// What a model's draw reads of a camera: its view record, its clip
// distances and its view volume. Every camera of the camera system is one;
// the draws find them by number through the model draw services.

#include "hw/math/cCameraView.h"
#include "platform/math/D3DXMath.h"

class cDrawCamera {
public:
    virtual const Hw::cCameraView& View() const = 0;
    virtual float GetNear() const = 0;
    virtual float GetFar() const = 0;
    // 1 when the sphere may be visible.
    virtual int IsSphereVisible(const D3DXVECTOR3& centre, float radius) const = 0;

protected:
    ~cDrawCamera() = default;
};
