#pragma once
// The HUD position slots: 3 sets of 21 offsets (x, y, z, w), the set chosen
// by the HUD style option. Layout objects and the text player add the
// offset of their slot to their position.

namespace HudPosition {
constexpr int kSlots = 21;
constexpr int kStyles = 3;
} // namespace HudPosition

// The HUD style option: the progress record's HUD style word (0, 1 or 2;
// other values count as 0).
int HudStyleWord();
void HudSetStyleWord(int style);

// The offset record of slot 0..20 in the current style's set; null for -1
// and any slot outside the table.
const float* HudPositionSlot(int slot);
