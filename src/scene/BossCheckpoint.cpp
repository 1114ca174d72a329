/*
 * Keeps one checkpoint word in memory and another in the progress scratch bytes, reading any value
 * outside 0 to kLast as 0.
 */
#include "scene/BossCheckpoint.h"

#include "hw/debug/HwDebug.h"
#include "state/GameProgress.h"

#include <cstring>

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
    // Remembers the last bad value so that polling prints it once; a valid word resets this.
    if (gReported != w) {
        gReported = w;
        HwDebugPrint("[BossCheckpoint] checkpoint word %u out of range: no resume\n", w);
    }
    return 0;
}

namespace {

constexpr std::size_t kArenaWordAt = sizeof(std::int32_t);

std::uint32_t InRange(std::int32_t v)
{
    // The sign is tested before the cast, since -1 would become a huge unsigned value.
    return v >= 0 && static_cast<std::uint32_t>(v) <= kLast ? static_cast<std::uint32_t>(v) : 0u;
}

} // namespace

std::uint32_t ArenaWord()
{
    std::int32_t v = 0;
    // Copied bytewise, past the first 4 scratch bytes.
    std::memcpy(&v, gGameProgress.checkpoint.scratch + kArenaWordAt, sizeof v);
    return InRange(v);
}

void SetArenaWord(std::int32_t value)
{
    const auto v = static_cast<std::int32_t>(InRange(value));
    std::memcpy(gGameProgress.checkpoint.scratch + kArenaWordAt, &v, sizeof v);
}

} // namespace BossCheckpoint
