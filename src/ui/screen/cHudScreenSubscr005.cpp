/*
 * Puts a weapon, accessory or item icon on two parts of one element and lays a selector over the
 * mode marks. Each Show method looks up a cell in MenuCatalogue, sets both icon parts and then, as
 * far as the screen id allows, sets the mode and calls MakeSelector. The selector is created once
 * and kept until OnEnd closes it, and Select moves it between the two marks.
 */
#include "ui/screen/cHudScreenSubscr005.h"

#include "ui/element/HudWorkManager.h"
#include "ui/element/MenuCatalogue.h"
#include "ui/element/cHudCursor.h"
#include "ui/element/cHudWork.h"

namespace {

// The order fixes what a selector index means: 0 is part 51 and 1 is part 50.
constexpr std::int32_t kIconViewModeParts[] = {cHudScreenSubscr005::kModePart, cHudScreenSubscr005::kModeHiddenPart};
constexpr int kIconViewFirstMark = 4, kIconViewSecondMark = 3;

} // namespace

void cHudScreenSubscr005::OnEnd()
{
    HudCloseHeld(selector_);
}

void cHudScreenSubscr005::MakeSelector()
{
    cHudWork* work = GetTrackWork(IconTrack());
    if (work == nullptr)
        return;
    // A selector that is already held is reused, so showing another icon only puts it back on
    // index 0.
    if (selector_ == nullptr) {
        selector_ = dynamic_cast<cHudCursor*>(
            HudWorkManager::Create(kSelectorId, work->GetPriority() + kSelectorPriority, -1));
        if (selector_ == nullptr)
            return;
        selector_->SetLayer(work->GetLayer());
        selector_->SetTarget(work);
        selector_->SetPartTable(kIconViewModeParts, 2);
    }
    selector_->SetIndex(0, 1);
}

void cHudScreenSubscr005::ShowWeapon(int weapon, int mode)
{
    cHudWork* work = GetTrackWork(IconTrack());
    if (work == nullptr || GetScreenId() == kItemScreenId)
        return;
    const int cell = MenuCatalogue::GetWeaponCell(weapon);
    work->SetPartCell(kIconPartA, cell, 1, 0);
    work->SetPartCell(kIconPartB, cell, 1, 0);
    if (GetScreenId() == kSecondScreenId)
        return;
    if (mode == 1) {
        // Mode 1 sets the mark on part 51 and hides part 50; any other mode leaves both as they
        // are.
        work->SetPartCell(kModePart, kIconViewFirstMark, 1, 0);
        work->SetPartVisible(kModeHiddenPart, 0, 1);
    }
    MakeSelector();
}

void cHudScreenSubscr005::ShowAccessory(int accessory, int mode)
{
    cHudWork* work = GetTrackWork(IconTrack());
    if (work == nullptr || GetScreenId() == kItemScreenId)
        return;
    const int cell = MenuCatalogue::GetAccessoryCell(accessory);
    work->SetPartPattern(kIconPartA, kAccessoryPatternA, cell, 1, 0);
    work->SetPartPattern(kIconPartB, kAccessoryPatternB, cell, 1, 0);
    if (mode == 1) {
        work->SetPartCell(kModePart, kIconViewFirstMark, 1, 0);
        work->SetPartVisible(kModeHiddenPart, 0, 1);
    } else if (mode == 2) {
        work->SetPartCell(kModePart, kIconViewSecondMark, 1, 0);
    }
    MakeSelector();
}

void cHudScreenSubscr005::ShowItem(int item, int mode)
{
    cHudWork* work = GetTrackWork(IconTrack());
    // The item screen is not turned away here as in the other two methods; IconTrack picks track 1
    // for it.
    if (work == nullptr)
        return;
    const int cell = MenuCatalogue::GetItemCell(item);
    work->SetPartPattern(kIconPartA, kItemPatternA, cell, 1, 0);
    work->SetPartPattern(kIconPartB, kItemPatternB, cell, 1, 0);
    if (GetScreenId() == kSecondScreenId)
        return;
    // The mode is itself the key number, so values outside 0..2 must not reach the jump.
    if (mode >= 0 && mode <= 2)
        JumpToKey(GetControlTrackId(), mode, 0);
    MakeSelector();
}

void cHudScreenSubscr005::Select(int index)
{
    if (selector_ != nullptr && (index == 0 || index == 1))
        selector_->SetIndex(index, 0);
}
