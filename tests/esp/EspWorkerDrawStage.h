#pragma once

// What drawing effects from the five move workers needs, for a test or a
// benchmark: the ordering tables and entry pools on `parent`, a frame
// geometry heap per worker handed out by worker index, camera 0 at
// z = -100 looking at the origin, and the option that draws everything.

#include "camera/CameraManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspManager.h"
#include "hw/app/GameFlags.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/memory/HwHeapOneTime.h"
#include "model/ModelDrawServices.h"
#include "obj/DeferredDraw.h"
#include "render/OTGManager.h"

#include <cstdint>

namespace esp_stage {

class cWorkerDrawStage {
public:
    static constexpr int kWorkers = 5;

    explicit cWorkerDrawStage(Hw::cHeap* parent)
    {
        if (OTGManager::Startup(nullptr, parent) != 1)
            return;
        otg_ = true;
        DeferredDrawPool::Init(parent);
        for (Hw::cHeapOneTime& h : Heaps())
            if (h.Create(Hw::kFrameGeometryHeapBytes, parent) != 1)
                return;
        ModelDrawServices::SetWorkerHeapSource([] { return &Heaps()[EspManager::WorkerIndex()]; });
        CameraManager::Init();
        CameraManager::SetCurrent(0);
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 0, -100, 1), D3DXVECTOR4(0, 0, 0, 1),
                                                D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        EspManager::CaptureDrawCamera();
        GameFlags::SetBits(kOptionWord, kDrawEverything);
        ok_ = true;
    }
    ~cWorkerDrawStage()
    {
        if (ok_) {
            GameFlags::ClearBits(kOptionWord, kDrawEverything);
            CameraManager::Release();
            ModelDrawServices::SetWorkerHeapSource(nullptr);
        }
        for (Hw::cHeapOneTime& h : Heaps())
            h.Destroy();
        if (otg_) {
            DeferredDrawPool::Free();
            OTGManager::Cleanup();
        }
    }
    cWorkerDrawStage(const cWorkerDrawStage&) = delete;
    cWorkerDrawStage& operator=(const cWorkerDrawStage&) = delete;

    bool Ok() const { return ok_; }
    static Hw::cHeapOneTime (&Heaps())[kWorkers]
    {
        static Hw::cHeapOneTime heaps[kWorkers];
        return heaps;
    }

private:
    static constexpr int kOptionWord = 14;
    static constexpr std::uint32_t kDrawEverything = 0x8000000;
    bool otg_ = false;
    bool ok_ = false;
};

} // namespace esp_stage
