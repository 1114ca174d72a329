#pragma once
// The controller picture of one of the four button layouts: the layout
// index (-1 none), the request of its layout file 0x60101000 + 0x1000 x
// layout, and the 5-frame delay before a switched layout is requested.
// Ready with no layout, not ready during the delay, else as the file.

#include <cstdint>

struct ControllerDiagram {
    static constexpr int kLayouts = 4;
    static constexpr int kSwitchDelay = 5;
    static constexpr std::uint32_t kFirstLayoutFile = 0x60101000u;
    static constexpr std::uint32_t kElementId = 0x60300006u;

    // The layout file of a layout (0 outside 0..3).
    static std::uint32_t LayoutFile(int layout);
    // Layouts outside 0..3 are refused (0).
    static int SetLayout(int layout);
    static int GetLayout();
    static int IsReady();
    // Once a frame from the pages that show it: the delay runs down.
    static void Step();
    static void Release();
};
