/*
 * Runs a tab page one depth at a time: build the depth and push its help, read input, then tear it
 * down and write the new depth to the navigator. RunDepth takes one of these steps per Update, and
 * only while the page is active and the menu is in kRunning. The depth itself lives in the menu;
 * `pushed` counts the help messages this page still has to pop.
 */
#include "ui/menu/cHudSetSelectPage.h"

#include "ui/element/cHudMessageStack.h"
#include "ui/menu/cHudSetSelectMenu.h"

namespace {
constexpr int kSetSelectHelpPlacement = 0;
} // namespace

int cHudSetSelectPage::Start()
{
    const int r = cHudListPageWork::Start();
    active = pushed = target = 0;
    return r;
}

void cHudSetSelectPage::SetActive(int on)
{
    if ((on != 0) == (active != 0))
        return;
    active = on != 0 ? 1 : 0;
    if (active != 0) {
        OpenSubPage();
        ChangeState(0);
        return;
    }
    CloseSubPage();
    // kViewRow is left out because OnSubPageClosed closes that row together with the extra layout.
    for (int row = 0; row < kViewRow; ++row)
        CloseChildren(row);
    while (pushed > 0)
        PopHelp();
}

int cHudSetSelectPage::GetDepth() const
{
    return navigator != nullptr ? navigator->GetDepth() : 0;
}

void cHudSetSelectPage::SetDepth(int depth)
{
    if (navigator != nullptr)
        navigator->SetDepth(depth);
}

std::uint32_t cHudSetSelectPage::HelpMessage(int) const
{
    return 0;
}

void cHudSetSelectPage::BuildDepth(int) {}

int cHudSetSelectPage::StepDepth(int)
{
    if (IsDecideTriggered() != 0)
        return 1;
    return IsCancelTriggered() != 0 ? -1 : 0;
}

void cHudSetSelectPage::LeaveDepth(int, int) {}

void cHudSetSelectPage::PushHelp(std::uint32_t message)
{
    if (message == 0)
        return;
    cHudMessageStack::PushKeep(message, kSetSelectHelpPlacement);
    ++pushed;
}

void cHudSetSelectPage::ReplaceHelp(std::uint32_t message)
{
    if (pushed > 0)
        PopHelp();
    PushHelp(message);
}

void cHudSetSelectPage::PopHelp()
{
    if (pushed <= 0)
        return;
    cHudMessageStack::Pop();
    --pushed;
}

void cHudSetSelectPage::RunDepth()
{
    const int depth = GetDepth();
    switch (GetState()) {
    case 0:
        BuildDepth(depth);
        PushHelp(HelpMessage(depth));
        ChangeState(kInputState);
        break;
    case kInputState: {
        const int step = StepDepth(depth);
        if (step > 0) {
            // Kept in `target` because the depth changes on a later Update: a decide at depth 1
            // stores 2 by default, the next call closes row 1 and sets depth 2, and the one after
            // builds it.
            target = DecideTarget(depth);
            ChangeState(kDecidedState);
        } else if (step < 0) {
            target = CancelTarget(depth);
            ChangeState(kCancelledState);
        }
        break;
    }
    case kDecidedState:
    case kCancelledState:
        LeaveDepth(depth, GetState() == kDecidedState ? 1 : 0);
        if (depth >= 0 && depth < kChildRows)
            CloseChildren(depth);
        while (pushed > 0)
            PopHelp();
        SetDepth(target < 0 ? 0 : target);
        ChangeState(0);
        break;
    default:
        break;
    }
}

void cHudSetSelectPage::Update()
{
    cHudListPageWork::Update();
    SyncSubPage();
    if (active != 0 && navigator != nullptr && navigator->GetState() == cHudSetSelectMenu::kRunning)
        RunDepth();
}

void cHudSetSelectPage::OnClose()
{
    // SetActive returns at once on a page that is already inactive, so the view row and the other
    // children are closed here in either case.
    SetActive(0);
    OnSubPageClosed();
    CloseChildren();
}
