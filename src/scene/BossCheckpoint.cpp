#include "scene/BossCheckpoint.h"

#include "hw/debug/HwDebug.h"

std::int32_t gFirstDownScene = 0;

namespace BossCheckpoint {

namespace {

std::uint32_t gWord = 0;
std::uint32_t gReported = 0;

} // namespace

std::uint32_t& Word()
{
    return gWord;
}

std::uint32_t Checked()
{
    const std::uint32_t w = gWord;
    if (w <= kLast) {
        gReported = 0;
        return w;
    }
    if (gReported != w) {
        gReported = w;
        HwDebugPrint("[BossCheckpoint] checkpoint word %u out of range: no resume\n", w);
    }
    return 0;
}

} // namespace BossCheckpoint
