#pragma once
// The display-mode layer filter: which HUD layers are live (updated) in the
// current UI display mode. Mode 0 (a sub-screen open) keeps only the pause
// menus, the save and load notices and layer 72; modes 1 and 2 hold layer
// 63; mode 3 (the initial one) keeps every layer. A mode without a row
// hides nothing.

#include <cstdint>

namespace HudLayerFilter {

struct cRow {
    std::uint32_t mode;
    const std::int32_t* layers; // ended by -1, or null
    std::uint32_t invert;       // 1: only the listed layers are live
};

constexpr int kRows = 4;
constexpr std::uint32_t kInitialMode = 3;

// Any value is kept.
void SetMode(std::uint32_t mode);
std::uint32_t GetMode();
// 1 when the current mode hides the layer; never layer 72.
int IsHidden(int layer);
// The row of that mode, null when the table has none.
const cRow* FindRow(std::uint32_t mode);

} // namespace HudLayerFilter

inline int HudLayerIsHidden(int layer)
{
    return HudLayerFilter::IsHidden(layer);
}
