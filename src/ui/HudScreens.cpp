/*
 * Hands out screens from a fixed array: the HudSystem calls forward to the pool, which as a friend
 * of cHudScreen sets its private fields. A screen pointer is the address of a slot, so after a
 * close it may come to name a different screen and must be dropped. There is no lock, so calls
 * must not overlap between threads.
 */
#include "ui/HudScreens.h"

#include <algorithm>
#include <iterator>

class cHudScreenPool {
public:
    static cHudScreen* Open(unsigned id, int priority)
    {
        for (cHudScreen& s : slots_) {
            if (s.open_)
                continue;
            s = cHudScreen{};
            s.id_ = id;
            s.priority_ = priority;
            // The flag is what marks a slot as taken; it has to follow the reset, which clears it.
            s.open_ = true;
            return &s;
        }
        return nullptr;
    }
    static void Close(cHudScreen* screen)
    {
        // Comparing addresses means a pointer from outside the array changes nothing.
        for (cHudScreen& s : slots_)
            if (&s == screen)
                s = cHudScreen{};
    }
    static cHudScreen* Find(unsigned id)
    {
        // An id may be open more than once; the lowest slot wins, which need not be the screen
        // opened first.
        for (cHudScreen& s : slots_)
            if (s.open_ && s.id_ == id)
                return &s;
        return nullptr;
    }
    static int Count()
    {
        return static_cast<int>(std::count_if(std::begin(slots_), std::end(slots_),
                                              [](const cHudScreen& s) { return s.open_; }));
    }
    static void CloseAll()
    {
        for (cHudScreen& s : slots_)
            s = cHudScreen{};
    }

private:
    static inline cHudScreen slots_[HudScreens::kSlots];
};

void cHudScreen::SetRows(int rows, int pageRows)
{
    // Rows are settled first because they are the upper bound of the page clamp: 0 rows with 10
    // per page become 1 and 1.
    rows_ = std::max(1, rows);
    pageRows_ = std::clamp(pageRows, 1, rows_);
    // Pulls the cursor back when rows shrink: at row 8, a change to 4 rows moves it to 3.
    SetCursor(cursor_);
}

void cHudScreen::SetCursor(int row)
{
    cursor_ = std::clamp(row, 0, rows_ - 1);
}

void cHudScreen::SetAnswer(int answer)
{
    answer_ = answer == HudScreens::kConfirm || answer == HudScreens::kCancel ? answer : HudScreens::kNoAnswer;
}

namespace HudSystem {

cHudScreen* OpenScreen(unsigned id, int priority)
{
    return cHudScreenPool::Open(id, priority);
}

void CloseScreen(cHudScreen* screen)
{
    if (screen != nullptr)
        cHudScreenPool::Close(screen);
}

cHudScreen* FindScreen(unsigned id)
{
    return cHudScreenPool::Find(id);
}

int OpenScreenCount()
{
    return cHudScreenPool::Count();
}

void CloseAllScreens()
{
    cHudScreenPool::CloseAll();
}

} // namespace HudSystem
