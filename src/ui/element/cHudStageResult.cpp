/*
 * Runs a result screen as a state machine stepped once per Update. State 0 waits for the work
 * data, then the second-form flag picks state 1, the menu, or state 2, the timed display. The menu
 * idles in substep 1 until BeginChoice, takes a choice in substep 2 and asks for confirmation in 3
 * and 4, going back to 2 on a refusal. Both forms write result before done, and done stops further
 * steps. The second-form flag must stay the same from OnOpen to OnClose, because the id loaded,
 * polled and released is derived from it.
 */
#include "ui/element/cHudStageResult.h"

#include "hw/app/GameFlags.h"
#include "render/FadeManager.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudMessageWindow.h"

namespace {

constexpr int kModeZeroParts[cHudStageResult::kChoices] = {20, 40, 30};
constexpr int kModeOneParts[cHudStageResult::kChoices] = {20, 40, 50};
constexpr int kLayoutParts[] = {10, 20, 30, 40, 50};
constexpr int kHighlightNode = 2;
constexpr int kResultPriority = 100, kTimedPriority = 254, kWindowPriority = 110;
constexpr std::uint32_t kStageBlack = 0xff000000u;
constexpr int kStageFadePass = 123;
constexpr std::uint32_t kTimedEndTriggers = 0x100u | 0x200u;

} // namespace

int cHudStageResult::Start()
{
    // mode, value and secondForm are left alone, so settings made before Start survive it. Cue
    // triggers and the result layout are cleared and have to be set afterwards.
    cursor = done = result = frames = 0;
    element = resultLayout = nullptr;
    cueTrigger[0] = cueTrigger[1] = cueFrames[0] = cueFrames[1] = cuePlayed[0] = cuePlayed[1] = 0;
    SetStateQuiet(0);
    return cHudMenuWork::Start();
}

void cHudStageResult::OnOpen()
{
    HudSystem::LoadWorkData(DataId());
}

void cHudStageResult::OnClose()
{
    if (element != nullptr)
        element->Close();
    element = nullptr;
    // Substep 4 is the one stretch in which the window opened by substep 3 is still up, since that
    // step closes it before moving on.
    if (GetState() == 1 && GetSubState() == 4)
        HudSystem::CloseMessageWindow();
    HudSystem::ReleaseWorkData(DataId());
    GameFlags::ClearBits(2, kResultFlag);
}

int cHudStageResult::ChoicePart(int index) const
{
    if (index < 0 || index >= kChoices)
        return -1;
    // SetValue(0) gives mode 1, so index 2 maps to part 50; any other value gives part 30.
    return mode == 1 ? kModeOneParts[index] : kModeZeroParts[index];
}

void cHudStageResult::SetResultLayout(cHudWork* layout)
{
    resultLayout = layout;
    if (layout == nullptr)
        return;
    // Hides the parts of both modes before showing the current three. The mode must be set by now,
    // because a later SetValue does not swap the third part.
    for (int part : kLayoutParts)
        layout->SetPartVisible(part, 0, 1);
    for (int i = 0; i < kChoices; ++i) {
        layout->SetPartVisible(ChoicePart(i), 1, 1);
        layout->PlayPart(ChoicePart(i), kStop, 1);
    }
}

void cHudStageResult::ShowChoice(int newChoice, int oldChoice)
{
    if (resultLayout == nullptr)
        return;
    resultLayout->ReplayPart(ChoicePart(oldChoice), kStop, 1);
    resultLayout->ShowPartAs(ChoicePart(newChoice), kHighlightNode, kPlay, 1, 0, 0);
    resultLayout->PlayPart(ChoicePart(newChoice), kPlay, 1);
}

void cHudStageResult::BeginChoice()
{
    // Ignored outside substep 1, so an early call cannot skip creating the element and a repeated
    // one cannot interrupt the confirmation.
    if (GetState() == 1 && GetSubState() == 1)
        SetStateQuiet(1, 2);
}

void cHudStageResult::Update()
{
    cHudMenuWork::Update();
    if (done != 0)
        return;
    switch (GetState()) {
    case 0:
        if (HudSystem::IsWorkDataReady(DataId()) == 0)
            return;
        GameFlags::SetBits(2, kResultFlag);
        SetStateQuiet(secondForm != 0 ? 2 : 1, 0);
        return;
    case 1:
        UpdateMenu();
        return;
    case 2:
        UpdateTimed();
        return;
    default:
        return;
    }
}

void cHudStageResult::UpdateMenu()
{
    switch (GetSubState()) {
    case 0:
        element = HudWorkManager::Create(kResultId, kResultPriority, -1);
        PlaySe(kOpenCue);
        cursor = 2;
        cueFrames[0] = cueFrames[1] = cuePlayed[0] = cuePlayed[1] = 0;
        SetStateQuiet(1, 1);
        return;
    case 1:
        for (int i = 0; i < 2; ++i) {
            if (cueTrigger[i] == 0 || cuePlayed[i] != 0)
                continue;
            // With a delay of 20, the cue plays on the 21st frame after its trigger, once.
            // Counting happens in this substep alone, so a cue still pending when BeginChoice runs
            // is dropped.
            if (++cueFrames[i] > kCueDelay) {
                cuePlayed[i] = 1;
                PlaySe(i == 0 ? kFirstCue : kSecondCue);
            }
        }
        return;
    case 2: {
        const int old = cursor;
        // The move comes before the decide test, so pressing both in one frame confirms the new
        // cursor.
        if (MoveGridCursorWrap(&cursor, kChoices, kChoices, 1, kCursorCue) != 0)
            ShowChoice(cursor, old);
        if (IsDecideTriggered() != 0)
            SetStateQuiet(1, 3);
        return;
    }
    case 3:
        HudSystem::OpenMessageWindow(0, kWindowPriority, 1, 0, -1, 1);
        SetStateQuiet(1, 4);
        return;
    case 4: {
        const int answer = HudSystem::GetMessageWindowState();
        if (answer == cHudMessageWindow::kFirst) {
            HudSystem::CloseMessageWindow();
            SetStateQuiet(1, 5);
        } else if (answer == cHudMessageWindow::kSecond || answer == cHudMessageWindow::kCancelled) {
            HudSystem::CloseMessageWindow();
            SetStateQuiet(1, 2);
        }
        return;
    }
    case 5:
        // Cursor 0 gives 3, 1 gives 1, and 2 gives 2 in mode 1 or 0 otherwise. As 0 is also the
        // starting value, result means something only once done is set.
        result = cursor == 0 ? 3 : (cursor == 1 ? 1 : (mode == 1 ? 2 : 0));
        done = 1;
        return;
    default:
        return;
    }
}

void cHudStageResult::UpdateTimed()
{
    switch (GetSubState()) {
    case 0:
        element = HudWorkManager::Create(kTimedId, kTimedPriority, -1);
        frames = 0;
        SetStateQuiet(2, 1);
        return;
    case 1:
        if (++frames >= kWaitFrames) {
            frames = 0;
            SetStateQuiet(2, 2);
        }
        return;
    case 2:
        if (IsDecideTriggered() != 0 || IsTriggerMask(kTimedEndTriggers) != 0 || ++frames >= kIdleFrames) {
            frames = 0;
            SetStateQuiet(2, 3);
        }
        return;
    case 3:
        cFadeManager::Set(0, 0, kStageBlack, kFadeFrames, 0, 0, kStageFadePass, -1);
        frames = 0;
        SetStateQuiet(2, 4);
        return;
    case 4:
        // Counts 120 fade frames plus 118 more, so done is set on the 238th frame of this substep.
        if (++frames >= kFadeFrames + kEndFrames) {
            result = kTimedResult;
            done = 1;
        }
        return;
    default:
        return;
    }
}
