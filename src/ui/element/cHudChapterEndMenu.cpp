/*
 * Runs the menu in steps, one per Update: wait for the title's work data, build the child
 * elements, then take input until a choice is decided. Start sets a pause bit and OnOpen requests
 * the data; OnClose undoes both and closes the four children. Start leaves mode and chapter alone,
 * and both must be set before Build reads them.
 */
#include "ui/element/cHudChapterEndMenu.h"

#include "hw/app/GameFlags.h"
#include "state/GameProgress.h"
#include "scene/ItemInventory.h"
#include "ui/element/HudFacade.h"
#include "ui/element/HudWorkData.h"
#include "ui/element/HudWorkManager.h"
#include "ui/element/IntroOverlay.h"

namespace {

constexpr int kChoicePartsThree[3] = {300, 200, 100};
constexpr int kChoicePartsTwo[2] = {200, 100};
constexpr int kTitlePart = 20, kDecidedNode = 900;
constexpr int kTitlePriority = 100, kChoicePriority = 105;
constexpr int kEndDifficultyPart = 61, kDifficultyColourPart = 62, kMarkColourBase = 50;
constexpr int kCountOnes = 100, kCountTensLow = 102, kCountTensHigh = 101;

} // namespace

// Draws the number in one of three ways. Chapters 2 to 11 use part 7 alone, with cells 0 to 9;
// from 12 on, part 7 stays at cell 9 and part 8 carries the rest, so chapter 14 gives cells 9 and
// 2. Chapters 1 and 18 hide both and pick a cell of part 6 instead.
void HudShowChapterNumber(cHudWork* work, int chapter, int difficulty)
{
    if (work == nullptr)
        return;
    const int n = chapter;
    work->SetPartCell(10, n - 1, 1, 0);
    if (n >= 2 && n <= 11) {
        work->SetPartVisible(7, 1, 1);
        work->SetPartCell(7, n - 2, 1, 0);
        work->SetPartVisible(8, 0, 1);
    } else if (n >= 12 && n != 18) {
        work->SetPartVisible(7, 1, 1);
        work->SetPartVisible(8, 1, 1);
        work->SetPartCell(7, 9, 1, 0);
        work->SetPartCell(8, n - 12, 1, 0);
    } else {
        work->SetPartVisible(7, 0, 1);
        work->SetPartVisible(8, 0, 1);
        if (n == 1 || n == 18)
            work->SetPartCell(6, n == 1 ? 1 : 2, 1, 0);
    }
    work->SetPartCell(kEndDifficultyPart, difficulty, 1, 0);
}

int cHudChapterEndMenu::Start()
{
    GameFlags::SetBits(2, HudPauseBit);
    cursor = done = result = built = 0;
    title = choices = countBox = marks = nullptr;
    SetStateQuiet(0);
    return cHudMenuWork::Start();
}

void cHudChapterEndMenu::OnOpen()
{
    HudSystem::LoadWorkData(kTitleId);
}

void cHudChapterEndMenu::OnClose()
{
    HudCloseHeld(title);
    HudCloseHeld(choices);
    HudCloseHeld(countBox);
    HudCloseHeld(marks);
    GameFlags::ClearBits(2, HudPauseBit);
    HudSystem::ReleaseWorkData(kTitleId);
}

// Reads the mode at each call, while the choices element is picked by mode once in Build, so
// changing the mode after Build would address parts of the wrong layout.
int cHudChapterEndMenu::ChoicePart(int index) const
{
    if (index < 0 || index >= GetChoiceCount())
        return -1;
    return mode == 1 ? kChoicePartsTwo[index] : kChoicePartsThree[index];
}

void cHudChapterEndMenu::Build()
{
    IntroOverlay::Close();
    const int difficulty = gGameProgress.difficulty;
    title = HudWorkManager::Create(kTitleId, kTitlePriority, -1);
    if (title != nullptr)
        title->SetPartCell(kTitlePart, chapter - 1, 1, 0);
    choices = HudWorkManager::Create(mode == 1 ? kTwoChoicesId : kChoicesId, kChoicePriority, -1);
    if (choices != nullptr) {
        HudShowChapterNumber(choices, chapter, difficulty);
        for (int i = 0; i < GetChoiceCount(); ++i)
            choices->PlayPart(ChoicePart(i), kStop, 1);
        choices->PlayPart(ChoicePart(cursor), kPlay, 1);
    }
    // Created before the count box, because the box takes its difficulty colour from a part of
    // this element.
    marks = HudWorkManager::Create(kMarksId, kTitlePriority, -1);
    countBox = HudWorkManager::Create(kCountBoxId, kChoicePriority, -1);
    if (countBox != nullptr) {
        countBox->SetPartCell(kEndDifficultyPart, difficulty, 1, 0);
        // The marks' current colour is in factors 0..1, as SetPartColor takes them.
        const D3DXVECTOR4* colour =
            marks != nullptr ? marks->GetPartCurrentColor(kMarkColourBase - 10 * difficulty) : nullptr;
        if (colour != nullptr)
            countBox->SetPartColor(kDifficultyColourPart, *colour);
        const int count = ItemGetCount(kCountItem);
        // A single digit uses its own part, 100. Larger counts use 102 for the ones and 101 for
        // the tens: 37 puts 7 on 102 and 3 on 101. Hundreds are dropped, so 123 shows as 23.
        if (count < 10) {
            countBox->SetPartCell(kCountOnes, count, 1, 0);
        } else {
            countBox->SetPartCell(kCountTensLow, count % 10, 1, 0);
            countBox->SetPartCell(kCountTensHigh, (count / 10) % 10, 1, 0);
        }
    }
}

void cHudChapterEndMenu::MoveTo(int index)
{
    const int n = GetChoiceCount();
    // Wraps both ways. C++ keeps the sign of the remainder, so with three choices -1 % 3 is -1,
    // and adding 3 before the second remainder gives 2.
    index = ((index % n) + n) % n;
    // Returning here keeps the cue silent when cancel is pressed with the cursor already on the
    // last choice.
    if (index == cursor)
        return;
    if (choices != nullptr) {
        choices->PlayPart(ChoicePart(cursor), kStop, 1);
        choices->PlayPart(ChoicePart(index), kPlay, 1);
    }
    cursor = index;
    PlaySe(kCursorCue);
}

void cHudChapterEndMenu::Update()
{
    cHudMenuWork::Update();
    if (done != 0)
        return;
    if (GetState() == 0) {
        if (HudSystem::IsWorkDataReady(kTitleId) == 0)
            return;
        cursor = 0;
        SetStateQuiet(1);
        return;
    }
    // Building takes a whole Update, so input is first read on the one after, when the children
    // have been created.
    if (built == 0) {
        built = 1;
        Build();
        return;
    }
    if (IsDecideTriggered() != 0) {
        if (choices != nullptr)
            choices->ShowPartAs(ChoicePart(cursor), kDecidedNode, kPlay, 1, 0, 0);
        // With two choices, cursor 1 is reported as 2, the same result the last of three choices
        // gives, so the owner can treat the last choice alike in both modes.
        result = mode == 1 ? (cursor == 0 ? 0 : 2) : cursor;
        done = 1;
        PlayDecideSe();
        return;
    }
    // Up adds to the cursor because the part tables run from 300 or 200 down to 100; index 0 is
    // the highest part number.
    if (IsUpMoved(1) != 0)
        MoveTo(cursor + 1);
    else if (IsDownMoved(1) != 0)
        MoveTo(cursor - 1);
    else if (IsCancelTriggered() != 0)
        MoveTo(GetChoiceCount() - 1);
}
