#pragma once
// The help panel the laboratory tower shows after repeated failures: its
// layout preloaded with the room, a message shown by number, closed and
// released. Least form until the panel's element exists: the state is kept
// and each call logged; the preload counts as ready at once.

#include <cstdint>

struct cHelpPanelState {
    std::int32_t preloaded = 0;
    std::int32_t shown = -1; // the message shown, -1 none
    std::int32_t shows = 0;
    std::int32_t closes = 0;
    std::int32_t releases = 0;
};

namespace HelpPanel {
void Preload();
int IsPreloaded();
void Show(int message);
void Close();
void Release();
cHelpPanelState& State();
} // namespace HelpPanel
