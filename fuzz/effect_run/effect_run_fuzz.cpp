// A core effect block run: the bytes are registered as the core bank;
// when accepted, effects 0-7 are started and run for 12 frames of update
// and draw-list building, every record rendered on the reference backend
// in the first and the last, then everything is killed and the bank
// released.

#include "camera/CameraManager.h"
#include "camera/CameraModelHooks.h"
#include "camera/CameraShakeManager.h"
#include "camera/cCameraBase.h"
#include "esp/EspBankTable.h"
#include "esp/EspCallEffect.h"
#include "esp/EspCore.h"
#include "esp/EspInstance.h"
#include "esp/EspManager.h"
#include "esp/EspMaterialSlots.h"
#include "esp/EspRuntime.h"
#include "esp/shader/EspShaders.h"
#include "file/cDatPack.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwFrameGeometryBuffer.h"
#include "hw/graphic/HwGraphic.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/TextureBankTable.h"
#include "hw/graphic/cDrawItem.h"
#include "hw/math/cRandom.h"
#include "hw/memory/HwHeapOneTime.h"
#include "hw/memory/HwHeapOs.h"
#include "model/ModelDrawServices.h"
#include "obj/DeferredDraw.h"
#include "model/light/LightList.h"
#include "platform/gpu/ref/RefBackend.h"
#include "render/OTGManager.h"
#include "render/shader/ShaderPack.h"

#include <fstream>
#include <memory>
#include <vector>

namespace {

constexpr std::uint32_t kCoreOwner = 1;
constexpr int kEffects = 8;
// Past the seeds' particle lives (8 frames); more frames only pile up
// particles an input can ask for with its own counts.
constexpr int kFrames = 12;
// The records are rendered on the reference backend in these frames only:
// the first, with the effects just started, and the last, with what their
// lives left.
constexpr bool RendersIn(int frame)
{
    return frame == 0 || frame == kFrames - 1;
}

struct cStartup {
    Hw::cHeapSystem heap;
    Hw::cHeapOneTime frameHeap;
    std::vector<std::uint8_t> packBytes;
    cDatPack pack;
    bool shaders = false;

    std::shared_ptr<cRefBackend> backend = std::make_shared<cRefBackend>();

    cStartup()
    {
        // Nothing reads the draws back: building their records is no
        // effect work.
        backend->SetDrawRecording(false);
        auto made = backend;
        GpuSetDefaultBackendMaker([made] { return made; });
        Hw::SetDisplaySize(64, 32);
        Hw::SetViewportSize(64, 32);
        Hw::SetRenderSize(64, 32);
        heap.Create(128 << 20);
        Hw::GraphicStartup(&heap, 0);
        TextureBankTable::Startup(&heap);
        // One read of the whole pack: byte by byte it takes a good part
        // of a short run.
        std::ifstream in(ZV_SHADER_PACK_PATH, std::ios::binary | std::ios::ate);
        const std::streamsize bytes = in ? static_cast<std::streamsize>(in.tellg()) : 0;
        packBytes.resize(bytes > 0 ? static_cast<std::size_t>(bytes) : 0);
        in.seekg(0);
        if (bytes > 0 && !in.read(reinterpret_cast<char*>(packBytes.data()), bytes))
            packBytes.clear();
        pack.Set(packBytes.data(), static_cast<std::uint32_t>(packBytes.size()));
        ShaderPack::Set(&pack);
        shaders = EspShaders::CreateFirst() == 1 && EspShaders::CreateSecond() == 1;
        OTGManager::Startup(nullptr, &heap);
        DeferredDrawPool::Init(&heap);
        frameHeap.Create(Hw::kFrameGeometryHeapBytes, &heap);
        ModelDrawServices::SetWorkerHeapSource([] { return Frame(); });
        CameraManager::Init();
        InstallCameraModelHooks();
        CameraManager::SetCurrent(0);
        CameraManager::GetCamera(0)->View().Set(D3DXVECTOR4(0, 50, -200, 1), D3DXVECTOR4(0, 0, 0, 1),
                                                D3DXVECTOR4(0, 1, 0, 0));
        CameraManager::GetCamera(0)->UpdateView();
        CameraShakeManager::Startup();
        LightList::Init();
        EspManager::Init(&heap);
    }
    ~cStartup()
    {
        EspManager::Shutdown();
        EspShaders::ReleaseAll();
        ShaderPack::Set(nullptr);
        CameraShakeManager::Shutdown();
        CameraManager::Release();
        ModelDrawServices::SetWorkerHeapSource(nullptr);
        frameHeap.Destroy();
        DeferredDrawPool::Free();
        OTGManager::Cleanup();
        TextureBankTable::ReleaseAll();
        Hw::GraphicShutdown();
        heap.Destroy();
        GpuSetDefaultBackendMaker(nullptr);
    }
    static Hw::cHeapOneTime* Frame();
};

cStartup& Startup()
{
    static cStartup startup;
    return startup;
}

Hw::cHeapOneTime* cStartup::Frame()
{
    return &Startup().frameHeap;
}

// Every record the instances entered this frame, rendered in order.
void RenderRecords()
{
    const EspInstanceList& list = EspManager::Instances().CreationOrder();
    for (const EspInstanceList::Node* n = list.First(); n != nullptr && n != list.End(); n = n->next)
        for (const DeferredDrawEntry* e = n->instance->drawEntry.first; e != nullptr; e = e->next)
            if (e->item != nullptr)
                e->item->Draw();
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    cStartup& s = Startup();
    // The generator the effects' seeds come from starts afresh: an input
    // runs the same whatever ran before it.
    gRandom.Reset();
    std::vector<std::uint8_t> block(data, data + size);
    EspManager::RegisterBank(kCoreOwner, "CORE", block.data(), block.size());
    if (EspManager::FindBank(kCoreOwner) != nullptr) {
        for (int e = 0; e < kEffects; ++e) {
            const D3DXVECTOR3 at(0, 0, 0);
            EspManager::CallEffectAt(kCoreOwner, e, nullptr, &at, nullptr, 0, nullptr, 0);
        }
        for (int f = 0; f < kFrames; ++f) {
            EspManager::Update();
            EspManager::Reclaim();
            s.frameHeap.Reset();
            DeferredDrawPool::Reset();
            EspManager::PrepareDraw();
            if (s.shaders && RendersIn(f) && Hw::BeginFrame() == 1) {
                RenderRecords();
                Hw::EndFrame();
            }
            // The reference backend's log keeps what it was sent: not across frames.
            s.backend->ClearLog();
            // The records are rendered from the instances' entries above and
            // never enter the ordering tables: no flip of them is needed.
            EspManager::DrawPostPass();
        }
        EspManager::KillAll();
        EspManager::Reclaim();
        EspManager::ReleaseBank(kCoreOwner, 1);
        // What the run left in the manager beside its instances (force
        // fields, the height field, flare layers, list masks, material
        // slots) is cleared for the next input, the set-up kept; a refused
        // bank leaves nothing.
        EspManager::ClearForceFields();
        EspManager::FreeHeightField();
        EspManager::ClearFlareLayers();
        EspManager::ClearListMasks();
        EspManager::ResetMaterialSlots(0);
    }
    TextureBankTable::ReleaseRange(block.data(), block.size());
    return 0;
}
