#pragma once
// What the render pass list asks of the 2D layout runtime and the screen
// manager. Stand-in for the screens: the alternate view is never chosen.

// "ClearBuffer": flips the layout runtime's two vertex pools.
void IdDrawWorkFlip();
// 1 when the pass list draws with the alternate view set instead of the main one.
int AlternateViewSwitch();
