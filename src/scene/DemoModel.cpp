/*
 * Runs one looping, animated figure from a caller-owned archive image, with its own camera view
 * and light. SetPack only stores the pointer; the first Frame after the object manager has started
 * builds the figure through Start, and later frames step it. Stop drops figure and light but keeps
 * the pack, so the next Frame builds it again. The state is plain globals without a lock.
 */
#include "scene/DemoModel.h"

#include "camera/CameraManager.h"
#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "obj/ObjManager.h"
#include "model/light/LightList.h"

#include <cstdint>
#include <memory>

namespace {

constexpr char kModelName[] = "demo.wmb";
constexpr char kTextureName[] = "demo.wtb";
constexpr char kMotionName[] = "demo.mot";

} // namespace

int cDemoFigure::Setup(const void* pack, std::size_t size)
{
    Release();
    // The archive reader takes a 32-bit size, so a larger one is refused here rather than cut by
    // the cast below.
    if (pack == nullptr || size > 0xFFFFFFFFu)
        return 0;
    const cDatPack dat(pack, static_cast<std::uint32_t>(size));
    std::uint32_t modelSize = 0, textureSize = 0, motionSize = 0;
    const void* model = dat.FindByName(kModelName, &modelSize);
    const void* texture = dat.FindByName(kTextureName, &textureSize);
    void* motion = dat.FindByName(kMotionName, &motionSize);
    if (model == nullptr || texture == nullptr || motion == nullptr) {
        HwDebugPrint("[DemoModel] the demo archive lacks its model, texture bank or motion\n");
        return 0;
    }
    if (model_.Setup(model, modelSize, texture, textureSize, ObjManager::BuildContext()) != 1) {
        HwDebugPrint("[DemoModel] the demo model does not set up\n");
        // setUp_ is still 0 here, so cDemoFigure::Release would return at once; the failure paths
        // release the model themselves.
        model_.Release();
        return 0;
    }
    file_ = MotFile::Make(motion, motionSize);
    if (!file_.IsValid()) {
        HwDebugPrint("[DemoModel] the demo motion is refused\n");
        model_.Release();
        return 0;
    }
    // The motion is bound to model_ by address, which is one reason the figure must not be copied.
    motion_.Bind(&model_, Hw::GetGameHeap(Hw::kHeapGlobal));
    motion_.Play(file_, 0.0f, 0.0f, 1.0f, 0, 0);
    motion_.SetLoop();
    setUp_ = 1;
    return 1;
}

void cDemoFigure::Step()
{
    if (setUp_ == 0)
        return;
    // The motion goes first so that the matrices are built from this frame's pose, and the draw
    // then uses those matrices.
    motion_.Update();
    model_.UpdateMatrices();
    model_.SetMatricesValid(1);
    model_.DrawWithCurrentCamera();
}

void cDemoFigure::Release()
{
    if (setUp_ == 0)
        return;
    // Undone in reverse of Setup: the motion lets go while the model it is bound to still exists.
    motion_.Release();
    model_.Release();
    file_ = MotFile();
    setUp_ = 0;
}

namespace DemoModel {
namespace {

struct cDemo {
    cDemoFigure figure;
    int frames = 0;
};

const void* gPack = nullptr;
std::size_t gPackSize = 0;
std::unique_ptr<cDemo> gDemo;
// The given pack was refused: Frame does not try it again.
bool gRefused = false;
// The demo's light, a slot of the light list while the demo runs.
LightRecord* gLight = nullptr;

} // namespace

void PlaceCameraAndLight()
{
    CameraManager::MainCamera().SetScriptView(D3DXVECTOR4(0.0f, 1.5f, 7.0f, 1.0f),
                                              D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f), nullptr);
    CameraManager::SetCurrent(0);
    // One white light up and to the right of the camera.
    if (gLight == nullptr)
        gLight = LightList::AllocSlot();
    // Without a free slot the figure still runs unlit, and the next frame asks again because
    // gLight stays null.
    if (gLight == nullptr)
        return;
    gLight->type = LightRecord::kPoint;
    gLight->position = D3DXVECTOR4(6.0f, 4.0f, 4.0f, 1.0f);
    gLight->colour = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    gLight->range = 30.0f;
    gLight->groupBits = ~0u;
}

void SetPack(const void* pack, std::size_t size)
{
    // The running figure uses the old pack's memory, so it must go before the pointer changes.
    Stop();
    gPack = pack;
    gPackSize = pack != nullptr ? size : 0;
    gRefused = false;
}

int Start()
{
    if (gDemo != nullptr)
        return 1;
    if (gPack == nullptr)
        return 0;
    // Held locally until Setup succeeds, so a non-null gDemo means a figure that is set up.
    auto demo = std::make_unique<cDemo>();
    if (demo->figure.Setup(gPack, gPackSize) != 1) {
        // Only Frame looks at this flag; a direct call of Start tries the same pack again.
        gRefused = true;
        return 0;
    }
    gDemo = std::move(demo);
    return 1;
}

void Frame()
{
    // The model is built from the object manager's pools: none before the
    // game scene has started it.
    if (gDemo == nullptr && !ObjManager::IsStarted())
        return;
    if (gDemo == nullptr && (gPack == nullptr || gRefused || Start() != 1))
        return;
    // Set again each frame, so a camera or light change made elsewhere in between does not last.
    PlaceCameraAndLight();
    gDemo->figure.Step();
    ++gDemo->frames;
}

void Stop()
{
    if (gDemo == nullptr)
        return;
    LightList::FreeLight(gLight);
    gLight = nullptr;
    gDemo.reset();
}

int Running()
{
    return gDemo != nullptr ? 1 : 0;
}

int FrameCount()
{
    // The count lives in cDemo, so it restarts at 0 with each new demo.
    return gDemo != nullptr ? gDemo->frames : 0;
}

} // namespace DemoModel
