#pragma once
// The jukebox's track list (0x60900022): one page of JukeboxTrackTable at
// a time as cJukeboxRow rows, five visible, with the page arrows element
// (0x60900021: page cells 10..16, left arrow 100, right arrow 101) and
// the prompt bar (0x60900020) whose part 100 fades toward the wanted
// alpha. The jukebox room script reads the selected track and index and
// plays the track itself.

#include "ui/element/cHudList.h"

class cJukeboxList : public cHudList {
public:
    static constexpr std::uint32_t kId = 0x60900022u, kPromptId = 0x60900020u, kArrowsId = 0x60900021u;
    static constexpr int kVisibleRows = 5, kFirstPageCell = 10, kLeftArrow = 100, kRightArrow = 101,
                         kPromptPart = 100;
    static constexpr float kPromptStep = 0.05f;

    int Start() override;
    void OnOpen() override;
    void Close() override;
    void Update() override;
    using cHudList::Update;

    // Clamped to 0..6; nothing when unchanged.
    void SetPage(int page);
    void PageUp() { SetPage(page + 1); }
    void PageDown() { SetPage(page - 1); }
    // One row down; from the last row the next page (page 6 wraps to 0).
    void Next();
    void RefreshSelection();
    void SetPromptShown(int flag);
    // Every row's highlight by the playing running index.
    void SetPlaying(int playingIndex, int paused);

    int GetPage() const { return page; }
    std::int32_t GetSelectedTrack() const { return selectedTrack; }
    std::int32_t GetSelectedIndex() const { return selectedIndex; }
    int GetLeftFlag() const { return leftFlag; }
    int GetRightFlag() const { return rightFlag; }
    float GetPromptAlpha() const { return promptAlpha; }
    cHudWork* GetArrows() const { return arrows; }
    cHudWork* GetPrompt() const { return prompt; }

private:
    cHudWork* prompt = nullptr;
    cHudWork* arrows = nullptr;
    std::int32_t page = -1;
    std::int32_t selectedTrack = 0;
    std::int32_t selectedIndex = -1;
    std::int32_t promptTarget = 1;
    float promptAlpha = 1.0f;
    std::int32_t leftFlag = 0, rightFlag = 0;
};
