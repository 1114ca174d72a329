/*
 * Drives the ranking browser as a state machine. Update applies the scripted input, lets the list
 * move its cursor, then UpdateStates runs the step of the current state, which yields the next
 * state; on a change sub_ goes back to 0, so a Step method starts with its first stage. The usual
 * path is loading, filter, fetch, browse and detail, with an empty page or a notice as side
 * branches. filter_, kind_ and firstRow_ decide what is requested, and list entries carry row
 * numbers into the service's result buffer, which must still hold the page when a detail opens.
 */
#include "ui/menu/cRankingPanel.h"

#include "hw/app/GameFlags.h"
#include "hw/debug/HwDebug.h"
#include "hw/input/cInputMapper.h"
#include "hw/memory/HwHeap.h"
#include "save/RankingView.h"
#include "scene/BattleResults.h"
#include "state/GameProgress.h"
#include "save/Ranking.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/cHudRecordList.h"
#include "ui/element/cHudListEntry.h"
#include "ui/element/cMenuInputScript.h"
#include "ui/layout/IdWorkManager.h"
#include "ui/menu/cRankingList.h"

#include <algorithm>
#include <cstring>

namespace {
constexpr int kPanelLayer = 60;
// Keyboard keys that ask for the row owner's profile.
constexpr int kRankProfileKeyA = 159, kRankProfileKeyB = 160;
// Frames the browser stands still after asking for a profile view.
constexpr int kRankProfileWait = 10;
constexpr float kRankBarTop = 212.0f, kRankBarHeight = 314.0f;
constexpr std::uint32_t kRankUp = 0x40008u, kRankDown = 0x80004u, kRankLeft = 0x10001u, kRankRight = 0x20002u;
constexpr std::uint32_t kRankDecide = 0x10u, kRankBack = 0x20u, kRankKind = 0x40u, kRankProfile = 0x80u;
constexpr int kRankHeaderPriority = 255, kRankListPriority = 255, kRankEmptyPriority = 210;
constexpr int kRankTotalPriority = 201, kRankChapterPriority = 210, kRankNoticeOffset = 5;
constexpr int kRankProgressFlag2 = 2, kRankProgressFlag3 = 3, kRankProgressFlag6 = 6, kRankProgressFlag7 = 7;
// Game buttons of the pointer regions: menu left, menu right, cancel, the
// list's profile key.
constexpr std::uint32_t kRankButtonLeft = 0x10000u, kRankButtonRight = 0x20000u, kRankButtonCancel = 0x20u,
                        kRankButtonProfile = 0x80u;

bool ProfileKeyPressed(const cHudWork& w)
{
    return w.IsTriggerMask(kRankProfile) != 0 ||
           (w.IsInputEnabled() != 0 && (IsBindingPressed(kRankProfileKeyA) != 0 || IsBindingPressed(kRankProfileKeyB) != 0));
}

// A row of the service's table (0 the user's own, 1..100 the page), null
// when the table does not hold it.
const std::uint8_t* TableRow(int row)
{
    const std::uint8_t* table = Ranking::ResultBuffer();
    if (table == nullptr || row < 0 || row > RankingView::kPageRows)
        return nullptr;
    const std::size_t at = RankingView::RowAt(row);
    return at + RankingView::kRowSize <= Ranking::kResultSize ? table + at : nullptr;
}

std::int32_t RowWord(const std::uint8_t* row, std::size_t at)
{
    std::int32_t v = 0;
    std::memcpy(&v, row + at, sizeof v);
    return v;
}

// Part h of a row: its grade byte, score and time.
cHudRecord RowPart(const std::uint8_t* row, int h)
{
    // Parts lie 8 bytes apart in both blocks: for h = 2 the grade byte is at kRowPartFirst + 16,
    // and the word of the same block 4 bytes further, at + 20.
    const std::size_t first = RankingView::kRowPartFirst + 8 * static_cast<std::size_t>(h);
    const std::size_t second = RankingView::kRowPartSecond + 8 * static_cast<std::size_t>(h);
    return {row[first], RowWord(row, second), RowWord(row, first + 4)};
}

bool LayoutsReady(std::initializer_list<std::uint32_t> ids)
{
    for (std::uint32_t id : ids)
        if (HudWorkData::IsReady(id) == 0)
            return false;
    return true;
}

RankingKey BoardOf(const RankingFilter& f)
{
    return {f.difficulty, f.chapter, f.option, f.timeOrScore};
}

// One script serves the whole program rather than one panel, so text can be added before a browser
// exists. Start leaves it alone; Update and OnClose withdraw it when a browser ends.
cMenuInputScript gRankingInput;
} // namespace

int cRankingPanel::ScriptInputText(const char* text)
{
    return gRankingInput.AddText(text);
}

void cRankingPanel::ResetInputScript()
{
    gRankingInput.Withdraw();
    gRankingInput = cMenuInputScript{};
}

void cRankingPanel::NoteState(int from) const
{
    if (state_ == kBrowse || state_ == kEmpty)
        HwDebugPrint("[RankingPanel] state %d -> %d: kind %d, first row %d, %d rows of %d", from, state_, kind_,
                     firstRow_, list_ != nullptr ? list_->GetEntryCount() : 0, total_);
    else
        HwDebugPrint("[RankingPanel] state %d -> %d", from, state_);
}

int cRankingPanel::DragIndex(float y, int rows)
{
    if (rows <= 0)
        return 0;
    // With 100 rows, y = 370 is 158 of 314 down the bar and gives row 50; above the bar gives 0
    // and below it 99.
    const float at = (y - kRankBarTop) * (1.0f / kRankBarHeight) * static_cast<float>(rows);
    return std::clamp(static_cast<int>(at), 0, rows - 1);
}

int cRankingPanel::NextKind(int kind)
{
    return kind == kRange ? kFriends : (kind == kFriends ? kAroundUser : kRange);
}

int cRankingPanel::HeaderKind(int kind)
{
    return kind == kRange ? 2 : (kind == kFriends ? 1 : 0);
}

int cRankingPanel::ChapterProgress() const
{
    return gGameProgress.highestChapter;
}

// Only resets: element pointers are dropped without closing anything, and serviceOpen_ is not
// touched. OnClose therefore closes the elements and ends the service read before it calls this.
int cRankingPanel::Start()
{
    state_ = kLoad;
    sub_ = focusedRow_ = loaded_ = profile_ = profileWait_ = 0;
    kind_ = kAroundUser;
    filter_ = RankingFilter{};
    firstRow_ = total_ = selectLast_ = fetchPending_ = error_ = 0;
    lastRow_ = -1;
    header_ = optionMark_ = totalDetail_ = chapterDetail_ = loading_ = empty_ = nullptr;
    list_ = nullptr;
    const int progress = ChapterProgress();
    locked_ = progress == 0 || progress == 1 ? 1 : 0;
    GameFlags::SetBits(2, kOpenFlag);
    IdWorkManager::SetLayerHidden(kPanelLayer, 0);
    return cHudMenuWork::Start();
}

void cRankingPanel::CloseList()
{
    if (list_ != nullptr)
        list_->Close();
    list_ = nullptr;
}

void cRankingPanel::CloseDetails()
{
    HudCloseHeld(totalDetail_);
    HudCloseHeld(chapterDetail_);
}

void cRankingPanel::OnClose()
{
    HudCloseHeld(header_);
    HudCloseHeld(optionMark_);
    CloseList();
    CloseDetails();
    HudCloseHeld(loading_);
    HudCloseHeld(empty_);
    // loaded_ is set by StepLoad, so a browser closed before that step has no layouts to release
    // and no read to end.
    if (loaded_ != 0) {
        for (std::uint32_t id : kLayouts)
            HudWorkData::Release(id);
        if (serviceOpen_ != 0)
            EndRankingRead();
    }
    serviceOpen_ = 0;
    gRankingInput.Withdraw();
    // Start puts state_ back to kLoad and sets the open flag again, so the finished state and the
    // cleared flag have to come after it.
    Start();
    state_ = kFinished;
    GameFlags::ClearBits(2, kOpenFlag);
}

void cRankingPanel::RefreshHeader()
{
    if (optionMark_ != nullptr) {
        optionMark_->SetPartVisible(100, filter_.timeOrScore == 0 ? 1 : 0, 1);
        optionMark_->SetPartVisible(101, filter_.timeOrScore == 1 ? 1 : 0, 1);
    }
}

int cRankingPanel::StepLoad()
{
    loaded_ = 1;
    for (std::uint32_t id : kLayouts)
        HudWorkData::Load(id);
    serviceOpen_ = BeginRankingRead(Hw::GetDefaultHeap());
    return kWaitLayouts;
}

void cRankingPanel::ChangeValue(int direction)
{
    using namespace RankingFilterRules;
    // Rows 0 and 1 do not toggle: left picks 0 and right picks 1, so a second press the same way
    // changes nothing and StepFilter plays no cue.
    switch (focusedRow_) {
    case 0: filter_.timeOrScore = direction < 0 ? 0 : 1; break;
    case 1: filter_.option = direction < 0 ? 0 : 1; break;
    case kDifficultyRow:
        filter_.difficulty = direction < 0 ? DifficultyLeft(filter_.difficulty)
                                           : DifficultyRight(filter_.difficulty,
                                                             cGameProgress::TestFlagSet1(kRankProgressFlag2),
                                                             cGameProgress::TestFlagSet1(kRankProgressFlag3));
        break;
    default: {
        int locked = locked_;
        filter_.chapter =
            direction < 0
                ? ChapterLeft(filter_.chapter, ChapterProgress(), cGameProgress::TestFlagSet1(kRankProgressFlag7), &locked)
                : ChapterRight(filter_.chapter, ChapterProgress(), cGameProgress::TestFlagSet1(kRankProgressFlag6),
                               cGameProgress::TestFlagSet1(kRankProgressFlag7), &locked);
        locked_ = locked;
        break;
    }
    }
}

int cRankingPanel::StepFilter()
{
    // The first frame reads no input. The list of a browse left with back is still held then and
    // is closed from the second frame on.
    if (sub_ == 0) {
        sub_ = 1;
        return kFilter;
    }
    CloseList();
    if (IsTriggerMask(kRankDecide) != 0) {
        PlaySe(kDecideCue);
        return kFetch;
    }
    if (IsTriggerMask(kRankBack) != 0) {
        PlaySe(kCancelCue);
        return kFinished;
    }
    // The filter and row are compared with their old values below, so a press that moves nothing
    // stays silent. Only one direction counts per frame, up and down ahead of left and right.
    const RankingFilter before = filter_;
    const int row = focusedRow_;
    if (IsTriggerMask(kRankUp) != 0)
        focusedRow_ = RankingFilterRules::MoveRow(focusedRow_, -1, filter_.chapter);
    else if (IsTriggerMask(kRankDown) != 0)
        focusedRow_ = RankingFilterRules::MoveRow(focusedRow_, 1, filter_.chapter);
    else if (IsInputEnabled() != 0 && (HudMenuDirection & kRankLeft) != 0)
        ChangeValue(-1);
    else if (IsInputEnabled() != 0 && (HudMenuDirection & kRankRight) != 0)
        ChangeValue(1);
    if (row != focusedRow_ || before.difficulty != filter_.difficulty || before.chapter != filter_.chapter ||
        before.option != filter_.option || before.timeOrScore != filter_.timeOrScore)
        PlaySe(kCursorCue);
    RefreshHeader();
    return kFilter;
}

int cRankingPanel::RequestPage()
{
    const RankingKey board = BoardOf(filter_);
    // firstRow_ counts from 0 and the request from 1: a firstRow_ of 200 asks for 100 rows from
    // 201 on. The request around the user takes no start row.
    switch (kind_) {
    case kRange: return RequestRankingRange(board, firstRow_ + 1, kPageRows);
    case kFriends: return RequestRankingTop(board, firstRow_ + 1, kPageRows);
    default: return RequestRankingAroundUser(board, kPageRows);
    }
}

int cRankingPanel::StepFetch()
{
    // Stages: 0 closes the old list, 1 sends the request, 2 waits for the service and the layouts,
    // 3 builds the list. Stage 101 waits out the notice after a refused request.
    switch (sub_) {
    case 0:
        CloseList();
        sub_ = 1;
        return kFetch;
    case 1:
        if (RequestPage() == 0) {
            HudSystem::OpenNoticeWindow(kNoticeMessage, GetPriority() + kRankNoticeOffset, -1);
            sub_ = 101;
            return kFetch;
        }
        // From here a request is under way; UpdateStates holds its error notice back while this is
        // set and the service is not idle.
        fetchPending_ = 1;
        sub_ = 2;
        return kFetch;
    case 2:
        if (!LayoutsReady({0x50800000u, 0x50801000u}))
            return kFetch;
        if (loading_ == nullptr)
            loading_ = HudWorkManager::Create(kLoadingId, (header_ != nullptr ? header_->GetPriority() : 0) + 1, -1);
        if (IsRankingIdle() == 0)
            return kFetch;
        fetchPending_ = 0;
        if (!LayoutsReady({0x50503000u}))
            return kFetch;
        total_ = std::max(GetRankingTotal(), 0);
        sub_ = 3;
        return kFetch;
    case 3: {
        // A list that cannot be made yet (the old one not swept) is tried
        // again next frame.
        list_ = dynamic_cast<cRankingList*>(HudWorkManager::Create(cRankingList::kId, kRankListPriority, -1));
        if (list_ == nullptr)
            return kFetch;
        list_->SetSortFlag(kind_ == kFriends ? 1 : 0);
        list_->SetJumpFlag(kind_ == kAroundUser ? 1 : 0);
        const int rows = std::clamp(GetRankingRowCount(), 0, kPageRows);
        list_->Fill(Ranking::ResultBuffer(), Ranking::kResultSize, rows, filter_.timeOrScore);
        list_->ShowKindMark(kind_);
        // After paging up, the cursor starts at the bottom, next to the row it came from: a list
        // of 100 entries selects index 99. This overrides the cursor Fill chose.
        if (selectLast_ != 0 && list_->GetEntryCount() > 0)
            list_->SetCursor(std::min(kPageRows - 1, list_->GetEntryCount() - 1), 1);
        selectLast_ = 0;
        // Taken after the cursor is placed, so StepBrowse does not mistake this placement for a
        // move by the user.
        lastRow_ = list_->GetCursorIndex();
        return list_->HasRows() != 0 ? kBrowse : kEmpty;
    }
    // The browser ends only after the message window reports a nonzero state. This way out is
    // kFinished, while an error met in UpdateStates ends in kFailed; IsFinished accepts both.
    default:
        if (HudSystem::GetMessageWindowState() == 0)
            return kFetch;
        HudSystem::CloseMessageWindow();
        HudCloseHeld(loading_);
        return kFinished;
    }
}

int cRankingPanel::CheckKindSwitch()
{
    if (IsTriggerMask(kRankKind) == 0)
        return 0;
    PlaySe(kDecideCue);
    kind_ = NextKind(kind_);
    return 1;
}

int cRankingPanel::StepBrowse()
{
    if (sub_ == 0) {
        sub_ = 1;
        return kBrowse;
    }
    // After a profile request the browser ignores input for 10 frames, then spends one more
    // clearing profile_, before a trigger counts again.
    if (profileWait_ > 0) {
        --profileWait_;
        return kBrowse;
    }
    // No profile view reports itself open: the flag reads clear.
    if (profile_ != 0) {
        profile_ = 0;
        return kBrowse;
    }
    if (IsTriggerMask(kRankDecide) != 0) {
        PlaySe(kDecideCue);
        return kOpenDetail;
    }
    if (IsTriggerMask(kRankBack) != 0) {
        PlaySe(kCancelCue);
        return kFilter;
    }
    if (ProfileKeyPressed(*this)) {
        PlaySe(kDecideCue);
        profile_ = 1;
        // The entry holds the table row, not the list position; the two differ once rows were
        // skipped or sorted.
        if (list_ != nullptr)
            if (const cHudListEntry* e = list_->GetCurrentEntry())
                ShowRankingUserProfile(e->GetData0());
        profileWait_ = kRankProfileWait;
        return kBrowse;
    }
    if (CheckKindSwitch() != 0) {
        firstRow_ = 0;
        CloseList();
        return kFetch;
    }
    const int row = list_ != nullptr ? list_->GetCursorIndex() : -1;
    // Paging needs a frame in which the cursor did not move. The list was updated earlier in this
    // frame, so a down press that moved the cursor only records the new row here, while one that
    // left it in place reaches the tests below. The friends and around-user lists never page.
    if (row != lastRow_ || kind_ != kRange) {
        lastRow_ = row;
        return kBrowse;
    }
    // With a total of 250 the pages start at 0, 100 and 200; from 200 the sum is 300, so there is
    // no further page.
    if (IsTriggerMask(kRankDown) != 0 && firstRow_ + kPageRows < total_) {
        firstRow_ += kPageRows;
        return kFetch;
    }
    if (IsTriggerMask(kRankUp) != 0 && firstRow_ > 0) {
        firstRow_ = std::max(firstRow_ - kPageRows, 0);
        selectLast_ = 1;
        return kFetch;
    }
    return kBrowse;
}

int cRankingPanel::StepEmpty()
{
    if (empty_ == nullptr)
        empty_ = HudWorkManager::Create(kEmptyId, kRankEmptyPriority, -1);
    if (IsTriggerMask(kRankDecide) != 0 || IsTriggerMask(kRankBack) != 0) {
        PlaySe(IsTriggerMask(kRankDecide) != 0 ? kDecideCue : kCancelCue);
        HudCloseHeld(empty_);
        return kFilter;
    }
    if (CheckKindSwitch() != 0) {
        HudCloseHeld(empty_);
        firstRow_ = 0;
        return kFetch;
    }
    return kEmpty;
}

int cRankingPanel::StepOpenDetail()
{
    if (sub_ != 0)
        return kDetail;
    // Set before the elements are made, so opening is tried once: the next call moves on to
    // kDetail whether or not a detail could be created.
    sub_ = 1;
    const cHudListEntry* entry = list_ != nullptr ? list_->GetCurrentEntry() : nullptr;
    const std::uint8_t* row = TableRow(entry != nullptr ? entry->GetData0() : 0);
    if (row == nullptr)
        return kOpenDetail;
    const int model = cGameProgress::GetVariantClass(row[RankingView::kRowType]);
    const int medal = row[RankingView::kRowDetail1];
    const std::int32_t score = RowWord(row, RankingView::kRowScore), time = RowWord(row, RankingView::kRowSecond);
    if (filter_.chapter == RankingFilterRules::kTotal) {
        auto* board = dynamic_cast<cHudRecordBoard*>(HudWorkManager::Create(kTotalDetailId, kRankTotalPriority, -1));
        totalDetail_ = board;
        if (board == nullptr)
            return kOpenDetail;
        board->PlayAll(kPlay);
        board->SetMode(model);
        // The board's last row is kept for the total set after the loop, so the parts stop one
        // short. Parts of type 2 or lower are not set and leave their row as created.
        for (int h = 0; h < cHudRecordBoard::kRows - 1; ++h) {
            const cHudRecord part = RowPart(row, h);
            if (part.type > 2)
                board->SetRow(part, h);
        }
        board->SetRow({medal, time, score}, cHudRecordBoard::kRows - 1);
        board->SetFrame(filter_.difficulty);
        return kOpenDetail;
    }
    auto* list = dynamic_cast<cHudRecordList*>(HudWorkManager::Create(kChapterDetailId, kRankChapterPriority, -1));
    chapterDetail_ = list;
    if (list == nullptr)
        return kOpenDetail;
    list->SetMode(model);
    list->SetTotal(time, score);
    const int chapter = RankingChapterIndex(filter_.chapter);
    const int count = std::clamp(GetVerseCount(filter_.difficulty, chapter), 0, cHudRecordList::kRows);
    list->SetCount(count);
    for (int h = 0; h < count; ++h) {
        const cHudRecord part = RowPart(row, h);
        if (part.type > 2)
            list->SetRow(part, h);
    }
    list->SetHeader(chapter, 0, medal);
    return kOpenDetail;
}

int cRankingPanel::StepDetail()
{
    profile_ = 0;
    if (ProfileKeyPressed(*this)) {
        PlaySe(kDecideCue);
        profile_ = 1;
    }
    if (IsTriggerMask(kRankDecide | kRankBack) != 0) {
        CloseDetails();
        return kBrowse;
    }
    return kDetail;
}

// Inputs: the menu words (and the input script), the ranking service and
// its table, the layout data. State: the state and sub-state, the filter,
// the kind, the page. Outputs: the header, list, detail and notice
// elements, the cues.
void cRankingPanel::Update()
{
    cHudWork::Update();
    const int from = state_;
    if (state_ == kFailed || state_ == kFinished)
        return;
    // Applied before the list and the state step, so both see scripted input in the same frame.
    gRankingInput.Apply("RankingInput");
    // The list moves its cursor on the directions while browsing and
    // places its rows every frame; the browse step then sees the new row.
    if (list_ != nullptr)
        list_->Update(state_ == kBrowse && sub_ != 0 ? 0 : 1);
    UpdateStates();
    if (state_ != from)
        NoteState(from);
    if (state_ == kFailed || state_ == kFinished)
        gRankingInput.Withdraw();
}

void cRankingPanel::UpdateStates()
{
    // This comes ahead of the error check: error_ stays set, and testing it first would open the
    // notice again every frame.
    if (state_ == kNotice) {
        if (HudSystem::GetMessageWindowState() != 0) {
            HudSystem::CloseMessageWindow();
            state_ = kFailed;
        }
        return;
    }
    // Checked every frame, so a service that becomes unavailable stops the browser even on the
    // filter page. Test mode does without the service.
    if (IsRankingAvailable() == 0 && Ranking::IsTestMode() == 0)
        error_ = 1;
    if (error_ != 0) {
        if (fetchPending_ != 0 && IsRankingIdle() == 0)
            return;
        HudSystem::OpenNoticeWindow(kNoticeMessage, GetPriority() + kRankNoticeOffset, -1);
        state_ = kNotice;
        return;
    }
    // Loading, waiting and making can follow each other in a single frame when the layouts are
    // ready at once. The third pass ends at kFilter, whose first step then runs in the next frame.
    for (int fall = 0; fall < 3; ++fall) {
        int next = state_;
        switch (state_) {
        case kLoad: next = StepLoad(); break;
        case kWaitLayouts:
            next = LayoutsReady({0x50500000u, 0x50501000u, 0x50502000u}) ? kMake : kWaitLayouts;
            break;
        case kMake:
            if (header_ == nullptr)
                header_ = HudWorkManager::Create(kHeaderId, kRankHeaderPriority, -1);
            if (optionMark_ == nullptr)
                optionMark_ = HudWorkManager::Create(kOptionMarkId, kRankHeaderPriority + 1, -1);
            RefreshHeader();
            next = kFilter;
            break;
        case kFilter: next = StepFilter(); break;
        case kFetch: next = StepFetch(); break;
        case kBrowse: next = StepBrowse(); break;
        case kEmpty: next = StepEmpty(); break;
        case kOpenDetail: next = StepOpenDetail(); break;
        case kDetail: next = StepDetail(); break;
        default: break;
        }
        const bool falls = state_ == kLoad || state_ == kWaitLayouts || state_ == kMake;
        if (next != state_) {
            // Closes the loading element on every way out of the fetch made here, to the list, the
            // empty page or the end.
            if (state_ == kFetch)
                HudCloseHeld(loading_);
            state_ = next;
            sub_ = 0;
            if (falls)
                continue;
        }
        break;
    }
}

void cRankingPanel::OnPointerEvent(int event, float y)
{
    if (state_ == kFilter) {
        // Events 0 to 7 are left and right pairs for rows 0 to 3: event 5 is row 2, right. Only
        // the direction and focus are set here; StepFilter then changes the value.
        if (event >= 0 && event <= 7) {
            HudMenuDirection |= (event % 2) == 0 ? kRankButtonLeft : kRankButtonRight;
            focusedRow_ = event / 2;
        } else if (event == 9) {
            HudMenuTrigger |= kRankButtonCancel;
        } else if (event >= 10 && event <= 16 && event % 2 == 0) {
            // Even events from 10 to 16 focus rows 0 to 3, so 14 is row 2. The difficulty row
            // cannot be focused this way while the chosen chapter is the one that skips it.
            const int row = (event - 10) / 2;
            if (row == RankingFilterRules::kDifficultyRow && filter_.chapter == RankingFilterRules::kSkippingChapter)
                return;
            if (row != focusedRow_)
                PlaySe(kCursorCue);
            focusedRow_ = row;
        }
        return;
    }
    if (state_ != kBrowse || list_ == nullptr)
        return;
    if (event >= 0 && event <= 6) {
        // Events 0 to 6 name the visible lines: with the scroll top at 20, event 3 is row 23. A
        // line past the last entry is ignored.
        const int row = list_->GetScrollTop() + event;
        if (row < list_->GetEntryCount() && row != list_->GetCursorIndex()) {
            list_->SetCursorKeepScroll(row, 0);
            PlaySe(kCursorCue);
        }
    } else if (event == 11) {
        HudMenuTrigger |= kRankButtonProfile;
    } else if (event == 12) {
        PlaySe(kDecideCue);
        kind_ = NextKind(kind_);
        firstRow_ = 0;
        CloseList();
        // The state is set outside UpdateStates, so sub_ has to be cleared by hand; a leftover 1
        // would skip the first fetch stage.
        state_ = kFetch;
        sub_ = 0;
    } else if (event == 13) {
        const int rows = list_->GetEntryCount();
        const int row = DragIndex(y, rows);
        if (rows > 0 && row != list_->GetCursorIndex()) {
            list_->SetCursor(row, 1);
            PlaySe(kCursorCue);
        }
    } else if (event == 14) {
        HudMenuTrigger |= kRankButtonCancel;
    }
}
