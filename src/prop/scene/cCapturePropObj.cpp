/*
 * Puts a captured picture on mesh 0, from the prop's own half-size slot or from the shared
 * texture. The constructor takes both from the pool, Init refuses to go on without them, and the
 * destructor gives them back. SetCaptureMode records the choice in captureOn and showShared;
 * PostUpdate picks the texture from showShared.
 */
#include "prop/scene/cCapturePropObj.h"

#include "event/EventSystem.h"
#include "hw/graphic/HwScreen.h"
#include "hw/memory/HwHeapLayout.h"
#include "model/cModelMesh.h"
#include "scene/CaptureTexturePool.h"

namespace {

constexpr int kLayer = 14;

} // namespace

cCapturePropObj::cCapturePropObj(const ObjClass& cls, std::byte* storage) : cCatalogueObj<cScenePropObj>(cls, storage)
{
    // The event's heap is tried first. The default heap steps in when there is no event heap, and
    // again below when an acquisition fails.
    Hw::cHeap* heap = GetCurrentEventHeap();
    if (heap == nullptr)
        heap = Hw::GetDefaultHeap();
    // Half in each direction: a 1280 by 720 render gives a 640 by 360 slot, a quarter of the
    // pixels.
    const int w = Hw::GetRenderWidth() / 2;
    const int h = Hw::GetRenderHeight() / 2;
    captureSlot = CaptureTexturePool::Acquire(w, h, heap);
    if (captureSlot < 0)
        captureSlot = CaptureTexturePool::Acquire(w, h, Hw::GetDefaultHeap());
    sharedTaken = CaptureTexturePool::AcquireShared(heap);
    if (sharedTaken == 0)
        sharedTaken = CaptureTexturePool::AcquireShared(Hw::GetDefaultHeap());
}

cCapturePropObj::~cCapturePropObj()
{
    CaptureTexturePool::Release(captureSlot);
    captureSlot = -1;
    // Given back just when this object obtained it, so acquires and releases of the shared texture
    // stay paired.
    if (sharedTaken != 0)
        CaptureTexturePool::ReleaseShared();
    sharedTaken = 0;
}

int cCapturePropObj::Init()
{
    if (cScenePropObj::Init() == 0 || captureSlot < 0 || sharedTaken == 0)
        return 0;
    const cTextureBank* texture = CaptureTexturePool::GetTexture(captureSlot);
    cModelMesh* mesh = GetMesh(0);
    if (texture == nullptr || mesh == nullptr)
        return 0;
    mesh->SetOverrideTexture(texture, 0);
    // The prop starts on its own slot with the capture off, until SetCaptureMode is called.
    showShared = 0;
    captureOn = 0;
    CaptureTexturePool::SetCapture(captureSlot, 0);
    SetDrawLayer(kLayer);
    SetLayer14Word(1);
    return 1;
}

void cCapturePropObj::PostUpdate()
{
    if (captureSlot < 0)
        return;
    if (objId != kOwnColourId)
        SetColor(kBrightness, kBrightness, kBrightness, 1.0f);
    const cTextureBank* texture =
        showShared != 0 ? CaptureTexturePool::GetSharedTexture() : CaptureTexturePool::GetTexture(captureSlot);
    cModelMesh* mesh = GetMesh(0);
    if (texture == nullptr || mesh == nullptr)
        return;
    // Set again every frame because SetCaptureMode changes showShared without touching the mesh.
    mesh->SetOverrideTexture(texture, 0);
    cScenePropObj::PostUpdate();
}

void cCapturePropObj::Disable()
{
    flags.fetch_or(kFlagDisabled);
    // captureOn is left as it was, so Enable can restore the capture state that held before, or
    // one chosen in between.
    CaptureTexturePool::SetCapture(captureSlot, 0);
}

void cCapturePropObj::Enable()
{
    flags.fetch_and(~kFlagDisabled);
    CaptureTexturePool::SetCapture(captureSlot, captureOn);
}

void cCapturePropObj::SetCaptureMode(int mode)
{
    if (captureSlot < 0)
        return;
    switch (mode) {
    case 0:
        captureOn = 1;
        showShared = 1;
        break;
    case 1:
        captureOn = 0;
        showShared = 0;
        break;
    case 2:
        captureOn = 0;
        showShared = 1;
        break;
    default:
        break;
    }
    CaptureTexturePool::SetCapture(captureSlot, captureOn);
}

void cCapturePropObj::SetCaptureMode(cObj* object, int mode)
{
    if (object == nullptr || !IsCaptureId(object->objId))
        return;
    // The id alone does not prove the type, so an object with a capture id that was built as
    // another class is ignored.
    if (auto* prop = dynamic_cast<cCapturePropObj*>(object))
        prop->SetCaptureMode(mode);
}
