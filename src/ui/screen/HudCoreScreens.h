#pragma once
// The core screens of the notices and the difficulty select. The number
// popup (core007) and its untimed form (core050): a two-digit number on
// track 1's element. core007 shows it for 180 frames, then plays its
// closing section for 40 and ends itself.

#include "ui/screen/cHudScreen.h"

struct MenuHitTable;
class cHudItemCursor;

class cHudScreenCore007 : public cHudScreen {
public:
    static constexpr std::uint32_t kTimedId = 0x00007000u;
    static constexpr int kShowFrames = 180, kCloseFrames = 40;

    void OnTrackStart(int track) override;
    void Update() override;
    // The facade's popup-open flag cleared.
    void OnEnd() override;
    void SetNumber(int value) { number_ = value; }
    int GetNumber() const { return number_; }
    int GetCounter() const { return counter_; }
    // The closing section at once: the screen ends 40 frames later.
    void CloseNow();
    // One frame of the popup's own count (Update runs it after the
    // timeline's step).
    void StepCount();

private:
    int number_ = 0;
    int counter_ = 0;
};

// The difficulty select (core101): the cursor over the difficulties the
// progress has opened; a fixed select answers 2 whatever is shown.
class cHudScreenCore101 : public cHudScreen {
public:
    static constexpr int kArrowLeftPart = 100, kArrowRightPart = 101;
    // Track 2's selection arrow: pattern 55 with the cursor as its cell.
    static constexpr int kSelectionPart = 910, kSelectionPattern = 55;
    // The pointer regions: 1 and 3 the arrows (game buttons 35 and 36),
    // 4 back (button 27).
    static const MenuHitTable& HitTable();
    static int OnPointerRegion(cHudWork* page, int region);

    void OnStart() override;
    void OnTrackStart(int track) override;
    // 1 once the player cancelled, or confirmed and the selection arrow
    // has played its confirm.
    int UpdateChoice();
    int GetAnswer() const;
    int IsCancelled() const { return cancelled_; }
    void SetFixed(int on) { fixed_ = on; }
    int GetCursor() const { return cursor_; }
    // The highest index offered: 2 when fixed, else 4 with progress bit 3,
    // 3 with bit 2, else 2.
    static int MaxIndex(int fixed, int bit2, int bit3);

private:
    void ShowArrows();
    void ShowSelection();
    // Track 2's element when it is an item cursor (its flash request is the
    // confirm word).
    cHudItemCursor* SelectionArrow() const;
    int Max() const;

    int cursor_ = 0;
    int cancelled_ = 0;
    int fixed_ = 0;
};

// The number notice (core306): up to three digits; the game's sound and the
// HUD are held while it is open.
class cHudScreenCore306 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x00306000u;
    static constexpr std::uint32_t kOpenBit = 0x2000000u; // GameFlags word 3
    static constexpr std::uint32_t kCloseMaskA = 0xf0u, kCloseMaskB = 0xb700u;
    static constexpr int kGuidePriority = 240, kGuideElementPriority = 254;

    // The digit parts a number uses, units first; the count of them.
    static int DigitParts(int number, int parts[3]);
    // The game's sound paused, the open bit and the HUD hold bit set.
    void OnStart() override;
    void OnTrackStart(int track) override;
    // Waits for the timeline's held key, shows the guide, then ends on a
    // button (or once the facade's hold flag was cleared).
    void Update() override;
    void OnEnd() override;
    void SetNumber(int value) { number_ = value; }
    int GetStepWord() const { return step_; }

private:
    int number_ = 0;
    int step_ = 0;
};
