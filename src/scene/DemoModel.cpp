#include "scene/DemoModel.h"

#include "camera/CameraManager.h"
#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/MotFile.h"
#include "model/cModel.h"
#include "model/cMotion.h"
#include "obj/ObjManager.h"
#include "obj/light/LightList.h"

#include <cstdint>
#include <memory>

namespace DemoModel {
namespace {

constexpr char kModelName[] = "demo.wmb";
constexpr char kTextureName[] = "demo.wtb";
constexpr char kMotionName[] = "demo.mot";

struct cDemo {
    cModel model;
    cMotion motion;
    MotFile file;
    LightRecord light;
    int frames = 0;
};

const void* gPack = nullptr;
std::size_t gPackSize = 0;
std::unique_ptr<cDemo> gDemo;

void PlaceCamera()
{
    cCamera* camera = CameraManager::GetCamera(0);
    if (camera == nullptr)
        return;
    camera->LookAt(D3DXVECTOR4(0.0f, 1.5f, 7.0f, 1.0f), D3DXVECTOR4(0.0f, 1.5f, 0.0f, 1.0f),
                   D3DXVECTOR4(0.0f, 1.0f, 0.0f, 0.0f));
    CameraManager::SetCurrentCamera(0);
}

} // namespace

void SetPack(const void* pack, std::size_t size)
{
    Stop();
    gPack = pack;
    gPackSize = pack != nullptr ? size : 0;
}

int Start()
{
    if (gDemo != nullptr)
        return 1;
    if (gPack == nullptr || gPackSize > 0xFFFFFFFFu)
        return 0;
    const cDatPack pack(gPack, static_cast<std::uint32_t>(gPackSize));
    std::uint32_t modelSize = 0, textureSize = 0, motionSize = 0;
    const void* model = pack.FindByName(kModelName, &modelSize);
    const void* texture = pack.FindByName(kTextureName, &textureSize);
    void* motion = pack.FindByName(kMotionName, &motionSize);
    if (model == nullptr || texture == nullptr || motion == nullptr) {
        HwDebugPrint("[DemoModel] the demo archive lacks its model, texture bank or motion\n");
        return 0;
    }
    auto demo = std::make_unique<cDemo>();
    if (demo->model.Setup(model, modelSize, texture, textureSize, ObjManager::BuildContext()) != 1) {
        HwDebugPrint("[DemoModel] the demo model does not set up\n");
        return 0;
    }
    demo->file = MotFile::Make(motion, motionSize);
    if (!demo->file.IsValid()) {
        HwDebugPrint("[DemoModel] the demo motion is refused\n");
        demo->model.Release();
        return 0;
    }
    demo->motion.Bind(&demo->model, Hw::GetGameHeap(Hw::kHeapGlobal));
    demo->motion.Play(demo->file, 0.0f, 0.0f, 1.0f, 0, 0);
    demo->motion.SetLoop();
    // One white light up and to the right of the camera.
    demo->light.flags = LightRecord::kInUse;
    demo->light.position = D3DXVECTOR4(6.0f, 4.0f, 4.0f, 1.0f);
    demo->light.colour = D3DXVECTOR4(1.0f, 1.0f, 1.0f, 1.0f);
    demo->light.range = 30.0f;
    gDemo = std::move(demo);
    return 1;
}

void Frame()
{
    if (gDemo == nullptr && (gPack == nullptr || Start() != 1))
        return;
    cDemo& d = *gDemo;
    PlaceCamera();
    LightList::SetPair(&d.light, nullptr);
    d.motion.Update();
    d.model.UpdateMatrices();
    d.model.SetMatricesValid(1);
    d.model.DrawWithCurrentCamera();
    ++d.frames;
}

void Stop()
{
    if (gDemo == nullptr)
        return;
    LightList::SetPair(nullptr, nullptr);
    gDemo->motion.Release();
    gDemo->model.Release();
    gDemo.reset();
}

int Running()
{
    return gDemo != nullptr ? 1 : 0;
}

int FrameCount()
{
    return gDemo != nullptr ? gDemo->frames : 0;
}

} // namespace DemoModel
