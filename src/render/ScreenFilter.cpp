/*
 * Connects the filter manager to the frame's ordering tables. Startup makes the quad streams and
 * tone maps and hands the textures to both the device and the manager. Once the renderer entry is
 * installed, it puts the one static draw item into its table, and that item's Draw runs the
 * renderer's passes through its own device. Shutdown clears the device's texture pointers before
 * it releases the textures.
 */
#include "render/ScreenFilter.h"

#include "file/cDatPack.h"
#include "hw/debug/HwDebug.h"
#include "hw/graphic/cDrawItem.h"
#include "render/FilterPassDevice.h"
#include "render/Graphic.h"
#include "render/OTGManager.h"
#include "render/ScreenQuad.h"
#include "render/ToneMapTexture.h"
#include "render/cOrderingTable.h"
#include "render/filter/cFilterManager.h"

#include <atomic>

namespace {

constexpr int kToneMaps = 2;

class cFilterDrawItem final : public cDrawItem {
public:
    void Draw() override
    {
        cFilterManager& manager = FilterManager();
        if (!manager.Started())
            return;
        manager.Renderer().SetFilterOption(Graphic::GetFilterOptionWord());
        manager.Renderer().SetSkipNeutral(OTGManager::PassSkips());
        // Nothing else in the table may have drawn before this item.
        const Hw::cOrderingTable* table = OTGManager::GetTable(ScreenFilter::kOrderingTable);
        device.SetScreenClear(OTGManager::SceneHoldsClear() && table != nullptr && table->DrawnHalfHoldsOnly(this),
                              Graphic::GetClearColour());
        manager.Renderer().Draw(manager, device);
        // The permission to clear holds for this one draw; left on, it would carry over to a later
        // use of the device.
        device.SetScreenClear(false, 0);
    }

    cFilterDevice device;
};

cFilterDrawItem gItem;
cToneMapDeviceTexture gToneMaps[kToneMaps];
bool gStarted = false;

// The empty texture is used both when there is no table and when the table cannot be turned into a
// texture; false means that even the empty one failed.
bool CreateToneMap(cToneMapDeviceTexture& texture, const void* table, std::uint32_t size)
{
    if (table != nullptr && texture.CreateFromBank(table, size))
        return true;
    return texture.CreateEmpty();
}

} // namespace

namespace ScreenFilter {

int Startup(Hw::cHeap* heap, const cDatPack* corePack)
{
    int ok = 1;
    if (CreateScreenQuadStreams() == 0) {
        HwDebugPrint("[ScreenFilter] the screen quad streams were not made\n");
        ok = 0;
    }
    std::uint32_t size = 0;
    const void* table = corePack != nullptr ? corePack->FindByName(kColourTableName, &size) : nullptr;
    if (table == nullptr)
        HwDebugPrint("[ScreenFilter] no \"%s\" in the core pack: the tone map starts from an empty texture\n",
                     kColourTableName);
    bool textures = true;
    // The call stands left of the &&, so the second texture is still made after the first one
    // failed.
    for (cToneMapDeviceTexture& texture : gToneMaps)
        textures = CreateToneMap(texture, table, size) && textures;
    if (!textures)
        ok = 0;
    gItem.device.SetToneMapTextures(&gToneMaps[0], &gToneMaps[1]);
    FilterManager().Startup(heap, textures ? &gToneMaps[0] : nullptr, textures ? &gToneMaps[1] : nullptr);
    gStarted = true;
    return ok;
}

void Shutdown()
{
    if (!gStarted)
        return;
    gStarted = false;
    FilterManager().Shutdown();
    FilterManager().SetRendererEntry(nullptr);
    gItem.device.SetToneMapTextures(nullptr, nullptr);
    for (cToneMapDeviceTexture& texture : gToneMaps)
        texture.Release();
    ReleaseScreenQuadStreams();
}

namespace {
std::atomic<float> gLevelFactor{1.0f};
} // namespace

void SetFilterLevelFactor(float level)
{
    // Level 0 gives factor 1, level 0.5 gives 3.5 and level 1 gives 6.
    gLevelFactor.store(level * 5.0f + 1.0f);
}

float FilterLevelFactor()
{
    return gLevelFactor.load();
}

void EnableRenderer(bool on)
{
    FilterManager().SetRendererEntry(on ? EnterOrderingTable : nullptr);
}

void EnterOrderingTable()
{
    Graphic::SetClearColour(0);
    OTGManager::Entry(&gItem, kOrderingTable, 0);
}

void SetShadowMask(cTargetTexture* target)
{
    gItem.device.SetShadowMask(target);
}

cFilterDevice& Device()
{
    return gItem.device;
}

const cToneMapDeviceTexture& ToneMapTexture(int i)
{
    // An index other than 1 gives the first texture, so the array is not overrun.
    return gToneMaps[i == 1 ? 1 : 0];
}

} // namespace ScreenFilter
