/*
 * Picks one of six constant step tables: the character kind chooses a pair of tables and the
 * pattern count one of the two. The tables are static, so a returned pattern stays usable for the
 * whole run. Each table is an ordered list in which repeated pairs count as steps of their own.
 */
#include "player/MgPatternTables.h"

#include <iterator>

namespace {

// The opening and closing pairs each stand four times and are part of the 26; merging them would
// shorten the pattern.
constexpr cMgStep kKind0A[] = {
    {0.0f, -0.33f},   {0.0f, -0.33f},   {0.0f, -0.33f},   {0.0f, -0.33f},   {-0.04f, -0.25f}, {-0.08f, -0.17f},
    {-0.13f, -0.09f}, {-0.19f, -0.02f}, {-0.23f, 0.06f},  {-0.25f, 0.15f},  {-0.24f, 0.24f},  {-0.17f, 0.31f},
    {-0.07f, 0.3f},   {-0.01f, 0.22f},  {0.02f, 0.13f},   {0.1f, 0.18f},    {0.19f, 0.21f},   {0.27f, 0.15f},
    {0.29f, 0.06f},   {0.24f, -0.02f},  {0.16f, -0.08f},  {0.09f, -0.15f},  {0.04f, -0.23f},  {0.04f, -0.23f},
    {0.04f, -0.23f},  {0.04f, -0.23f},
};
constexpr cMgStep kKind0B[] = {
    {-0.21f, -0.21f}, {-0.21f, -0.21f}, {-0.21f, -0.21f}, {-0.21f, -0.21f}, {-0.16f, -0.1f},  {-0.12f, 0.01f},
    {-0.09f, 0.11f},  {-0.05f, 0.21f},  {-0.02f, 0.31f},  {0.08f, 0.31f},   {0.18f, 0.28f},   {0.25f, 0.2f},
    {0.19f, 0.1f},    {0.1f, 0.04f},    {0.0f, 0.02f},    {0.15f, -0.02f},  {0.21f, -0.1f},   {0.16f, -0.2f},
    {0.08f, -0.28f},  {-0.04f, -0.31f}, {-0.15f, -0.32f}, {-0.26f, -0.32f}, {-0.26f, -0.32f}, {-0.26f, -0.32f},
    {-0.26f, -0.32f},
};
// In order the pairs go once round the origin, from (0, 0.29) by (-0.2, 0), (0, -0.28) and (0.22,
// 0) to (0.07, 0.22), so sorting them would break the path.
constexpr cMgStep kKind1A[] = {
    {0.0f, 0.29f},   {-0.05f, 0.22f}, {-0.1f, 0.15f},  {-0.15f, 0.08f}, {-0.2f, 0.0f},  {-0.15f, -0.07f},
    {-0.11f, -0.14f}, {-0.06f, -0.2f}, {0.0f, -0.28f}, {0.06f, -0.21f}, {0.12f, -0.14f}, {0.17f, -0.07f},
    {0.22f, 0.0f},   {0.18f, 0.08f},  {0.13f, 0.15f},  {0.07f, 0.22f},
};
constexpr cMgStep kKind1B[] = {
    {-0.1f, 0.27f},  {0.0f, 0.25f},   {0.1f, 0.25f},    {0.19f, 0.27f},   {0.29f, 0.26f},
    {0.22f, 0.2f},   {0.17f, 0.13f},  {0.13f, 0.04f},   {0.1f, -0.04f},   {0.08f, -0.13f},
    {0.04f, -0.21f}, {-0.04f, -0.27f}, {-0.14f, -0.27f}, {-0.24f, -0.23f}, {-0.28f, -0.14f},
};
constexpr cMgStep kKind2A[] = {
    {-0.16f, -0.16f}, {-0.22f, -0.1f}, {-0.24f, -0.01f}, {-0.21f, 0.1f},   {-0.15f, 0.19f}, {-0.05f, 0.25f},
    {0.06f, 0.26f},   {0.16f, 0.2f},   {0.24f, 0.11f},   {0.26f, 0.0f},    {0.23f, -0.09f}, {0.17f, -0.16f},
    {0.16f, -0.24f},  {0.09f, -0.29f}, {0.07f, -0.22f},  {0.0f, -0.3f},    {-0.07f, -0.22f}, {-0.09f, -0.29f},
    {-0.17f, -0.24f}, {-0.07f, -0.03f}, {-0.1f, 0.03f},  {0.11f, 0.03f},   {0.07f, -0.03f},
};
constexpr cMgStep kKind2B[] = {
    {-0.16f, 0.27f}, {-0.06f, 0.27f}, {0.03f, 0.27f},   {0.12f, 0.27f},   {0.2f, 0.27f},    {0.14f, 0.19f},
    {0.08f, 0.12f},  {0.0f, 0.04f},   {-0.07f, -0.03f}, {-0.14f, -0.1f},  {-0.2f, -0.18f},  {-0.27f, -0.26f},
    {-0.18f, -0.26f}, {-0.08f, -0.26f}, {0.01f, -0.26f}, {0.11f, -0.26f}, {0.2f, -0.26f},   {0.28f, -0.26f},
};

template <std::size_t N>
constexpr cMgPattern Of(const cMgStep (&steps)[N])
{
    // N comes from the array itself, so the count cannot drift from the table.
    return {steps, static_cast<int>(N)};
}

// An edit that drops or adds a pair stops the build here.
static_assert(std::size(kKind0A) == 26 && std::size(kKind0B) == 25 && std::size(kKind1A) == 16 &&
              std::size(kKind1B) == 15 && std::size(kKind2A) == 23 && std::size(kKind2B) == 18);

} // namespace

cMgPattern MgPatternOf(int characterKind, int patternCount)
{
    // Counts 0 to 7 give B, B, A, A, B, B, A, A. A negative remainder matches neither 2 nor 3 and
    // so gives B.
    const int r = patternCount % 4;
    const bool groupA = r == 2 || r == 3;
    switch (characterKind) {
    case 1:
        return groupA ? Of(kKind1A) : Of(kKind1B);
    case 2:
        return groupA ? Of(kKind2A) : Of(kKind2B);
    // Every other kind, 0 and negative ones included, shares these tables.
    default:
        return groupA ? Of(kKind0A) : Of(kKind0B);
    }
}
