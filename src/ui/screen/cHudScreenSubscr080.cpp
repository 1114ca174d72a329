/*
 * Builds the bar's elements as its tracks start and keeps them in step with the menu's state. The
 * current tab and the select mode may be set before the elements exist: Highlight skips missing
 * tabs, and the start of the frame track creates them and applies the stored state. The tabs and
 * the frame are created here, outside the tracks, so OnEnd closes them itself.
 */
#include "ui/screen/cHudScreenSubscr080.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudWork.h"

namespace {

constexpr int kTabBarFrameTrack = 3, kTabBarModeTrack = 5, kTabBarPulseTrack = 6;
constexpr int kTabBarGroupParam = 1;
constexpr int kModePart = 20;
constexpr int kTabBarGroupTracks[] = {1, 2, 3, 5};

} // namespace

void cHudScreenSubscr080::OnStart()
{
    AddLayoutData(kLayoutId, nullptr);
    tab_ = 0;
    selectMode_ = look_ = mode_ = 0;
}

void cHudScreenSubscr080::OnEnd()
{
    for (cHudWork*& t : tabs_) {
        if (t != nullptr)
            t->Close();
        t = nullptr;
    }
    if (frame_ != nullptr)
        frame_->Close();
    frame_ = nullptr;
}

void cHudScreenSubscr080::OnTrackStart(int track)
{
    // Repeated at each track's start, because an element may be missing until its own track runs;
    // those already present just get the same value again.
    for (int t : kTabBarGroupTracks)
        if (cHudWork* w = GetTrackWork(t))
            w->SetGroupParam(kTabBarGroupParam);
    if (track == kTabBarPulseTrack) {
        Pulse(0);
    } else if (track == kTabBarFrameTrack) {
        cHudWork* bar = GetTrackWork(kTabBarFrameTrack);
        if (frame_ == nullptr)
            frame_ = HudWorkManager::Create(kFrameId, bar != nullptr ? bar->GetPriority() : 0, -1);
        for (int i = 0; i < kTabs; ++i) {
            // A tab made at an earlier start of this track is kept, so none is created twice.
            if (tabs_[i] != nullptr)
                continue;
            tabs_[i] = HudWorkManager::Create(kTabId, bar != nullptr ? bar->GetPriority() : 0, -1);
            if (tabs_[i] == nullptr)
                continue;
            tabs_[i]->SetGroupParam(kTabBarGroupParam);
            tabs_[i]->SetPartCell(1, i, 1, 0);
            // Tab i sits at part 10 + i of the bar.
            if (const D3DXVECTOR4* at = bar != nullptr ? bar->GetPartPosition(kTabParts[i]) : nullptr)
                tabs_[i]->SetPartPosition(1, *at);
        }
        Highlight();
    } else if (track == kTabBarModeTrack) {
        // The first guide cells; no mode picture until ShowMode.
        ShowGuide(0);
        if (cHudWork* w = GetTrackWork(kTabBarModeTrack))
            w->SetPartVisible(kModePart, 0, 1);
    }
}

void cHudScreenSubscr080::SetTab(int tab)
{
    // The added kTabs brings a negative remainder back into range: -1 gives (-1 + 4) % 4 = 3, and
    // 4 gives 0.
    tab_ = ((tab % kTabs) + kTabs) % kTabs;
    Highlight();
}

void cHudScreenSubscr080::SetSelectMode(int on)
{
    selectMode_ = on != 0 ? 1 : 0;
    Highlight();
}

// Open (select mode): part 2 plays and part 3 plays for the current tab,
// rewinds for the others; closed: both rewound, the current tab's own
// picture on part 0.
void cHudScreenSubscr080::Highlight()
{
    cHudWork* under = GetTrackWork(2);
    for (int i = 0; i < kTabs; ++i) {
        cHudWork* t = tabs_[i];
        if (t == nullptr)
            continue;
        const int current = i == tab_;
        if (selectMode_ != 0) {
            t->PlayPart(2, cHudWork::kPlay, 1);
            t->PlayPart(3, current ? cHudWork::kPlay : cHudWork::kStop, 1);
        } else {
            t->PlayPart(2, cHudWork::kStop, 1);
            if (current)
                t->ShowPartAsAll(0, 1, cHudWork::kPlay, 1, 0);
            t->PlayPart(3, cHudWork::kStop, 1);
        }
        // One below track 2's element, whose priority is read again at each highlight.
        if (under != nullptr)
            t->SetPriority(under->GetPriority() - 1);
    }
}

void cHudScreenSubscr080::ShowMode(int kind)
{
    // Stored even when kind is outside 0..2 or track 5 has no element; the picture and the guide
    // then stay as they were.
    mode_ = kind;
    cHudWork* w = GetTrackWork(kTabBarModeTrack);
    if (w == nullptr || kind < 0 || kind > 2)
        return;
    w->SetPartVisible(kModePart, 1, 1);
    w->SetPartPattern(kModePart, kModePattern + kind, 0, 1, 0);
    ShowGuide(kind);
}

void cHudScreenSubscr080::ShowGuide(int kind)
{
    cHudWork* w = GetTrackWork(kTabBarModeTrack);
    // Kind 3 leaves everything as it is, while other values outside 0..2 hide the mode picture but
    // keep the guide cells.
    if (w == nullptr || kind == 3)
        return;
    if (kind < 0 || kind > 3) {
        w->SetPartVisible(kModePart, 0, 1);
        return;
    }
    // Cells 5/6, 7/8, or 9 alone.
    const int first = 5 + 2 * kind;
    w->SetPartPattern(10, kGuidePattern, first, 1, 0);
    if (kind == 2) {
        w->SetPartVisible(11, 0, 1);
    } else {
        // Shown again because an earlier kind 2 may have hidden it.
        w->SetPartVisible(11, 1, 1);
        w->SetPartPattern(11, kGuidePattern, first + 1, 1, 0);
    }
}

void cHudScreenSubscr080::Pulse(int on)
{
    cHudWork* w = GetTrackWork(kTabBarPulseTrack);
    if (w == nullptr)
        return;
    if (on != 0) {
        // The stop rewinds first, so a pulse already running starts over.
        w->PlayAll(cHudWork::kStop);
        w->PlayAll(cHudWork::kPlay);
    } else {
        w->PlayAll(cHudWork::kPause);
    }
}
