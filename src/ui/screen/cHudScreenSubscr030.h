#pragma once
// The system menu (subscr030 and subscr090): five entries without wrap;
// entries 0-2 are chosen at once, entries 3 and 4 ask their two-way child
// (subscr031, subscr032). The result is the entry, or for entry 3 the
// child's cursor + 3 and for entry 4 the cursor + 5.

#include "ui/screen/HudChildScreen.h"
#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr031;

class cHudScreenSubscr030 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60030000u, kSecondScreenId = 0x60090000u,
                                   kLayoutId = 0x60072000u;
    static constexpr std::uint32_t kChildIds[2] = {0x60031000u, 0x60032000u};
    static constexpr int kEntries = 5, kMoveCue = 290, kFirstEntryKey = 2;
    static constexpr int kChildPhases[2] = {10, 20};
    static constexpr int kEntryTrack = 1, kFirstEntryPart = 35, kCursorSlot = 0;
    enum eAnswer : int { kRunning = 0, kCancelled = 1, kChosen = 2 };

    void OnStart() override;
    void OnEnd() override;
    // Every track element takes group parameter 1; the entry track marks
    // its entry parts and puts cursor 0 on the current one.
    void OnTrackStart(int track) override;
    // The step each frame: kRunning, kCancelled or kChosen.
    int UpdateMenu();
    // Type 0..2 selects the entry; 3/4 open entry 3's child answering
    // type - 3, 5/6 entry 4's answering type - 5.
    void SetEntry(int type);
    int GetResult() const;
    int GetEntry() const { return entry_; }
    int GetSubAnswer() const { return subAnswer_; }
    cHudScreenSubscr031* GetChild();

private:
    void Move(int entry);
    void OpenChild(int entry);

    int entry_ = 0;
    int subAnswer_ = 0;
    cHudChildScreen child_;
};
