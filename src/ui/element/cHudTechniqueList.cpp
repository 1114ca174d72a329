/*
 * Fills one paged list with either techniques or combos and redraws its rows from each entry's
 * data words and the current game progress. The build methods set comboList, and RefreshRows and
 * ToggleSelected branch on it, because the first data word is a technique in one form and a combo
 * in the other. Start has to succeed before a build, as it sets up the slots, visible rows and
 * scroll bar. Toggling writes to the progress flags and then refreshes, so the rows hold no on/off
 * state of their own.
 */
#include "ui/element/cHudTechniqueList.h"

#include "state/GameProgress.h"
#include "ui/element/ComboGlyphs.h"
#include "ui/element/ComboLayout.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudMenuInput.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudListEntry.h"
#include "ui/element/cHudListItem.h"

namespace {

constexpr std::int32_t kTechniqueSlots[9] = {201, 106, 105, 104, 103, 102, 101, 100, 200};
constexpr int kTechniqueBarPart = 300;
constexpr float kTechniqueBarTop = -20.0f, kTechniqueBarBottom = -400.0f;
constexpr int kLinkedA = 16, kLinkedB = 17;
constexpr std::int32_t kComboCountParts[3] = {101, 102, 103};
constexpr int kFinisherKeys[] = {15, 16, 17, 18, 25};

// Shared by all lists of this class. While it is null, no technique is marked new.
cHudTechniqueList::SeenTest gTechniqueSeen = nullptr;

void FlipTechnique(int technique, int on)
{
    if (on != 0)
        cGameProgress::SetFlagSet3(technique);
    else
        cGameProgress::ClearFlagSet3(technique);
}

} // namespace

void cHudTechniqueList::SetSeenTest(SeenTest test)
{
    gTechniqueSeen = test;
}

int cHudTechniqueList::Start()
{
    if (Init() == 0)
        return 0;
    SetPartTable(kTechniqueSlots, 9);
    SetVisibleRows(kVisible);
    SetEntryMovingPart(1);
    CreateSource(kSourceId);
    SetEntryPartA(1, 2);
    SetEntryFocusPart(2);
    SetScrollBar(kTechniqueBarPart, kTechniqueBarTop, kTechniqueBarBottom);
    return 1;
}

int cHudTechniqueList::IsFinisher(int combo)
{
    if (combo < ComboGlyphs::kSpecialBase)
        return 0;
    // Special ids repeat in blocks of kSpecialSpan, so kSpecialBase + 2 * kSpecialSpan + k reduces
    // to k for any k below the span.
    const int key = (combo - ComboGlyphs::kSpecialBase) % ComboGlyphs::kSpecialSpan;
    for (int k : kFinisherKeys)
        if (key == k)
            return 1;
    return 0;
}

void cHudTechniqueList::BuildCombos(int hand, int foot, int handVariant, int footVariant)
{
    BuildCombos(HudSystem::GetComboLayout(), hand, foot, handVariant, footVariant);
}

void cHudTechniqueList::BuildCombos(const ComboLayout& layout, int hand, int foot, int handVariant, int footVariant)
{
    RemoveAll(1, 1);
    comboList = 1;
    // Makes the first refresh of the new rows pass a forced draw to the glyph code;
    // RefreshComboRows clears it after that one pass.
    forceDraw = 1;
    const std::uint8_t* grid = nullptr;
    int rows = 0;
    // A failed lookup adds nothing and leaves the list empty.
    if (layout.Lookup(hand, foot, handVariant, footVariant, &grid, &rows) != 0)
        for (int r = 0; r < rows; ++r)
            AddEntry(kEntryId, kComboRowId, GetPriority() + 1, ComboLayout::RowEntry(grid, r), r, 0);
    SetCursor(0, 1);
    RefreshRows();
}

void cHudTechniqueList::RefreshComboRows()
{
    for (int i = 0; i < GetEntryCount(); ++i) {
        const cHudListEntry* entry = GetEntry(i);
        cHudListItem* row = entry != nullptr ? entry->GetVisual() : nullptr;
        if (row == nullptr)
            continue;
        const int combo = entry->GetData0();
        row->SetPartVisible(kNewPart, 0, 1);
        ComboGlyphs::DrawForDevice(row, combo, forceDraw);
        const int hide = IsFinisher(combo);
        // The xor relies on IsFinisher returning exactly 0 or 1; another nonzero value would leave
        // the count parts visible.
        for (int part : kComboCountParts)
            row->SetPartVisible(part, hide ^ 1, 1);
        if (hide == 0) {
            const int count = cGameProgress::GetMoveUseCount(combo);
            // Clamped to what three digit parts can show: -1 is drawn as 0 and 1200 as 999.
            HudShowDigits(row, kComboCountParts, count < 0 ? 0 : (count > kMaxCount ? kMaxCount : count));
        }
    }
    forceDraw = 0;
}

void cHudTechniqueList::BuildTechniques()
{
    comboList = 0;
    const int count = MenuCatalogue::CountTechniques();
    for (int n = 0; n < count; ++n) {
        const int technique = MenuCatalogue::GetTechnique(n);
        // The test runs once here and its answer is stored in the entry, so a technique seen later
        // keeps its mark until the list is built again.
        const int isNew = gTechniqueSeen != nullptr && gTechniqueSeen(technique) == 0 ? 1 : 0;
        AddEntry(kEntryId, kTechniqueRowId, GetPriority() + 1, technique, isNew, 0);
    }
    SetPartVisible(kMorePart, count > kVisible ? 1 : 0, 1);
    SetPartVisible(kHiddenPart, 0, 1);
    SetCursor(0, 1);
    RefreshRows();
}

int cHudTechniqueList::GetSelectedTechnique() const
{
    // In the combo form this returns a combo id, so callers that need a technique must check
    // IsComboList first.
    const cHudListEntry* entry = GetCurrentEntry();
    return entry != nullptr ? entry->GetData0() : -1;
}

void cHudTechniqueList::RefreshRows()
{
    if (comboList != 0) {
        RefreshComboRows();
        return;
    }
    for (int i = 0; i < GetEntryCount(); ++i) {
        const cHudListEntry* entry = GetEntry(i);
        cHudListItem* row = entry != nullptr ? entry->GetVisual() : nullptr;
        if (row == nullptr)
            continue;
        const int technique = entry->GetData0();
        row->SetPartCell(10, MenuCatalogue::GetTechniqueCell(technique), 1, 0);
        row->SetPartVisible(kNewPart, entry->GetData1(), 1);
        // Technique 24 shows neither the on part nor the off part, whatever its flag says.
        const int shown = technique != kNoToggleTechnique ? 1 : 0;
        const int on = cGameProgress::TestFlagSet3(technique) != 0 ? 1 : 0;
        row->SetPartVisible(kOnPart, shown != 0 && on != 0 ? 1 : 0, 1);
        row->SetPartVisible(kOffPart, shown != 0 && on == 0 ? 1 : 0, 1);
    }
}

int cHudTechniqueList::ToggleSelected()
{
    const int technique = GetSelectedTechnique();
    // A combo row holds a combo, not a technique to switch.
    if (comboList != 0 || technique < 0 || (IsRightMoved(1) == 0 && IsLeftMoved(1) == 0))
        return 0;
    PlaySe(kToggleCue);
    // The new state is the opposite of the stored flag, not a matter of direction: right and left
    // do the same thing.
    const int on = cGameProgress::TestFlagSet3(technique) != 0 ? 0 : 1;
    FlipTechnique(technique, on);
    // The partner is given the same new state rather than being flipped itself. With 16 off and 17
    // on, toggling 16 leaves both on, so the pair cannot stay split.
    if (technique == kLinkedA || technique == kLinkedB)
        FlipTechnique(technique == kLinkedA ? kLinkedB : kLinkedA, on);
    RefreshRows();
    return 1;
}
