#pragma once
// The demo's option layouts, which "[DEV_OPTIONS] 1" opens: "subscr300.idd"
// with the option menu (scene 0: entry labels 10-15, cursor parts 800-805,
// arrows 810-815, part 999), the controls, camera and sound pages (scenes
// 110, 120, 130: rows, choices, the sliders' parts 301/201 and 311/211 with
// the camera slider's ends 980 and 981), the value cursors (103, 201), the
// backdrop (10), the diagram (6), the key list (180) and the pause screen
// (scenes 1 and 20, DemoPauseSubScreen.h); "subscr301.idd", "save200.idd"
// and the four layout diagrams "subscr101.idd" to "subscr104.idd". The game
// page (scene 160) has eight rows.

#include "demodata/DemoRooms.h"

#include <vector>

namespace demodata {

// The sound page's first slider: its knob (part 201) at x 820 + 295 x i/16
// in screen space, y 140.
inline constexpr float kOptionSliderLeft = 820.0f, kOptionSliderY = 140.0f;

std::vector<cGameFile> DemoOptionFiles();

} // namespace demodata
