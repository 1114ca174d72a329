#pragma once
// The gallery's browsing panel (0x60900015): six picture cells a page
// (parts 10..15 with frames 20..25, fitted into part 30's size), the
// selected one large on part 40, page numbers (parts 102/101, total
// 105/104), page arrows (500, 501), a page turn on part 300, a detail mode
// with the entry's text in a help window, and the slideshow of kind 3.
// The gallery code writes page, cell and modes from a room-script task:
// the setters and IsBusy take the panel's lock, which is made with the
// panel, so it is always taken.
// The gallery browser knows it as cHudGalleryPanel: its SetFirstPage,
// SetLastPage, SetIndex and SetCaption are SetAtFirstPage, SetAtLastPage,
// SetCell and SetTextShown.

#include "ui/element/cHudWork.h"

#include <cstdint>
#include <mutex>

class cMessPlayerHud;

namespace GalleryGrid {
constexpr int kKinds = 4, kCells = 6;
// Pictures of gallery kind 0..3 (others as 0) with progress flags 21/22.
int EntryCount(int kind, int flag21, int flag22);
// The entry's picture pattern and its description message (0 for kind 3).
int EntryPattern(int kind, int entry);
// The picture cell: the index within the entry's own gallery (the
// slideshow's entries run through the three in turn).
int EntryCell(int kind, int entry);
std::uint32_t EntryMessage(int kind, int entry);
// The page total shown: entries / 6 + 1.
int PageTotal(int entries);
} // namespace GalleryGrid

class cGalleryGridPanel : public cHudWork {
public:
    static constexpr std::uint32_t kId = 0x60900015u, kHelpWindowId = 0x300u, kPromptId = 0x310u;
    static constexpr int kFirstPicturePart = 10, kFirstFramePart = 20, kSizePart = 30, kPreviewPart = 40,
                         kTurnPart = 300, kPrevArrow = 500, kNextArrow = 501;
    static constexpr float kFadeStep = 0.05f;
    static constexpr int kPageCue = 26;

    int Start() override;
    void Update() override;
    void OnOpen() override;
    void OnClose() override;
    void OnInputModeChanged(int device) override;

    // The setters and IsBusy (any thread).
    void SetAtFirstPage(int flag);
    void SetAtLastPage(int flag);
    void SetPage(int page);
    void SetCell(int cell);
    void SetDetail(int on);
    void SetTextShown(int on);
    int IsBusy();

    // The gallery kind (GalleryKind at Start) and the flags of its count.
    void SetKind(int kind, int flag21, int flag22);
    // The number of entries as the gallery code counts them.
    void SetEntryCount(int n);
    int GetEntryCount() const { return entries; }
    int GetEntry() const { return entry; }
    float GetFade() const { return fade; }
    cMessPlayerHud* GetTextPlayer() const { return textPlayer; }
    cHudWork* GetHelpWindow() const { return helpWindow; }
    int GetTurnPhase() const { return phase1 != 0 ? 1 : (phase2 != 0 ? 2 : 0); }

private:
    struct cInput {
        std::int32_t page = -1, cell = -1, detail = 0, textShown = 0, atFirst = 0, atLast = 0;
    };
    void ShowTotals(int page);
    void DrawPage(const cInput& in);
    void StepTurn(const cInput& in);
    void StepDetail(const cInput& in);

    std::mutex lock;
    cInput input;
    cInput seen;
    std::int32_t kind = 0;
    std::int32_t entries = 0;
    std::int32_t entry = 0, previousEntry = -1;
    std::int32_t busy = 0, phase1 = 0, phase2 = 0, partPlaying = 0;
    std::int32_t hasPrev = 0, hasNext = 0;
    cMessPlayerHud* textPlayer = nullptr;
    cHudWork* helpWindow = nullptr;
    cHudWork* prompt = nullptr;
    cHudWork* slideshowPrompt = nullptr;
    float fade = 0.0f;
    std::int32_t detailSeen = 0;
    std::int32_t textEntry = -1;
};
