#pragma once
// The mirror request of the frame: a plane that effects set every frame they
// want a reflection, and camera 6 derived from camera 0 by reflecting it
// about that plane. The scene's transform pass ends the frame, which hands
// the request to the next frame's draw submission and to the render pass
// list's mirror pass, and clears it.

#include "platform/math/D3DXMath.h"
#include "render/cPassRequests.h"

#include <cstdint>

struct cMirrorPlane {
    static constexpr int kMainCamera = 0;
    static constexpr int kMirrorCamera = 6;

    D3DXVECTOR4 point{0.0f, 0.0f, 0.0f, 1.0f};
    D3DXVECTOR4 normal{0.0f, 0.0f, 1.0f, 1.0f}; // xyz a unit normal
    std::int32_t active = 0;
    // Only models with model flag 0x10000000, without the frustum test.
    std::int32_t restricted = 0;
    std::int32_t prevActive = 0;
    std::int32_t prevRestricted = 0;
    std::int32_t prevMode = 2;
    std::int32_t mode = 0;
    std::int32_t frameWord = 0;
    // Switched on by a mirror effect that asks for a blurred reflection.
    std::int32_t blur = 0;
    // What the mirror pass draws: the plane of the last ended frame, its
    // size (the mode word) and restriction; the pass mode is kept as set.
    cMirrorRequest pass;

    static cMirrorPlane& Get();
    static void Init();
    static void Set(const D3DXVECTOR4& point, const D3DXVECTOR4& normal, int restricted, int mode);
    static void EndFrame();
    // The mirror pass's mode: 0 clip plane, 1 render target.
    static void SetPassMode(int mode);
    // Written only when a frame ends, while no draw job runs.
    static const cMirrorRequest* PassRequest();
    // Camera 6 = camera 0 reflected about the plane, by the camera code.
    using CameraUpdate = void (*)(const cMirrorPlane& plane);
    static void SetCameraUpdate(CameraUpdate update);
    static void UpdateCamera();
    // X - 2 (n.xyz . (X - P).xyz) n over all four components.
    static D3DXVECTOR4 ReflectPoint(const D3DXVECTOR4& x, const D3DXVECTOR4& p, const D3DXVECTOR4& n);
    static D3DXVECTOR4 ReflectDirection(const D3DXVECTOR4& u, const D3DXVECTOR4& n);
};
