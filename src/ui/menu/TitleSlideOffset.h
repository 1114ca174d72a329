#pragma once
// The y offset of the title menu's slide parts, by menu kind (0 main, 1
// sub-menu A, 2 sub-menu B) and item.

float TitleSlideOffset(int item, int kind);
