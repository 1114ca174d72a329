/*
 * Steps the collection page, either reading its own row of five entries or, while a child screen
 * is open, only that child. Both ways end in chosen_ holding a viewer row and a return of 3.
 * Closing the child hands input back to the row.
 */
#include "ui/screen/cHudScreenSubscr089.h"

#include "ui/screen/cHudScreenSubscr031.h"

namespace {

int (*gCollectionFirstOption)() = nullptr;
constexpr int kCollectionColumns = 5, kCollectionRows = 1;

} // namespace

void cHudScreenSubscr089::SetFirstOptionTest(int (*allowed)())
{
    gCollectionFirstOption = allowed;
}

int cHudScreenSubscr089::RowOf(int entry, int childCursor)
{
    if (entry >= 0 && entry <= 2)
        return entry;
    if (childCursor != 0 && childCursor != 1)
        return -1;
    if (entry == 3)
        return 3 + childCursor;
    // Entry 4 counts backwards: cursor 0 gives row 6, cursor 1 gives row 5.
    if (entry == 4)
        return 6 - childCursor;
    return -1;
}

void cHudScreenSubscr089::OnStart()
{
    OpenFrame();
    AddLayoutData(kLayoutId, nullptr);
    entry_ = 0;
    child_ = {};
}

void cHudScreenSubscr089::OnEnd()
{
    CloseFrame();
    child_.Close();
}

cHudScreenSubscr031* cHudScreenSubscr089::GetChild()
{
    return child_.As<cHudScreenSubscr031>();
}

int cHudScreenSubscr089::StepPage()
{
    if (const int posted = cHudPausePage::StepPage(); posted != 0)
        return posted;
    if (active_ == 0)
        return 0;
    if (child_.Get() != nullptr) {
        cHudScreenSubscr031* child = GetChild();
        // Until the child is ready, neither it nor the row takes input.
        if (child == nullptr || child->IsReady() == 0)
            return 0;
        child->EnableInput();
        if (child->IsCancelPressed(1) != 0) {
            PlaySe(kLeaveCue);
            child_.Close();
            return 0;
        }
        if (child->UpdateChoice() == 0)
            return 0;
        // The cursor has to be read before the child is closed.
        chosen_ = RowOf(entry_, child->GetCursor());
        child_.Close();
        // A cursor outside 0 and 1 gives row -1, which returns 0 and leaves the page open.
        return chosen_ >= 0 ? 3 : 0;
    }
    ShowGuide(kGridGuide);
    if (IsCancelPressed(1) != 0) {
        PlaySe(kLeaveCue);
        return 1;
    }
    if (IsDecidePressed() != 0) {
        PlaySe(kDecideCue);
        if (entry_ <= 2) {
            chosen_ = entry_;
            return 3;
        }
        // Only entries 3 and 4 get here, so the index is 0 or 1.
        if (auto* child = dynamic_cast<cHudScreenSubscr031*>(child_.Open(kChildIds[entry_ - 3])))
            if (entry_ == 3 && gCollectionFirstOption != nullptr && gCollectionFirstOption() == 0)
                child->Disable(0);
        return 0;
    }
    MoveCursorClamp(&entry_, kEntries, kCollectionColumns, kCollectionRows, kMoveCue);
    return 0;
}
