#pragma once
// The screen position offsets of the current HUD variant, four floats each,
// 21 to a set, that elements hand their layout objects by index. No variant
// set exists yet: every index answers null.

namespace HudOffsetTable {

constexpr int kOffsetsPerSet = 21;

// The offset of that index in the current set; null for -1 and while no set
// is loaded.
const float* Get(int index);

} // namespace HudOffsetTable
