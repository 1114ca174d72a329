/*
 * Holds the model shaders' shared values in three file-level objects that the free functions read
 * and write directly, without locking. The two creation calls check their arguments and count;
 * they build no shader or block. The query functions return what was stored last.
 */
#include "render/shader/ModelShader.h"

#include "hw/graphic/HwScreen.h"

namespace ModelShader {
namespace {

struct cState {
    const cDatPack* pack = nullptr;
    int globals = 0;
    int basePairs = 0;
    int view = 0;
    int uploads = 0;
    float screenSize[4] = {};
    cTextureBank slots[kGlobalTextureSlots];
    std::uint32_t slotExtra[kGlobalTextureSlots] = {};
};

cState gState;
cGlobals gGlobals;
cFrameGlobals gFrameGlobals;

} // namespace

void SetShaderPack(const cDatPack* pack)
{
    gState.pack = pack;
}

const cDatPack* GetShaderPack()
{
    return gState.pack;
}

int CreateGlobals(int block)
{
    if (block < 0 || block >= kGlobalBlocks)
        return 0;
    ++gState.globals;
    return 1;
}

int CreateBasePair(int index, const char* name)
{
    if (index < 0 || index >= kBasePairs || name == nullptr)
        return 0;
    ++gState.basePairs;
    return 1;
}

// The selected view, the upload count, the screen size, the slots' extra values and the frame
// globals keep what they hold.
void ReleaseAll()
{
    gState.globals = 0;
    gState.basePairs = 0;
    gState.pack = nullptr;
    for (cTextureBank& slot : gState.slots)
        slot.Clear();
    gGlobals = cGlobals{};
}

int GetCreatedGlobals()
{
    return gState.globals;
}

int GetCreatedBasePairs()
{
    return gState.basePairs;
}

// An n outside 0..13 leaves the current set as it was.
void SelectView(int n)
{
    if (n >= 0 && n < kViewSets)
        gState.view = n;
}

void UploadView()
{
    ++gState.uploads;
}

int GetCurrentView()
{
    return gState.view;
}

int GetUploadCount()
{
    return gState.uploads;
}

void SetScreenSizeConstant()
{
    gState.screenSize[0] = static_cast<float>(Hw::GetRenderWidth());
    gState.screenSize[1] = static_cast<float>(Hw::GetRenderHeight());
    gState.screenSize[2] = 0.0f;
    gState.screenSize[3] = 0.0f;
}

const float* GetScreenSizeConstant()
{
    return gState.screenSize;
}

// Just the low byte picks the slot, so ids 0x105 and 0x05 share slot 5 and the later call wins.
void RegisterGlobalTexture(std::uint32_t id, const cTextureBank& texture, std::uint32_t extra)
{
    gState.slots[id & 0xFF] = texture;
    gState.slotExtra[id & 0xFF] = extra;
}

const cTextureBank& GetGlobalTexture(std::uint32_t id)
{
    return gState.slots[id & 0xFF];
}

cGlobals& Globals()
{
    return gGlobals;
}

cFrameGlobals& FrameGlobals()
{
    return gFrameGlobals;
}

} // namespace ModelShader
