#pragma once
// The 73 HUD layers (0..72) an element and its layout objects live on, and
// their names for the debug display.

namespace HudLayer {

constexpr int kCount = 73;

// The layer's name; "!! INVALID !!" below 0, "!!   MAX   !!" above 72.
const char* GetName(int layer);

} // namespace HudLayer
