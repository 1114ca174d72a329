#include "hw/graphic/HwGraphic.h"

#include "hw/graphic/HwBufferManager.h"
#include "hw/graphic/HwDeviceResource.h"
#include "hw/graphic/HwDraw.h"
#include "hw/graphic/HwGraphicDevice.h"
#include "hw/graphic/HwRenderState.h"
#include "hw/graphic/HwShader.h"
#include "hw/graphic/HwVertexDeclaration.h"
#include "hw/memory/HwHeapVariable.h"

namespace Hw {
namespace {

cHeapVariable gGraphicHeap;

} // namespace

// Inputs: the parent heap. State: none of the layer exists yet. Outputs: the
// device, both buffer caches, the standard declarations, the initial render
// states and the layer's heap; 0 at the first failure.
int GraphicStartup(cHeap* heap, int /*ignored*/)
{
    SetVideoMemoryUsed(0);
    if (CreateGraphicDevice() == 0)
        return 0;
    if (VertexBufferManager::Startup() == 0 || IndexBufferManager::Startup() == 0)
        return 0;
    if (CreateStandardDeclarations() == 0)
        return 0;
    ApplyInitialRenderStates();
    if (heap == nullptr || gGraphicHeap.Create(kGraphicChildHeapSize, heap) == 0)
        return 0;
    SetForcedAlphaWrite(0);
    return 1;
}

void GraphicShutdown()
{
    ReleaseStandardDeclarations();
    VertexBufferManager::Shutdown();
    IndexBufferManager::Shutdown();
    ShutdownDeviceResources();
    ReleaseGraphicDevice();
    if (gGraphicHeap.IsCreated() != 0)
        gGraphicHeap.Destroy();
}

cHeap* GetGraphicHeap()
{
    return gGraphicHeap.IsCreated() != 0 ? &gGraphicHeap : nullptr;
}

void RestoreDeviceStates()
{
    InvalidateShaderCache();
    UnbindAll();
    ApplyInitialRenderStates();
}

} // namespace Hw
