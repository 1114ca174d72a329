/*
 * Runs a list in which entries 3 and 4 open a child screen for a second choice. In phase 0
 * UpdateMenu reads the list's own input; in any other phase it drives the child and takes its
 * cursor as subAnswer_. SetEntry and GetResult convert between a flat type 0..6 and the pair of
 * entry_ and subAnswer_, so a change to one mapping needs the same change in the other.
 */
#include "ui/screen/cHudScreenSubscr030.h"

#include "ui/element/HudCursorPool.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/cHudScreenSubscr031.h"

void cHudScreenSubscr030::OnStart()
{
    AddLayoutData(kLayoutId, nullptr);
    entry_ = subAnswer_ = 0;
    child_ = {};
}

void cHudScreenSubscr030::OnEnd()
{
    child_.Close();
}

void cHudScreenSubscr030::OnTrackStart(int track)
{
    cHudWork* work = GetTrackWork(track);
    if (work == nullptr)
        return;
    work->SetGroupParam(1);
    if (track != kEntryTrack)
        return;
    for (int i = 0; i < kEntries; ++i)
        HudResetPartWithCell(work, kFirstEntryPart + i, -1, 0);
    // The cursor goes to entry_, not to the first part, so an entry set before this track starts
    // is the one shown.
    HudMoveCursor(work, kFirstEntryPart + entry_, -1, kCursorSlot, 0);
}

cHudScreenSubscr031* cHudScreenSubscr030::GetChild()
{
    return child_.As<cHudScreenSubscr031>();
}

void cHudScreenSubscr030::Move(int entry)
{
    // Staying on the same entry plays no cue and restarts no key.
    if (entry == entry_)
        return;
    entry_ = entry;
    PlaySe(kMoveCue);
    JumpToKey(GetControlTrackId(), entry_ + kFirstEntryKey, 0);
}

void cHudScreenSubscr030::OpenChild(int entry)
{
    Move(entry);
    child_.Close();
    // Entry 3 takes index 0 and entry 4 index 1, so callers must pass only 3 or 4.
    child_.Open(kChildIds[entry - 3]);
    SetPhase(kChildPhases[entry - 3], 0);
}

void cHudScreenSubscr030::SetEntry(int type)
{
    if (type >= 0 && type <= 2) {
        child_.Close();
        SetPhase(0, 0);
        Move(type);
    } else if (type == 3 || type == 4) {
        // Types 3 and 4 are entry 3 with sub-answers 0 and 1; type 6 is entry 4 with sub-answer 1,
        // which GetResult turns back into 6.
        OpenChild(3);
        subAnswer_ = type - 3;
    } else if (type == 5 || type == 6) {
        OpenChild(4);
        subAnswer_ = type - 5;
    }
}

int cHudScreenSubscr030::GetResult() const
{
    if (entry_ == 3)
        return 3 + subAnswer_;
    if (entry_ == 4)
        return 5 + subAnswer_;
    return entry_;
}

// Inputs: the directions (with repeat), decide, cancel; the child's answer.
// State: phase (0 the list, 10 and 20 a child), entry, sub-answer.
int cHudScreenSubscr030::UpdateMenu()
{
    if (GetPhase() != 0) {
        cHudScreenSubscr031* child = GetChild();
        if (child == nullptr) {
            // The child ended under the menu: back to the list.
            SetPhase(0, 0);
            return kRunning;
        }
        // Until the child is ready neither its cancel nor its choice is read.
        if (child->IsReady() == 0)
            return kRunning;
        child->EnableInput();
        if (child->IsCancelPressed(1) != 0) {
            child_.Close();
            SetPhase(0, 0);
            return kRunning;
        }
        if (child->UpdateChoice() == 0)
            return kRunning;
        // The child stays open after the choice; OnEnd, SetEntry or the next OpenChild closes it.
        subAnswer_ = child->GetCursor();
        return kChosen;
    }
    if (IsCancelPressed(1) != 0)
        return kCancelled;
    if (IsDecidePressed() != 0) {
        if (entry_ <= 2)
            return kChosen;
        OpenChild(entry_);
        return kRunning;
    }
    // The list does not wrap: the bounds keep the entry between 0 and kEntries - 1.
    if ((IsUpRepeat(1) != 0 || IsLeftRepeat(1) != 0) && entry_ > 0)
        Move(entry_ - 1);
    else if ((IsDownRepeat(1) != 0 || IsRightRepeat(1) != 0) && entry_ < kEntries - 1)
        Move(entry_ + 1);
    return kRunning;
}
