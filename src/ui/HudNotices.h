#pragma once
// The HUD's guide and item notice panels and the flags that hold them back.
// Stand-in: no panel is drawn; each open is handed to an observer (tests),
// and the hold flags are whatever was last set.

#include <functional>

struct HudNoticeCall {
    enum eKind { kGuidePanel, kItemPanel };
    eKind kind = kGuidePanel;
    int messageKey = -1;      // guide panel
    bool secondFiles = false; // guide panel: the second pair of message files
    int item = -1;            // item panel
};
using HudNoticeObserver = std::function<void(const HudNoticeCall&)>;
// Replaces the observer (empty: none) and returns the previous one.
HudNoticeObserver HudSetNoticeObserver(HudNoticeObserver observer);

namespace HudSystem {
void OpenGuidePanel(int messageKey, bool secondFiles);
void OpenItemPanel(int item);
// The HUD facade's hold flag and the two screen-state flags notices wait on.
int GetHoldFlag();
int GetScreenStateFlags();
void SetNoticeHoldFlags(int hold, int screenA, int screenB);
} // namespace HudSystem
