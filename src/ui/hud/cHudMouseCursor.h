#pragma once
// The mouse cursor element (0x80): part 1 follows the mouse in the 1280 x
// 720 screen space while keyboard and mouse are in use and the display is
// not in exclusive full-screen mode; with the pad it hides at once.

#include "ui/element/cHudWork.h"

class cHudMouseCursor : public cHudWork {
public:
    static constexpr std::uint32_t kHudId = 0x80u;
    static constexpr int kCursorPart = 1;
    // The picture's tip sits 3 units right of and above its centre.
    static constexpr float kTipOffset = 3.0f;

    void Update() override;
    int IsShown() const { return shown; }

    // Tests stand a display mode in (null: the window's own).
    using DisplayModeQuery = int (*)();
    static void SetDisplayModeQuery(DisplayModeQuery query);

private:
    std::int32_t shown = 0;
    std::int32_t started = 0;
};
