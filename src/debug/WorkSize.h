#pragma once
// The work-size page: the sizes of the main classes in kilobytes, shown
// while the development state (DebugModeQuery) is 13. The player's and the
// soldier's classes belong to content the debug tools do not see: the
// program hands their sizes in at start-up.

#include <cstddef>

constexpr int kWorkSizeMode = 13;
constexpr int kWorkSizeRows = 20;

struct cWorkSizeRow {
    const char* name;
    std::size_t size; // 0 until handed in
};

void WorkSizeSetContent(std::size_t pl0000Size, std::size_t em0000Size);
// The rows in page order.
const cWorkSizeRow* WorkSizeRows();
// The page, on the open debug page (hw/debug/HwDebug.h).
void WorkSizeDisplay();
