#pragma once
// An entry's detail (subscr053): the entry's picture on parts 10 and 11 of
// its track 1, its number and the count on parts 51 and 52 (part 50 hidden
// without an entry), and its description as the overlay text at (640,
// 440), faded in over 30 frames; a text of two or more pages shows the
// page count on part 301 and the page on 302. The text is found again by its message
// each frame (another owner may have killed it); OnEnd kills it.

#include "ui/screen/cHudScreen.h"

#include <cstdint>

class cHudScreenSubscr053 : public cHudScreen {
public:
    static constexpr std::uint32_t kScreenId = 0x60053000u, kEntryTextBase = 0x40060000u;
    static constexpr int kTrack = 1, kPictureParts[2] = {10, 11}, kNumberPart = 51, kCountPart = 52,
                         kNumberPanelPart = 50, kPageCountPart = 301, kPagePart = 302;
    static constexpr int kTextX = 640, kTextY = 440, kTextPriority = 255, kFadeFrames = 30;

    void OnStart() override;
    void OnEnd() override;
    void Update() override;

    // Shows entry 0..count - 1 of count entries (-1: none) and starts its text.
    void ShowEntry(int entry, int count);
    static std::uint32_t EntryText(int entry) { return kEntryTextBase + static_cast<std::uint32_t>(entry); }
    int GetEntry() const { return entry_; }
    float GetAlpha() const { return alpha_; }

private:
    void KillText();

    std::int32_t entry_ = -1;
    std::uint32_t text_ = 0;
    float alpha_ = 0.0f;
};
