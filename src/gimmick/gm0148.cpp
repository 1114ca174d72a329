#include "gimmick/gm0148.h"

#include "file/FileRegistry.h"
#include "hw/debug/HwDebug.h"

#include <cstdio>

namespace {

constexpr int kGm0148FirstMotion = 0x70f;
constexpr int kGm0148LayerA = 0x711, kGm0148LayerB = 0x712;
constexpr float kGm0148Blend = 6.0f;

MotFile Gm0148Motion(int number)
{
    char path[40];
    std::snprintf(path, sizeof(path), "gm0148.dat\\gm0148_%03x.mot", static_cast<unsigned>(number));
    std::uint32_t size = 0;
    void* data = FindFile(path, &size);
    return data != nullptr ? MotFile::Make(data, size) : MotFile{};
}

} // namespace

gm0148* gm0148::Of(cObj* object)
{
    return object != nullptr ? dynamic_cast<gm0148*>(object) : nullptr;
}

void gm0148::PlayMotion(int type)
{
    if (type < 0)
        return;
    motionType = type;
    ++motionStarts;
    const MotFile m = Gm0148Motion(kGm0148FirstMotion + type);
    if (!m.IsValid()) {
        HwDebugPrint("[gm0148] motion type %d is missing\n", type);
        return;
    }
    motion.Play(m, kGm0148Blend, 0.0f, timeScale, 0, 0);
    leanLayerA = leanLayerB = nullptr;
    if (type == kStance) {
        const MotFile a = Gm0148Motion(kGm0148LayerA), b = Gm0148Motion(kGm0148LayerB);
        if (a.IsValid())
            leanLayerA = motion.AddLayer(a, 0.0f, 0);
        if (b.IsValid())
            leanLayerB = motion.AddLayer(b, 0.0f, 0);
    }
}

void gm0148::SetLeanWeights(float a, float b)
{
    leanWeights[0] = a;
    leanWeights[1] = b;
    if (leanLayerA != nullptr)
        leanLayerA->weight = a;
    if (leanLayerB != nullptr)
        leanLayerB->weight = b;
}

void gm0148::DriveMotion()
{
    motion.Update();
    externalDriveFrame = 1;
}

void gm0148::Update()
{
    if (externalDriveFrame != 0)
        externalDriveFrame = 0;
    else
        motion.Update();
    UpdateMatrices();
}

void gm0148::PostUpdate()
{
    if (keepActiveFrame == 0)
        Deactivate();
    keepActiveFrame = 1;
}
