/*
 * Finds the feedback of a landing in two parts: Lead gives an effect by kind and wall running,
 * Lookup an effect and cue that depend on the ground. Lookup picks a row by surface, a cell by
 * kind and a cue by water depth. Kind 0 has two exceptions: wall running can borrow the kind-3
 * cell, and on water the effect comes from the depth instead of the cell.
 */
#include "player/LandingFeedbackTable.h"

namespace landing {

namespace {

// Cues by depth class: 1, 2-3, other.
struct cCell {
    std::int16_t effect;
    std::uint8_t playerBank;
    std::int16_t cue[3];
};
struct cRow {
    std::int16_t surface; // -1: every other surface
    cCell kinds[4];
};

constexpr std::int16_t kWaterShallowEffect = 110;
constexpr std::int16_t kWaterDeepEffect = 128;
constexpr int kWaterSurface = 12;
constexpr int kWallSurface = 18;

// clang-format off
constexpr cRow kRows[] = {
    {6,  {{100, 0, {173, 173, 173}}, {4, 1, {179, 179, 179}}, {-1, 0, {177, 177, 177}}, {111, 0, {181, 181, 181}}}},
    {8,  {{-1, 0, {203, 203, 203}}, {-1, 0, {209, 209, 209}}, {-1, 0, {207, 207, 207}}, {-1, 0, {211, 211, 211}}}},
    {9,  {{134, 0, {218, 218, 218}}, {135, 0, {224, 224, 224}}, {-1, 0, {222, 222, 222}}, {134, 0, {226, 226, 226}}}},
    {10, {{110, 0, {22, 22, 22}}, {117, 0, {74, 74, 74}}, {110, 0, {72, 72, 72}}, {111, 0, {76, 76, 76}}}},
    {11, {{110, 0, {98, 113, 83}}, {117, 0, {104, 119, 89}}, {103, 0, {102, 117, 87}}, {111, 0, {106, 121, 91}}}},
    {12, {{110, 0, {98, 113, 83}}, {133, 0, {104, 119, 89}}, {103, 0, {102, 117, 87}}, {111, 0, {106, 121, 91}}}},
    {17, {{134, 0, {263, 263, 263}}, {135, 0, {269, 269, 269}}, {-1, 0, {267, 267, 267}}, {134, 0, {271, 271, 271}}}},
    {18, {{100, 0, {278, 278, 278}}, {106, 0, {284, 284, 284}}, {-1, 0, {282, 282, 282}}, {111, 0, {286, 286, 286}}}},
    {-1, {{100, 0, {4, 4, 4}}, {106, 0, {10, 10, 10}}, {-1, 0, {8, 8, 8}}, {111, 0, {12, 12, 12}}}},
};
// clang-format on

// Kind 0 while wall running: the kind-3 landing of its row.
bool WallRunRow(int surface)
{
    // Of the listed surfaces only 18 qualifies, and so does a surface without a row; -1 matches
    // the last row's own marker and so counts as listed.
    for (const cRow& r : kRows)
        if (r.surface == surface)
            return surface == kWallSurface;
    return true;
}

} // namespace

cLandingFeedback Lookup(int kind, int surface, int depthClass, bool wallRunning)
{
    if (kind < 0 || kind > 3)
        return {-1, 0, -1};
    // The default row is found by position, so it must stay last.
    const cRow* row = &kRows[sizeof(kRows) / sizeof(kRows[0]) - 1];
    for (const cRow& r : kRows)
        if (r.surface == surface) {
            row = &r;
            break;
        }
    const cCell& cell = row->kinds[kind == 0 && wallRunning && WallRunRow(surface) ? 3 : kind];
    const int d = depthClass == 1 ? 0 : depthClass == 2 || depthClass == 3 ? 1 : 2;
    cLandingFeedback out{cell.effect, cell.playerBank, cell.cue[d]};
    // Kind 0, surface 12, depth class 2: d is 1, so the cue is 113, and the cell's effect 110
    // becomes 128.
    if (kind == 0 && surface == kWaterSurface)
        out.effect = depthClass > 1 ? kWaterDeepEffect : kWaterShallowEffect;
    return out;
}

cLandingFeedback Lead(int kind, bool wallRunning)
{
    if (kind == 0)
        return wallRunning ? cLandingFeedback{111, 0, -1} : cLandingFeedback{104, 1, -1};
    if (kind == 1)
        return {4, 1, -1};
    return {-1, 0, -1};
}

} // namespace landing
