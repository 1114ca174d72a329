#pragma once
// The pause menu's collection page (subscr089): five entries; entries 0-2
// are chosen at once, entries 3 and 4 ask their two-way child (subscr031,
// subscr032) first. The step returns 1 to leave and 3 with the viewer row
// chosen: entry 0-2 itself, entry 3 with the child's cursor 0 or 1 rows 3
// or 4, entry 4 rows 6 or 5.

#include "ui/screen/HudChildScreen.h"
#include "ui/screen/cHudPausePage.h"

#include <cstdint>

class cHudScreenSubscr031;

class cHudScreenSubscr089 : public cHudPausePage {
public:
    static constexpr std::uint32_t kScreenId = 0x60089000u, kLayoutId = 0x60072000u;
    static constexpr std::uint32_t kChildIds[2] = {0x60031000u, 0x60032000u};
    static constexpr int kEntries = 5, kLeaveCue = 32, kDecideCue = 285, kMoveCue = 31;
    // The viewer row of an entry and the child's cursor (-1 outside).
    static int RowOf(int entry, int childCursor);
    // Whether entry 3's first option may be chosen (tests); null: always.
    static void SetFirstOptionTest(int (*allowed)());

    void OnStart() override;
    void OnEnd() override;
    int StepPage() override;
    int GetEntryCount() const override { return kEntries; }
    int GetEntry() const { return entry_; }
    cHudScreenSubscr031* GetChild();

private:
    int entry_ = 0;
    cHudChildScreen child_;
};
