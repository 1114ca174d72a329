/*
 * Shows the remaining time, adds a warning element below 600 frames and plays a cue for each
 * second mark passed. Show is given the current time and makes what is absent; lastMark and
 * warningShown keep cues and warning from repeating until Close resets them.
 */
#include "ui/hud/cHudArenaCountdown.h"

#include "sound/SoundApi.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudTimerDisplay.h"
#include "ui/element/cHudWork.h"

namespace {

constexpr char kArenaBank[] = "rb00";
constexpr int kWarningNode = 900;
constexpr int kCountdownPlayForward = 0, kCountdownPlayRewind = 3;

} // namespace

int cHudArenaCountdown::MarkOf(int frames)
{
    if (frames >= kWarningFrom)
        return 0;
    // Adding 59 rounds up: 599 and 540 give mark 1, 539 gives 2 and 59 gives 10. The cap holds
    // times below zero at 10.
    const int mark = (kWarningFrom - frames + 59) / 60;
    return mark < kMarks ? mark : kMarks;
}

int cHudArenaCountdown::CueOfMark(int mark)
{
    if (mark <= 5)
        return 941;
    if (mark <= 7)
        return 942;
    // Marks 8, 9 and 10 get cues 943, 944 and 945.
    return 943 + (mark - 8);
}

void cHudArenaCountdown::Show(int frames)
{
    time = frames;
    if (readout == nullptr) {
        readout = HudWorkManager::Create(kReadoutId, HudWorkManager::kPriorityDefault, kSlot);
        if (readout != nullptr) {
            readout->PlayAll(kCountdownPlayRewind);
            readout->PlayAll(kCountdownPlayForward);
        }
    }
    if (readout != nullptr) {
        readout->SetDisplayMask(kMask);
        if (auto* display = dynamic_cast<cHudTimerDisplay*>(readout))
            display->SetTime(static_cast<float>(frames));
    }
    if (frames < kWarningFrom && warningShown == 0) {
        // The flag is set before the element is made, so the warning is tried once per countdown.
        warningShown = 1;
        warning = HudWorkManager::Create(kWarningId, HudWorkManager::kPriorityDefault, kSlot);
        if (warning != nullptr)
            warning->SetDisplayMask(kMask);
        if (readout != nullptr)
            readout->ShowPartAsAll(2, kWarningNode, kCountdownPlayForward, 1, 1);
    }
    const int mark = MarkOf(frames);
    // Skipped marks are caught up: with lastMark 2, a time of 400 gives mark 4 and plays 3 and 4.
    // A time that rises again plays nothing.
    while (lastMark < mark)
        SoundPlaySe(kArenaBank, CueOfMark(++lastMark));
}

void cHudArenaCountdown::Close()
{
    for (cHudWork** w : {&readout, &warning}) {
        if (*w != nullptr)
            (*w)->Close();
        *w = nullptr;
    }
    warningShown = 0;
    lastMark = 0;
    time = 0;
}

void cHudArenaCountdown::Forget(const cHudWork* work)
{
    // Pointers are dropped without a Close, and a null argument drops both.
    for (cHudWork** w : {&readout, &warning}) {
        if (work == nullptr || *w == work)
            *w = nullptr;
    }
}
