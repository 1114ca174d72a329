/*
 * Measures and projects points against whatever camera is current, fades alpha by distance, and
 * hands out frame memory for draw records. Without a camera, distances are measured from the
 * origin, because EyeDistance builds on Eye. Nothing is kept between calls, and callers of
 * TakeFrameBytes must accept null.
 */
#include "esp/type/EspTypeCommon.h"

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspInstance.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"

namespace EspTypeCommon {

namespace {

constexpr float kScreenW = 1280.0f;
constexpr float kScreenH = 720.0f;
constexpr float kBelowScreen = 1080.0f;
constexpr const char* kNoBuffer = "プリミティブバッファが不足しています";

} // namespace

D3DXVECTOR3 Eye()
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return D3DXVECTOR3(0, 0, 0);
    const D3DXVECTOR4& e = camera->View().GetEye();
    return D3DXVECTOR3(e.x, e.y, e.z);
}

float EyeDistance(const D3DXVECTOR4& p)
{
    const D3DXVECTOR3 d = Eye() - D3DXVECTOR3(p.x, p.y, p.z);
    return D3DXVec3Length(&d);
}

D3DXVECTOR3 ProjectToScreen(const D3DXVECTOR3& p, float mirrorY)
{
    const cCameraBase* camera = CameraManager::GetCurrentCamera();
    if (camera == nullptr)
        return D3DXVECTOR3(kScreenW * 0.5f, kScreenH * 0.5f, 0.0f);
    D3DXVECTOR3 s;
    camera->ProjectToScreen(&s, p);
    // The mirrored point only supplies the side and the depth: x is reflected, so 300 becomes 980,
    // and y is pinned below the 720-line screen whatever was projected.
    if (s.z >= 1.0f) {
        const D3DXVECTOR3 eye = Eye();
        camera->ProjectToScreen(&s, D3DXVECTOR3(2.0f * eye.x - p.x, mirrorY, 2.0f * eye.z - p.z));
        s.x = kScreenW - s.x;
        s.y = kBelowScreen;
    }
    return s;
}

// With a = 0.8, start = 100 and far = 200, a distance of 150 gives 0.8 * (1 - 0.5) = 0.4.
float DistanceFade(float a, float d, float far, float start)
{
    if (d > far)
        return 0.0f;
    // A fade of no length (start = far) leaves the alpha at d = far.
    if (d >= start && far > start)
        return a * (1.0f - (d - start) / (far - start));
    return a;
}

void* TakeFrameBytes(const EspInstance& owner, std::size_t size, std::size_t align)
{
    Hw::cHeapOneTime* heap = ModelDrawServices::WorkerHeap();
    void* block = heap != nullptr && heap->IsCreated() != 0 ? heap->Alloc(size, align, Hw::kAllocNormal) : nullptr;
    if (block == nullptr)
        owner.Report("%s", kNoBuffer);
    return block;
}

} // namespace EspTypeCommon
