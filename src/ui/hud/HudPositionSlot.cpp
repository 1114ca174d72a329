#include "ui/hud/HudPositionSlot.h"

#include <atomic>

namespace {

using HudSlotSet = float[HudPosition::kSlots][4];

constexpr HudSlotSet kHudSlotSets[HudPosition::kStyles] = {
    {},
    {{0, -520, 0, 0}, {0, -350, 0, 0}, {0, -240, 0, 0}, {0, 0, 0, 0},    {0, 0, 0, 0},    {0, 350, 0, 0},
     {0, 520, 0, 0},  {0, -240, 0, 0}, {0, 400, 0, 0},  {0, 50, 0, 0},   {0, 0, 0, 0},    {0, -90, 0, 0},
     {0, -500, 0, 0}, {0, -420, 0, 0}, {0, 400, 0, 0},  {0, -400, 0, 0}, {0, 400, 0, 0},  {0, 400, 0, 0},
     {0, -200, 0, 0}, {0, -460, 0, 0}, {0, -300, 0, 0}},
    {{0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 520, 0, 0},
     {0, -180, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {0, 0, 0, 0},
     {1000, -50, 0, 0},
     {-1000, 0, 0, 0}},
};

std::atomic<int> gHudStyle{0};

} // namespace

int HudStyleWord()
{
    return gHudStyle.load(std::memory_order_relaxed);
}

void HudSetStyleWord(int style)
{
    gHudStyle.store(style >= 0 && style < HudPosition::kStyles ? style : 0, std::memory_order_relaxed);
}

const float* HudPositionSlot(int slot)
{
    if (slot < 0 || slot >= HudPosition::kSlots)
        return nullptr;
    return kHudSlotSets[HudStyleWord()][slot];
}
