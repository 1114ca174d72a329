/*
 * Decides whether a layer is hidden by finding the current mode's row and testing the layer
 * against its list. The mode is one shared atomic, written by SetMode and read once per IsHidden
 * call, so a single answer never mixes two modes.
 */
#include "ui/element/HudLayerFilter.h"

#include <atomic>

namespace HudLayerFilter {

namespace {

constexpr int kAlwaysLiveLayer = 72;
constexpr std::int32_t kSubScreenLayers[] = {44, 43, 32, 33, 72, -1};
constexpr std::int32_t kChapterStartLayers[] = {63, -1};

constexpr cRow kTable[kRows] = {
    {0, kSubScreenLayers, 1},
    {1, kChapterStartLayers, 0},
    {2, kChapterStartLayers, 0},
    {3, nullptr, 0},
};

// Relaxed order is enough for this lone value, but it does not publish other data written before
// SetMode.
std::atomic<std::uint32_t> gMode{kInitialMode};

// The list must be non-null and end in -1, or the scan runs past it.
bool Listed(const std::int32_t* layers, int layer)
{
    for (const std::int32_t* l = layers; *l != -1; ++l)
        if (*l == layer)
            return true;
    return false;
}

} // namespace

void SetMode(std::uint32_t mode)
{
    gMode.store(mode, std::memory_order_relaxed);
}

std::uint32_t GetMode()
{
    return gMode.load(std::memory_order_relaxed);
}

const cRow* FindRow(std::uint32_t mode)
{
    for (const cRow& r : kTable)
        if (r.mode == mode)
            return &r;
    return nullptr;
}

int IsHidden(int layer)
{
    if (layer == kAlwaysLiveLayer)
        return 0;
    const cRow* r = FindRow(GetMode());
    if (r == nullptr)
        return 0;
    // With invert 0 a listed layer is hidden, as 63 is in mode 1; with invert 1 the unlisted ones
    // are, so mode 0 hides 63 but not 44.
    if (r->layers != nullptr && Listed(r->layers, layer))
        return r->invert == 0 ? 1 : 0;
    return r->invert == 1 ? 1 : 0;
}

} // namespace HudLayerFilter
