/*
 * Looks up a layout offset by slot in the set chosen by the HUD style, which is kept in the
 * progress record and limited to the valid range on both reading and writing.
 */
#include "ui/hud/HudPositionSlot.h"

#include "state/GameProgress.h"

#include <atomic>
#include <cstdint>

namespace {

using HudSlotSet = float[HudPosition::kSlots][4];

// Style 0 has no offsets. Style 2 lists slots 0 to 10; the language fills 11 to 20 with zeros.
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

// The style lives in the progress record, so a loaded game shows its own.
std::atomic_ref<std::uint32_t> StyleWordRef()
{
    return std::atomic_ref<std::uint32_t>(gGameProgress.setting674);
}

} // namespace

int HudStyleWord()
{
    // Checked on reading too, since a loaded record may hold any number: 7 reads as style 0.
    const std::uint32_t style = StyleWordRef().load(std::memory_order_relaxed);
    return style < static_cast<std::uint32_t>(HudPosition::kStyles) ? static_cast<int>(style) : 0;
}

void HudSetStyleWord(int style)
{
    StyleWordRef().store(style >= 0 && style < HudPosition::kStyles ? static_cast<std::uint32_t>(style) : 0u,
                         std::memory_order_relaxed);
}

const float* HudPositionSlot(int slot)
{
    if (slot < 0 || slot >= HudPosition::kSlots)
        return nullptr;
    // Points into the constant table, so a pointer kept across a style change still shows the old
    // style's offset.
    return kHudSlotSets[HudStyleWord()][slot];
}
