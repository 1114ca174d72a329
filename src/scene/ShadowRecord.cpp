#include "scene/ShadowRecord.h"

#include "hw/app/GameFlags.h"
#include "hw/graphic/HwScreen.h"
#include "hw/graphic/cTargetTexture.h"

namespace {

constexpr int kFlagWord = 14;
constexpr std::uint32_t kFlagNoShadow = 0x40;
constexpr std::int32_t kDefaultSize = 1024;
constexpr DWORD kClearTarget = 1;
constexpr DWORD kClearZ = 2;
constexpr DWORD kClearAll = 7;

struct cShadowRecord {
    int enable = 0;
    cTargetTexture* colour = nullptr;
    cTargetTexture* depth = nullptr;
    std::int32_t size = kDefaultSize;
    std::uint32_t clearColour = 0xFFFFFFFF;
    float strength = 1.0f;
    float pending = 0.0f;
    bool hasPending = false;
    float param = 0.0f;
    int casterPass = 0;
    int receiverPass = 0;
};

cShadowRecord gShadow;
std::uint32_t gFrameCounter = 0;
std::int32_t gLastMeshGroup = 0;
std::int32_t gLastBoneCount = 0;

} // namespace

namespace ShadowRecord {

int IsShadowActive()
{
    return GameFlags::Test(kFlagWord, kFlagNoShadow) ? 0 : gShadow.enable;
}

void SetEnable(int on)
{
    gShadow.enable = on;
}

void SetTargets(cTargetTexture* colour, cTargetTexture* depth, std::int32_t size)
{
    gShadow.colour = colour;
    gShadow.depth = depth;
    gShadow.size = size;
}

void SetClearColour(std::uint32_t argb)
{
    gShadow.clearColour = argb;
}

void BeginShadow()
{
    Hw::SetRenderTarget(gShadow.depth);
    Hw::Clear(0, 1.0f, 0, kClearTarget);
    Hw::SetRenderTarget(gShadow.colour);
    Hw::Clear(gShadow.clearColour, 1.0f, 0, kClearAll);
    Hw::SetRenderTargetAt(gShadow.depth, 1);
    Hw::SetViewport(0, 0, gShadow.size, gShadow.size, 0.0f, 1.0f);
}

void EndShadow()
{
    Hw::SetBackBufferTarget();
    Hw::SetDefaultViewport();
    Hw::ClearRect(0, 0, gShadow.size, gShadow.size, 0, 1.0f, 0, kClearZ);
}

float GetShadowStrength()
{
    if (gShadow.hasPending) {
        gShadow.hasPending = false;
        return gShadow.pending;
    }
    return gShadow.strength;
}

void SetShadowStrength(float strength)
{
    gShadow.strength = strength;
}

void SetPendingStrength(float strength)
{
    gShadow.pending = strength;
    gShadow.hasPending = true;
}

float GetParam()
{
    return gShadow.param;
}

void SetParam(float value)
{
    gShadow.param = value;
}

void SetCasterPass(int on)
{
    gShadow.casterPass = on;
}

void SetReceiverPass(int on)
{
    gShadow.receiverPass = on;
}

int CasterPass()
{
    return gShadow.casterPass;
}

int ReceiverPass()
{
    return gShadow.receiverPass;
}

} // namespace ShadowRecord

namespace SceneRecord {
void CountFrame()
{
    ++gFrameCounter;
}
std::uint32_t FrameCounter()
{
    return gFrameCounter;
}
} // namespace SceneRecord

namespace BoneUploadCache {
void Reset()
{
    gLastMeshGroup = 0;
    gLastBoneCount = 0;
}
} // namespace BoneUploadCache

namespace DebugTextureViewer {
void Draw() {}
} // namespace DebugTextureViewer
