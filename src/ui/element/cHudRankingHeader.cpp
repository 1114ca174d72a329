/*
 * Drives two sub-elements that show a browsed record: OnOpen creates them and saves the layout
 * values that later calls restore. SetRecord turns a record into cell numbers and 0/1 flags,
 * stores them and calls Refresh, which works out part visibility and the playing tab from that
 * state and the game progress. SetEmpty hides the record parts and calls Refresh to bring them
 * back, so the record need not be passed again. Either sub-element may be null, after a failed
 * creation or OnClose, so it is checked before use.
 */
#include "ui/element/cHudRankingHeader.h"

#include "hw/os/HwOs.h"
#include "state/GameProgress.h"
#include "ui/element/HudWorkManager.h"

#include <initializer_list>

namespace {

constexpr int kRhIconPart = 12, kRhIconBackPart = 10, kRhKindPart = 20, kRhFlagBPart = 30, kRhFlagAPart = 40;
constexpr int kRhFlagASet = 3, kRhFlagAClear = 15, kRhFlagBSet = 12, kRhFlagBClear = 11;
constexpr int kRhIconShown = 100, kRhIconLine = 101, kRhKind3 = 102, kRhKindOpen = 103, kRhFlagAOn = 104,
              kRhFlagAOff = 105, kRhFlagBOn = 106, kRhFlagBOff = 107;
constexpr int kRhFirstTab = 400, kRhSecondTab = 500;
constexpr int kRhEmptyPart = 100, kRhEmptyTextPart = 13, kRhMarkPart = 22, kRhLinePartA = 11, kRhLinePartB = 12;
constexpr int kRhEmptyPattern = 18, kRhEmptyCell = 5;
constexpr int kRhLanguageJapanese = 0;

int KindOf(int kind)
{
    // The kind is both a cell number and the argument of the progress test in Refresh, so any
    // other value has to fall back to 2 here.
    return kind == 3 || kind == 4 ? kind : 2;
}

} // namespace

int cHudRankingHeader::IconCellOf(int type)
{
    if (type >= 2 && type <= 19)
        return type - 1;
    return type == kTypeTopIcon ? kTypeTopIcon : 0;
}

int cHudRankingHeader::Start()
{
    if (cHudBasicWork::Start() == 0)
        return 0;
    fade = 1.0f;
    return 1;
}

void cHudRankingHeader::OnOpen()
{
    first = HudWorkManager::Create(kFirstId, GetPriority() + 1, -1);
    second = HudWorkManager::Create(kSecondId, GetPriority() + 1, -1);
    if (first != nullptr)
        iconPosition = first->GetPartBasePosition(kRhIconPart);
    if (second != nullptr) {
        emptyPattern = second->GetPartPattern(kRhEmptyTextPart);
        emptyCell = second->GetPartCell(kRhEmptyTextPart);
        second->SetPartVisible(kRhEmptyPart, 0, 1);
    }
    flagA = flagB = 0;
    kind = 2;
    icon = 0;
    tab = 3;
}

void cHudRankingHeader::OnClose()
{
    if (first != nullptr)
        first->Close();
    if (second != nullptr)
        second->Close();
    first = second = nullptr;
}

void cHudRankingHeader::SetRecord(const RankingHeaderRecord& record, int newTab)
{
    icon = IconCellOf(record.type);
    kind = KindOf(record.kind);
    // Reduced to exactly 0 or 1 because Refresh gets the opposite part's visibility with flag ^ 1;
    // a raw 2 would give 3 there, not 0.
    flagA = record.flagA != 0 ? 1 : 0;
    flagB = record.flagB != 0 ? 1 : 0;
    tab = newTab;
    if (first != nullptr) {
        first->SetPartCell(kRhIconPart, icon, 1, 0);
        if (record.type == kTypeTopIcon) {
            D3DXVECTOR4 p = iconPosition;
            p.y = kTopIconY;
            first->SetPartPosition(kRhIconPart, p);
            first->SetPartVisible(kRhIconBackPart, 0, 1);
        } else {
            // Put back on each call, since the previous record may have been type 20 with its icon
            // at kTopIconY.
            first->SetPartPosition(kRhIconPart, iconPosition);
            first->SetPartVisible(kRhIconBackPart, 1, 1);
            first->SetPartCell(kRhIconBackPart, icon, 1, 0);
        }
        first->SetPartCell(kRhKindPart, kind, 1, 0);
        first->SetPartCell(kRhFlagAPart, flagA != 0 ? kRhFlagASet : kRhFlagAClear, 1, 0);
        first->SetPartCell(kRhFlagBPart, flagB != 0 ? kRhFlagBSet : kRhFlagBClear, 1, 0);
    }
    Refresh();
    const float target = record.type == kFadeType ? 0.0f : 1.0f;
    // Moves one step per SetRecord call, not per frame, and stops exactly on the target. When a
    // type 19 record arrives at fade 1.0, the first call gives 0.9, and from 0.05 the next gives
    // 0. To run the whole fade, the caller has to keep passing the record.
    fade = fade < target ? (fade + kFadeStep > target ? target : fade + kFadeStep)
                         : (fade - kFadeStep < target ? target : fade - kFadeStep);
    if (first != nullptr)
        for (int part : {kRhKindPart, kRhKind3, kRhKindOpen})
            first->SetPartAlpha(part, fade);
}

void cHudRankingHeader::Refresh()
{
    if (first == nullptr)
        return;
    first->SetPartVisible(kRhIconShown, icon != 0 ? 1 : 0, 1);
    // SetHideFlag only stores its flag, so a change shows at the next Refresh.
    first->SetPartVisible(kRhIconLine, icon != kTypeTopIcon && hideFlag == 0 ? 1 : 0, 1);
    if (kind == 4) {
        first->SetPartVisible(kRhKind3, 1, 1);
        first->SetPartVisible(kRhKindOpen, 0, 1);
    } else {
        first->SetPartVisible(kRhKind3, kind == 3 ? 1 : 0, 1);
        first->SetPartVisible(kRhKindOpen, cGameProgress::TestFlagSet1(kind) != 0 ? 1 : 0, 1);
    }
    first->SetPartVisible(kRhFlagAOn, flagA, 1);
    first->SetPartVisible(kRhFlagAOff, flagA ^ 1, 1);
    first->SetPartVisible(kRhFlagBOn, flagB, 1);
    first->SetPartVisible(kRhFlagBOff, flagB ^ 1, 1);
    // Tabs are numbered opposite to their parts: tab 3 plays parts 400 and 500, tab 0 plays 403
    // and 503. A tab outside 0..3 matches no part and leaves all of them stopped.
    const int current = kTabs - 1 - tab;
    for (int k = 0; k < kTabs; ++k)
        for (int base : {kRhFirstTab, kRhSecondTab})
            first->PlayPart(base + k, k == current ? kPlay : kStop, 1);
}

void cHudRankingHeader::SetEmpty(int empty)
{
    if (empty != 0) {
        if (first != nullptr) {
            for (int k = 0; k < kTabs; ++k)
                for (int base : {kRhFirstTab, kRhSecondTab})
                    first->PlayPart(base + k, kStop, 1);
            // Relies on the parts from kRhIconShown to kRhFlagBOff being numbered without gaps,
            // 100 to 107; a record part added outside that range would stay visible.
            for (int part = kRhIconShown; part <= kRhFlagBOff; ++part)
                first->SetPartVisible(part, 0, 1);
        }
        if (second != nullptr) {
            second->SetPartVisible(kRhEmptyPart, 1, 1);
            second->SetPartPattern(kRhEmptyTextPart, kRhEmptyPattern, kRhEmptyCell, 1, 0);
            if (GetLanguage() == kRhLanguageJapanese)
                second->SetPartScaleXY(kRhEmptyTextPart, kJapaneseScale, 0);
        }
        return;
    }
    if (second != nullptr) {
        second->SetPartVisible(kRhEmptyPart, 0, 1);
        second->SetPartPattern(kRhEmptyTextPart, emptyPattern, emptyCell, 1, 0);
        if (GetLanguage() == kRhLanguageJapanese)
            second->SetPartScaleXY(kRhEmptyTextPart, 1.0f, 0);
    }
    Refresh();
}

void cHudRankingHeader::SetMark(int markKind)
{
    if (second != nullptr)
        second->SetPartCell(kRhMarkPart, markKind == 1 ? 9 : (markKind == 2 ? 10 : 8), 1, 0);
}

void cHudRankingHeader::SetHeaderVisible(int visible)
{
    if (second == nullptr)
        return;
    second->SetPartVisible(kRhLinePartA, visible != 0 ? 1 : 0, 1);
    second->SetPartVisible(kRhLinePartB, visible != 0 ? 1 : 0, 1);
}
