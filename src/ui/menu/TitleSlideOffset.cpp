/*
 * Looks up a slide offset; items outside 0 to 3 share the fifth column, so item -1 of kind 1 gives
 * 60, and unknown kinds give 0.
 */
#include "ui/menu/TitleSlideOffset.h"

namespace {

constexpr int kSlideKinds = 3, kSlideItems = 4;
constexpr float kSlideOffsets[kSlideKinds][kSlideItems + 1] = {
    {115.0f, 55.0f, -50.0f, -150.0f, 115.0f},
    {60.0f, -50.0f, -150.0f, 60.0f, 60.0f},
    {65.0f, -60.0f, 65.0f, 65.0f, 65.0f},
};

} // namespace

float TitleSlideOffset(int item, int kind)
{
    if (kind < 0 || kind >= kSlideKinds)
        return 0.0f;
    const int column = item >= 0 && item < kSlideItems ? item : kSlideItems;
    return kSlideOffsets[kind][column];
}
