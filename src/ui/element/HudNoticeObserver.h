#pragma once
// The guide and item panels as tests watch them: each open is also handed
// to an observer.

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
void HudReportNotice(const HudNoticeCall& call);
