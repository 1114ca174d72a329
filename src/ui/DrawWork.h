#pragma once
// What the render pass list asks of the 2D layout runtime and the screen
// manager. Stand-in: no layouts or screens exist yet; the layout draw work
// has nothing to flip and the alternate view is never chosen.

// "ClearBuffer": flips the layout runtime's double-buffered draw work.
void IdDrawWorkFlip();
// 1 when the pass list draws with the alternate view set instead of the main one.
int AlternateViewSwitch();
