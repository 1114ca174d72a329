/*
 * Counts the calls of three room services and keeps object flags in a fixed table of eight
 * entries, without locks.
 */
#include "scene/PrologueServices.h"

#include "hw/debug/HwDebug.h"

#include <array>
#include <utility>

namespace {

std::array<std::pair<std::uint32_t, int>, 8> gIdFlags{};

} // namespace

cPrologueServiceCounts& PrologueServiceCounts()
{
    static cPrologueServiceCounts counts;
    return counts;
}

void RoomMarkPlacements(int a, int b, int c, float scale)
{
    ++PrologueServiceCounts().marks;
    HwDebugPrint("[Room] mark placements (%d, %d, %d, %g)\n", a, b, c, scale);
}

void PlayScriptStartEffect()
{
    ++PrologueServiceCounts().startEffects;
}

void ObjManagerSetIdFlag(std::uint32_t id, int on)
{
    // Entries fill from the front and are never removed, so a stored id is met before the first
    // free entry and is overwritten in place; a ninth id is only logged.
    for (auto& f : gIdFlags)
        if (f.first == id || f.first == 0) {
            f = {id, on};
            return;
        }
    HwDebugPrint("[ObjManager] id flag table full (%05x)\n", id);
}

int ObjManagerIdFlag(std::uint32_t id)
{
    for (const auto& f : gIdFlags)
        if (f.first == id)
            return f.second;
    return 0;
}

void PrologueLimits::RecomputeLimits()
{
    ++PrologueServiceCounts().recomputes;
}
