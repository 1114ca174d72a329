/*
 * Supplies the state handlers that option pages share, each advancing the page's state and
 * sub-state by one frame's work. Set-up requests the layouts and messages, waits for them, makes
 * the elements and reads the values; the list then leads to the edit states. Going back passes
 * through TakeBack, which chooses between the save question and leaving. Most handlers treat
 * sub-state 0 as their entry frame, so entering a state again repeats its opening work. The page's
 * virtual hooks supply the items, values and drawing.
 */
#include "ui/menu/cHudMenuPage.h"

#include "hw/debug/HwDebug.h"
#include "ui/element/HudCursorPool.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudId.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/HudTween.h"
#include "ui/menu/MenuHolders.h"
#include "ui/menu/MenuSave.h"
#include "ui/layout/IdDataManager.h"
#include "ui/mess/MessDataManager.h"

#include <cmath>

namespace {

constexpr float kHighlightR = 255.0f, kHighlightG = 235.0f, kHighlightB = 175.0f;
constexpr int kValueCursorDarken = 30;
// kFlipHalf has to be a multiple of kFlipStep, because PageFlipStep tests the angle for equality
// with it.
constexpr int kFlipStep = 18, kFlipHalf = 90, kFlipEnd = 180;
constexpr float kFlipSwing = 50.0f;
constexpr float kPi = 3.14159265358979f;

// A layout whose read ended without data (a game folder without the option
// layouts) keeps the page in set-up: it has nothing to show.
bool LayoutPresent(std::uint32_t hudId)
{
    // With the layout data manager not started there is nothing to look up, and the layout counts
    // as present so that set-up can go on.
    if (IdDataManager::IsStarted() == 0)
        return true;
    return IdDataManager::Get(HudId::GetDataKind(hudId), HudId::GetFileNumber(hudId)) != nullptr;
}

} // namespace

int cHudMenuPage::Start()
{
    if (HudSubScreenWork::Start() == 0)
        return 0;
    requestCount = 0;
    ownsHelpLine = 0;
    closeAll = 0;
    return 1;
}

int cHudMenuPage::IsOpened()
{
    // flowActivated lets Activate run once, although the flow may ask on many frames.
    if (IsActivated() != 0 && flowActivated == 0) {
        flowActivated = 1;
        Activate();
    }
    return 1;
}

void cHudMenuPage::OnClose()
{
    // Only the page that claimed the help line closes it; any other page leaves it open for its
    // owner.
    if (ownsHelpLine != 0)
        MenuHelpLine::Close();
    ReleaseResources();
}

void cHudMenuPage::RequestResources()
{
    for (std::uint32_t id : kSharedLayouts)
        HudSystem::LoadWorkData(id);
    MessDataManager::Request(kPauseMessageKind, 0);
    // Both counters rise with each request: requestCount tells this page how much to release,
    // while the message counter is shared through MenuHelpLine.
    ++requestCount;
    ++MenuHelpLine::MessageRequests();
}

int cHudMenuPage::AreResourcesReady()
{
    if (requestCount == 0)
        return 1;
    // A finished read is not enough: a layout that came back without data also keeps the page
    // waiting.
    for (std::uint32_t id : kSharedLayouts)
        if (HudSystem::IsWorkDataReady(id) == 0 || !LayoutPresent(id))
            return 0;
    return MenuHelpLine::MessageRequests() == 0 || MessDataManager::IsReady(kPauseMessageKind, 0) != 0 ? 1 : 0;
}

void cHudMenuPage::ReleaseResources()
{
    // Each pass undoes one RequestResources call, so two requests take two passes. The count ends
    // at 0, and a second call does nothing.
    for (; requestCount > 0; --requestCount) {
        for (std::uint32_t id : kSharedLayouts)
            HudSystem::ReleaseWorkData(id);
        if (MenuHelpLine::MessageRequests() > 0) {
            MessDataManager::Release(kPauseMessageKind, 0);
            --MenuHelpLine::MessageRequests();
        }
    }
}

int cHudMenuPage::OpenHelpLine()
{
    if (ownsHelpLine != 0 && MenuHelpLine::HasWindow() == 0)
        MenuHelpLine::Open(GetPriority());
    return 1;
}

int cHudMenuPage::HitCallback(cHudWork* page, int rect)
{
    auto* menuPage = dynamic_cast<cHudMenuPage*>(page);
    return menuPage != nullptr ? menuPage->OnHit(rect) : 0;
}

std::uint32_t cHudMenuPage::SetupMask() const
{
    const int n = ItemCount();
    if (n <= 0)
        return 0;
    // With 3 items the shift gives 0x1FFFFFFF and the inversion 0xE0000000, the top three bits.
    // From 32 items on the full mask is returned directly, since shifting a 32-bit value by 32 is
    // undefined.
    return n >= 32 ? 0xFFFFFFFFu : ~(0xFFFFFFFFu >> n);
}

// ---- cursor and colour operations

void cHudMenuPage::ShowItemCursor(cHudWork* element, int part, int slot)
{
    if (element == nullptr)
        return;
    // Part 0 hides the slot's cursor, so it does not stay on the item it marked before.
    if (part == 0) {
        HideCursor(slot);
        return;
    }
    element->ResetPartColor(part);
    HudMoveCursor(element, part, element->GetPartCell(part), slot, 0);
    HudShowCursor(1, slot);
}

void cHudMenuPage::HideCursor(int slot) { HudShowCursor(0, slot); }

void cHudMenuPage::HighlightPart(cHudWork* element, int part)
{
    if (element == nullptr || part == 0)
        return;
    // The part is restarted and then stopped before it is tinted.
    element->ReplayPart(part, kPlay, 0);
    element->PlayPart(part, kStop, 0);
    element->SetPartTint(part, D3DXVECTOR4(kHighlightR, kHighlightG, kHighlightB, 255.0f));
}

void cHudMenuPage::UnhighlightPart(cHudWork* element, int part)
{
    if (element == nullptr || part == 0)
        return;
    // The current cell is passed back in, so the reset keeps the picture the part was showing.
    element->ResetPartColor(part);
    HudResetPartWithCell(element, part, element->GetPartCell(part), 0);
}

void cHudMenuPage::ValueCursorFollow(cHudWork* follower, cHudWork* target, int part)
{
    if (follower == nullptr || target == nullptr || part == 0)
        return;
    for (int hidden : {911, 912, 920, 921})
        if (follower->HasPart(hidden) != 0)
            follower->SetPartVisible(hidden, 0, 1);
    const D3DXVECTOR4 at = target->GetPartBasePosition(part);
    follower->SetPartPosition(1, at);
    const D3DXVECTOR4 scale = target->GetPartBaseScale(part);
    // The two end parts sit half the target's width to either side: a scale of 200 puts them at
    // -100 and 100.
    const float half = scale.x * 0.5f;
    follower->SetPartPosition(930, D3DXVECTOR4(-half, 0.0f, 0.0f, 1.0f));
    follower->SetPartPosition(931, D3DXVECTOR4(half, 0.0f, 0.0f, 1.0f));
    follower->SetPriority(target->GetPriority() + 1);
}

void cHudMenuPage::DimChoice(cHudWork* element, int part)
{
    cHudWork* cursor = MenuValueCursor::Cursor();
    if (element == nullptr || part == 0 || cursor == nullptr)
        return;
    const D3DXVECTOR4* dim = cursor->GetPartCurrentColor(MenuValueCursor::kDimPart);
    if (dim != nullptr)
        element->SetPartTint(part, *dim);
}

void cHudMenuPage::TintLikeValueCursor(int active, cHudWork* element, int partA, int partB, HudTween* tween,
                                       int immediate)
{
    if (element == nullptr)
        return;
    // White stands in when there is no value cursor or its part has no colour.
    D3DXVECTOR3 colour(255.0f, 255.0f, 255.0f);
    if (cHudWork* cursor = MenuValueCursor::Cursor()) {
        const D3DXVECTOR4* c = cursor->GetPartCurrentColor(MenuValueCursor::kActivePart);
        if (c != nullptr)
            colour = D3DXVECTOR3(c->x, c->y, c->z);
    }
    // An inactive element gets each channel lowered by 30, so white becomes 225, 225, 225.
    if (active == 0)
        colour = D3DXVECTOR3(colour.x - kValueCursorDarken, colour.y - kValueCursorDarken,
                             colour.z - kValueCursorDarken);
    if (tween != nullptr) {
        tween->SetFromPart(element, partA, HudTween::kColour, colour, immediate);
    } else if (partA != 0) {
        // Only the colour is replaced; the part keeps its present alpha, or gets 255 when it has
        // no colour to read.
        const D3DXVECTOR4* c = element->GetPartCurrentColor(partA);
        element->SetPartTint(partA, D3DXVECTOR4(colour.x, colour.y, colour.z, c != nullptr ? c->w : 255.0f));
    }
    if (partB == 0)
        return;
    if (active != 0)
        element->ShowPartAsAll(partB, 920, kPlay, 1, 1);
    else
        element->ReplayPart(partB, kPlay, 1);
}

// ---- common handlers

void cHudMenuPage::TakeBack(int pastSetup)
{
    // The state pair is recorded before ChangeState replaces it, because cancelling the question
    // returns to it.
    recordedState = GetState();
    recordedSubState = GetSubState();
    // Before set-up has read the values there is nothing valid to compare, so HasChanges is asked
    // only past that point.
    if (pastSetup != 0 && HasChanges() != 0)
        ChangeState(questionState);
    else
        ChangeState(leavingState);
}

void cHudMenuPage::TestCloseAll()
{
    // loadingWait is 0 early in set-up and while the question is up, which blocks the trigger
    // there; closeAll blocks a second one.
    if (IsInputEnabled() == 0 || IsCloseAllTriggered() == 0 || loadingWait == 0 || closeAll != 0)
        return;
    const int pastSetup = GetState() != 0 || GetSubState() >= 3 ? 1 : 0;
    TakeBack(pastSetup);
    closeAll = 1;
}

void cHudMenuPage::SetupStep()
{
    // Back works during loading only once loadingWait is set, and asks about changes only from
    // sub-state 3, when the values have been read.
    if (loadingWait != 0 && IsCancelTriggered() != 0) {
        TakeBack(GetSubState() >= 3 ? 1 : 0);
        return;
    }
    switch (GetSubState()) {
    case 0:
        RequestResources();
        waitCounter = 0;
        SetStateQuiet(0, 1);
        return;
    case 1:
        // The counter rises after these tests, so the loading indicator first opens on the twelfth
        // waiting frame, when it reads 11.
        if (waitCounter > kLoadingShowFrames)
            MenuBusyIndicator::ShowLoading(GetPriority() + 1);
        if (waitCounter > kBackAllowedFrames)
            loadingWait = 1;
        ++waitCounter;
        // Besides the layouts and the page's own resources, a system save still running also holds
        // set-up here.
        if (AreResourcesReady() == 0 || ExtraResourcesReady() == 0 || MenuSave::IsIdle() == 0)
            return;
        OpenHelpLine();
        SetStateQuiet(0, 2);
        [[fallthrough]];
    case 2:
        MenuBusyIndicator::Close();
        // On 0 the sub-state stays 2, so the next frame tries again.
        if (CreateElements() == 0)
            return;
        // The values are read before the mask is built and the page drawn, since both are hooks
        // that may depend on them.
        ReadValues();
        enabledMask = SetupMask();
        cursor = 0;
        prevCursor = 0;
        lastRect = -1;
        for (int i = 0; i < ItemCount(); ++i) {
            UnhighlightPart(layoutElement, MenuItemPartB(Items(), i));
            UnhighlightPart(layoutElement, MenuItemPartC(Items(), i));
        }
        Draw(kDrawEntry);
        SetStateQuiet(0, 3);
        loadingWait = 1;
        return;
    default:
        return;
    }
}

void cHudMenuPage::ReportHover()
{
    const MenuHitTable* table = HitTable();
    if (table == nullptr)
        return;
    // lastRect is not written here: the page's OnHit has to store the rectangle, or the same hover
    // is reported again every frame.
    const int rect = MenuHitTest(*table, MenuHitRect::kItem);
    if (rect >= 0 && rect != lastRect)
        OnHit(rect);
}

void cHudMenuPage::RaiseBack() { HudMenuTrigger |= HudMenuInput::kCancelA; }

int cHudMenuPage::ClickInList()
{
    const MenuHitTable* table = HitTable();
    if (table == nullptr || IsPointerClicked() == 0)
        return 0;
    // Sliders and choices are tried before items, so a click on a control inside an item's row
    // goes to the control and neither decides nor goes back.
    for (int kind : {int(MenuHitRect::kSlider), int(MenuHitRect::kChoice)}) {
        const int rect = MenuHitTest(*table, kind);
        if (rect >= 0) {
            OnHit(rect);
            return 0;
        }
    }
    const int item = MenuHitTest(*table, MenuHitRect::kItem);
    // A click decides only on the item that is already lastRect. With lastRect 2, a click on item
    // 2 gives 1, and one on empty space gives -1.
    return item < 0 || item != lastRect ? -1 : 1;
}

void cHudMenuPage::ListStep()
{
    if (GetSubState() == 0) {
        Draw(kDrawPlain);
        prevCursor = cursor;
        SetStateQuiet(GetState(), 1);
        return;
    }
    // Pointer events first: a back prompt raises the back trigger.
    if (const MenuHitTable* table = HitTable())
        MenuPublishHitTable(table, this);
    // Hover comes before the click test, so an item that OnHit has just stored in lastRect can be
    // decided on the same frame.
    ReportHover();
    const int click = ClickInList();
    if (IsCancelTriggered() != 0 || click < 0) {
        PlayCancelSe();
        TakeBack(1);
        return;
    }
    const int n = ItemCount();
    MoveGridCursorMasked(&cursor, &enabledMask, n, 1, n, kCursorCue);
    const int decide = click > 0 ? 1 : IsDecideTriggered();
    if (decide != 0) {
        const int state = MenuItemState(Items(), cursor);
        // An item with a negative state has nowhere to go, so decide is ignored and the cursor
        // update below still runs.
        if (state >= 0) {
            PlayDecideSe();
            ChangeState(state);
            return;
        }
    }
    if (cursor != prevCursor) {
        const int previous = prevCursor;
        // prevCursor moves on before the draw, and the hook receives the old row as its argument.
        prevCursor = cursor;
        DrawCursor(previous);
    }
}

int cHudMenuPage::ClickAny()
{
    const MenuHitTable* table = HitTable();
    if (table == nullptr)
        return 0;
    MenuPublishHitTable(table, this);
    if (IsPointerClicked() == 0)
        return 0;
    for (int kind : {int(MenuHitRect::kSlider), int(MenuHitRect::kChoice), int(MenuHitRect::kItem)}) {
        const int rect = MenuHitTest(*table, kind);
        if (rect >= 0)
            return OnHit(rect);
    }
    return 0;
}

int cHudMenuPage::TwoChoiceStep(int* value, int row)
{
    if (GetSubState() == 0) {
        Draw(kDrawPlain);
        SetStateQuiet(GetState(), 1);
        return 0;
    }
    ClickAny();
    // Decide and back both keep the value, as each change was already passed to WriteChoice;
    // undoing is left to the question's "no".
    if (IsDecideTriggered() != 0 || IsCancelTriggered() != 0) {
        PlayDecideSe();
        ChangeState(2, 0);
        return 0;
    }
    // The value is read after ClickAny, so only a move of the grid cursor counts as a change here,
    // not what OnHit did.
    const int before = *value;
    MoveGridCursor(value, 2, 2, 1, kCursorCue);
    if (*value == before)
        return 0;
    WriteChoice(row, *value);
    Draw(kDrawPlain);
    return 1;
}

int cHudMenuPage::StartSave()
{
    if (MenuSave::IsFolderSet() == 0)
        return 0;
    if (MenuSave::RequestSystemSave() == 0) {
        if (saveRefusedLogged == 0)
            HwDebugPrint("[MenuPage] 0x%x: the system data save was refused; the options stay as set", GetHudId());
        saveRefusedLogged = 1;
        return 0;
    }
    MenuBusyIndicator::ShowSaving(GetPriority() + kQuestionPriority);
    savingTimer = kSavingFrames;
    return 1;
}

// 1 once the saving indicator has run its frames and the save is idle.
int cHudMenuPage::SaveStep()
{
    // The countdown takes 70 calls even when the save ends sooner; from the 71st on, the page
    // waits only for the save to be idle.
    if (savingTimer > 0) {
        --savingTimer;
        return 0;
    }
    if (MenuSave::IsIdle() == 0)
        return 0;
    MenuBusyIndicator::Close();
    return 1;
}

int cHudMenuPage::AskQuestion(std::uint32_t message, bool second)
{
    if (GetSubState() == 0) {
        HudSystem::OpenMessageWindow(message, GetPriority() + kQuestionPriority, 1, 0, kMenuLayer, 1);
        SetStateQuiet(GetState(), 1);
        return 0;
    }
    const int answer = second ? HudSystem::GetMessageWindowState2() : HudSystem::GetMessageWindowState();
    // Any other word means the window is still waiting. After an answer the sub-state stays 1, so
    // the caller must change state before asking again.
    if (answer != kAnswerYes && answer != kAnswerNo && answer != kAnswerCancel)
        return 0;
    HudSystem::CloseMessageWindow();
    return answer;
}

void cHudMenuPage::QuestionStep()
{
    switch (GetSubState()) {
    case 0:
        loadingWait = 0;
        HudSystem::OpenMessageWindow(questionMessage, GetPriority() + kQuestionPriority, 1, 0, kMenuLayer, 1);
        SetStateQuiet(GetState(), 1);
        return;
    case 1:
        switch (HudSystem::GetMessageWindowState()) {
        case kAnswerYes:
            HudSystem::CloseMessageWindow();
            // The saved copies take the edit values before the save is requested. When no save
            // starts, the page leaves at once with the values committed.
            CommitValues();
            if (StartSave() != 0)
                SetStateQuiet(GetState(), 2);
            else
                ChangeState(leavingState);
            return;
        case kAnswerNo:
            HudSystem::CloseMessageWindow();
            RestoreValues();
            Draw(kDrawPlain);
            ChangeState(leavingState);
            return;
        case kAnswerCancel:
            HudSystem::CloseMessageWindow();
            loadingWait = 1;
            // The close-all request is dropped with the question; otherwise a later ordinary back
            // would close the whole menu through LeavingStep.
            closeAll = 0;
            ChangeState(recordedState, recordedSubState);
            return;
        default:
            return;
        }
    case 2:
        if (SaveStep() != 0)
            ChangeState(leavingState);
        return;
    default:
        return;
    }
}

void cHudMenuPage::LeavingStep()
{
    if (closeAll != 0)
        MenuContext::Get().closeAll = 1;
    MenuHelpLine::Clear();
    Draw(kDrawExit);
    ChangeState(doneState);
}

void cHudMenuPage::PageFlipStep()
{
    if (GetSubState() == 0) {
        flipAngle = 0;
        SetStateQuiet(GetState(), 1);
    }
    flipAngle += kFlipStep;
    // The angle reaches 90 on the fifth frame. There the layout, made at priority - 2, rises above
    // the page for the second half.
    if (flipAngle == kFlipHalf && layoutElement != nullptr)
        layoutElement->SetPriority(GetPriority() + 1);
    if (layoutElement != nullptr) {
        // The position is reset first, so each frame's offset starts from the base place and does
        // not add up.
        layoutElement->ResetPartPosition(1);
        D3DXVECTOR4 at = layoutElement->GetPartBasePosition(1);
        // The sideways swing follows a half sine: about 15 at 18 degrees, 50 at 90 and back to 0
        // at 180, on the tenth frame.
        at.x += kFlipSwing * std::sin(static_cast<float>(flipAngle) * kPi / 180.0f);
        layoutElement->SetPartPosition(1, at);
    }
    if (flipAngle >= kFlipEnd)
        ChangeState(2);
}

void cHudMenuPage::ResumeAt(int state, int subState)
{
    loadingWait = 1;
    ChangeState(state, subState);
}

int cHudMenuPage::StartInSetup(int setupState, bool claimHelpLine)
{
    // The qualified call runs this class's Start and not a derived override, which may itself have
    // called StartInSetup. The claim follows it because Start clears ownsHelpLine.
    if (cHudMenuPage::Start() == 0)
        return 0;
    if (claimHelpLine)
        ClaimHelpLine();
    loadingWait = 0;
    ChangeState(setupState);
    return 1;
}

void cHudMenuPage::ResumeInSetup(int setupState, bool reread)
{
    if (reread)
        ReadValues();
    // Sub-state 3 skips the requests and the making of elements, so the existing ones are only
    // redrawn.
    ResumeAt(setupState, 3);
    Draw(kDrawPlain);
}

int cHudMenuPage::CreatePageLayout(std::uint32_t id)
{
    // An existing element is left as it is. After a failed creation the pointer stays null, so a
    // later call tries again.
    if (layoutElement != nullptr)
        return 1;
    layoutElement = HudWorkManager::Create(id, GetPriority() - 2, -1);
    if (layoutElement == nullptr)
        return 0;
    layoutElement->SetLayer(kMenuLayer);
    layoutElement->PlayAll(kPlay);
    return 2;
}
