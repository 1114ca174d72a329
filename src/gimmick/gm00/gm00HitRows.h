#pragma once
// The hit spark rows the barrier gm0008 and the rock gm000b share: by the
// player's attack action, a rolled, a flat or a randomly rolled blade spark,
// else the plain one. Each class names its own effects and roll.

#include <cstdint>

enum class eBreakSpark : std::uint8_t { kRolled, kFlat, kRandom, kPlain };

struct cBreakSparkRange {
    std::int16_t first, last;
    eBreakSpark spark;
};

inline constexpr cBreakSparkRange kBreakSparkRows[] = {
    {47, 62, eBreakSpark::kRolled},   {69, 71, eBreakSpark::kRolled},   {76, 76, eBreakSpark::kRolled},
    {78, 79, eBreakSpark::kRolled},   {229, 229, eBreakSpark::kRolled}, {232, 232, eBreakSpark::kRolled},
    {234, 234, eBreakSpark::kRolled}, {63, 65, eBreakSpark::kFlat},     {68, 68, eBreakSpark::kFlat},
    {72, 74, eBreakSpark::kFlat},     {77, 77, eBreakSpark::kFlat},     {230, 230, eBreakSpark::kFlat},
    {233, 233, eBreakSpark::kFlat},   {235, 235, eBreakSpark::kFlat},   {66, 67, eBreakSpark::kRandom},
};

constexpr eBreakSpark BreakSparkOf(int action)
{
    for (const cBreakSparkRange& r : kBreakSparkRows)
        if (action >= r.first && action <= r.last)
            return r.spark;
    return eBreakSpark::kPlain;
}
