#include "ui/menu/cGalleryGridPanel.h"

#include "state/GameProgress.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkManager.h"
#include "ui/menu/MenuPromptPair.h"
#include "ui/screen/MenuRoomSelector.h"

#include <algorithm>

namespace GalleryGrid {
namespace {
constexpr int kGalleryCounts[kKinds] = {76, 46, 22, 144};
constexpr std::uint32_t kGalleryFirstMessage[3] = {0x2a500001u, 0x2a50004du, 0x2a50007bu};
constexpr int kGalleryFirstPattern = 1500;
constexpr int kKindStart[3] = {0, 76, 122};

// The single gallery and index of a slideshow entry.
void SplitEntry(int kind, int n, int* sub, int* index)
{
    if (kind != 3) {
        *sub = kind >= 0 && kind < 3 ? kind : 0;
        *index = n;
        return;
    }
    *sub = n < kKindStart[1] ? 0 : (n < kKindStart[2] ? 1 : 2);
    *index = n - kKindStart[*sub];
}
} // namespace

int EntryCount(int kind, int flag21, int flag22)
{
    const int k = kind >= 0 && kind < kKinds ? kind : 0;
    int n = kGalleryCounts[k];
    if (flag21 == 0)
        n -= k == 3 ? 2 : (k == 0 || k == 2 ? 1 : 0);
    if (flag22 == 0 && (k == 2 || k == 3))
        n -= 1;
    return n;
}

int EntryPattern(int kind, int n)
{
    int sub = 0, index = 0;
    SplitEntry(kind, n, &sub, &index);
    return kGalleryFirstPattern + sub;
}

int EntryCell(int kind, int n)
{
    int sub = 0, index = 0;
    SplitEntry(kind, n, &sub, &index);
    return index;
}

std::uint32_t EntryMessage(int kind, int n)
{
    int sub = 0, index = 0;
    SplitEntry(kind, n, &sub, &index);
    return index >= 0 ? kGalleryFirstMessage[sub] + static_cast<std::uint32_t>(index) : 0u;
}

int PageTotal(int n)
{
    return (n < 0 ? 0 : n) / kCells + 1;
}

} // namespace GalleryGrid

namespace {
constexpr MenuPromptPair::cPrompt kGalleryPrompts[2] = {{16, 5, 4}, {17, 6, 3}};
constexpr int kGalleryPromptPattern = 390;
} // namespace

void cGalleryGridPanel::SetKind(int k, int flag21, int flag22)
{
    kind = k >= 0 && k < GalleryGrid::kKinds ? k : 0;
    entries = GalleryGrid::EntryCount(kind, flag21, flag22);
    ShowTotals(0);
}

void cGalleryGridPanel::SetEntryCount(int n)
{
    entries = n < 0 ? 0 : n;
    ShowTotals(0);
}

void cGalleryGridPanel::OnOpen()
{
    helpWindow = prompt = slideshowPrompt = nullptr;
    textPlayer = nullptr;
}

void cGalleryGridPanel::OnClose()
{
    HudTextPlayer::Kill(textPlayer);
    textPlayer = nullptr;
    HudCloseHeld(helpWindow);
    HudCloseHeld(prompt);
    HudCloseHeld(slideshowPrompt);
}

void cGalleryGridPanel::OnInputModeChanged(int device)
{
    const int pad = device == 1 ? 1 : 0;
    MenuPromptPair::LayOut(this, kGalleryPrompts, pad);
    SetPartVisible(18, pad, 1);
    SetPartVisible(26, pad, 1);
    SetPartVisible(19, 1 - pad, 1);
    SetPartVisible(27, 1 - pad, 1);
}

void cGalleryGridPanel::ShowTotals(int page)
{
    ShowNumber(static_cast<std::uint32_t>(page), 0, 101, 102);
    const int total = GalleryGrid::PageTotal(entries);
    if (total <= 9) {
        ShowNumber(static_cast<std::uint32_t>(total), 0, 104);
        SetPartVisible(105, 0, 1);
    } else {
        SetPartVisible(105, 1, 1);
        ShowNumber(static_cast<std::uint32_t>(total), 0, 104, 105);
    }
}

int cGalleryGridPanel::Start()
{
    const int r = cHudWork::Start();
    PlayAll(kPlay);
    {
        std::lock_guard<std::mutex> hold(lock);
        input = cInput{};
    }
    seen = cInput{};
    busy = phase1 = phase2 = partPlaying = 0;
    hasPrev = hasNext = 0;
    entry = 0;
    previousEntry = -1;
    fade = 0.0f;
    detailSeen = 0;
    textEntry = -1;
    SetPartVisible(kTurnPart, 0, 1);
    SetPartVisible(kPreviewPart, 0, 1);
    SetKind(GalleryKind, IsProgressFlagSet(21), IsProgressFlagSet(22));
    SetPartCell(3, 9, 1, 0);
    return r;
}

void cGalleryGridPanel::SetAtFirstPage(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    input.atFirst = flag;
}

void cGalleryGridPanel::SetAtLastPage(int flag)
{
    std::lock_guard<std::mutex> hold(lock);
    input.atLast = flag;
}

void cGalleryGridPanel::SetPage(int p)
{
    std::lock_guard<std::mutex> hold(lock);
    if (p != input.page && input.detail == 0 && kind != 3 && input.page != -1) {
        busy = 1;
        phase1 = 1;
        partPlaying = 0;
    }
    input.page = static_cast<std::int16_t>(p);
}

void cGalleryGridPanel::SetCell(int c)
{
    std::lock_guard<std::mutex> hold(lock);
    input.cell = c;
}

void cGalleryGridPanel::SetDetail(int on)
{
    std::lock_guard<std::mutex> hold(lock);
    if (on != 0 && input.detail == 0 && kind != 3) {
        busy = 1;
        phase1 = 1;
        partPlaying = 0;
    }
    input.detail = on != 0 ? 1 : 0;
}

void cGalleryGridPanel::SetTextShown(int on)
{
    std::lock_guard<std::mutex> hold(lock);
    input.textShown = on != 0 ? 1 : 0;
}

int cGalleryGridPanel::IsBusy()
{
    std::lock_guard<std::mutex> hold(lock);
    return busy;
}

void cGalleryGridPanel::DrawPage(const cInput& in)
{
    SetPartVisible(kTurnPart, 1, 1);
    SetPartVisible(kPreviewPart, 1, 1);
    const D3DXVECTOR4 box = GetPartBaseScale(kSizePart);
    for (int i = 0; i < GalleryGrid::kCells; ++i) {
        const int n = in.page * GalleryGrid::kCells + i;
        const int exists = in.page >= 0 && n < entries;
        const int part = kFirstPicturePart + i;
        SetPartVisible(kFirstFramePart + i, exists, 1);
        if (exists == 0)
            continue;
        const int pattern = GalleryGrid::EntryPattern(kind, n), cell = GalleryGrid::EntryCell(kind, n);
        SetPartPattern(part, pattern, cell, 1, 0);
        const D3DXVECTOR4 own = GetPartBaseScale(part);
        if (own.x > 0.0f && own.y > 0.0f && box.x > 0.0f && box.y > 0.0f) {
            const float k = std::min(box.x / own.x, box.y / own.y);
            SetPartScale(part, D3DXVECTOR4(own.x * k, own.y * k, own.z, own.w));
        }
        if (i == in.cell) {
            ResetPartColor(part);
            SetPartPattern(kPreviewPart, pattern, cell, 1, 0);
        } else {
            SetPartColor(part, D3DXVECTOR4(0.5f, 0.5f, 0.5f, 1.0f));
        }
    }
    if (in.detail != 0) {
        hasPrev = entry != 0 ? 1 : 0;
        hasNext = entry != entries - 1 ? 1 : 0;
    } else {
        hasPrev = in.atFirst == 0 ? 1 : 0;
        hasNext = in.atLast == 0 ? 1 : 0;
    }
    const int arrows = !(in.detail != 0 && in.textShown == 0);
    SetPartVisible(kPrevArrow, arrows && hasPrev, 1);
    SetPartVisible(kNextArrow, arrows && hasNext, 1);
    ShowTotals(in.page + 1);
}

void cGalleryGridPanel::StepTurn(const cInput& in)
{
    std::lock_guard<std::mutex> hold(lock);
    if (phase1 != 0) {
        if (partPlaying == 0) {
            PlayPart(kTurnPart, kStop, 1);
            PlayPart(kTurnPart, kPlayReverse, 1);
            partPlaying = 1;
        } else if (TestPart(kTurnPart, HudTrackBits::kAll, 1) != 0 || HasPart(kTurnPart) == 0) {
            phase1 = 0;
            partPlaying = 0;
            if (in.detail == 0)
                phase2 = 1;
            else
                busy = 0;
        }
        return;
    }
    if (phase2 != 0) {
        if (partPlaying == 0) {
            PlayPart(kTurnPart, kStop, 1);
            PlayPart(kTurnPart, kPlay, 1);
            partPlaying = 1;
        } else if (TestPart(kTurnPart, HudTrackBits::kAll, 1) != 0 || HasPart(kTurnPart) == 0) {
            phase2 = 0;
            partPlaying = 0;
            busy = 0;
        }
    }
}

void cGalleryGridPanel::StepDetail(const cInput& in)
{
    if (in.detail != detailSeen) {
        ShowPartAs(kPreviewPart, kFirstFramePart, kStop, 1, 0, 0);
        PlayPart(kPreviewPart, in.detail != 0 ? kPlay : kPlayReverse, 1);
        detailSeen = in.detail;
    }
    if (kind != 3)
        SetPartColor(100, *GetPartCurrentColor(kFirstFramePart));
    if (in.detail != 0 && in.textShown != 0) {
        if (helpWindow == nullptr)
            helpWindow = HudWorkManager::Create(kHelpWindowId, 255, -1);
        if (entry != textEntry || textPlayer == nullptr) {
            HudTextPlayer::Kill(textPlayer);
            const D3DXVECTOR4 at = helpWindow != nullptr ? *helpWindow->GetPartPosition(2) : D3DXVECTOR4(0, 0, 0, 1);
            textPlayer = HudTextPlayer::PlayAt(GalleryGrid::EntryMessage(kind, entry), static_cast<int>(at.x),
                                               static_cast<int>(at.y), 0, 0, GetPriority() + 1, -1);
            textEntry = entry;
        }
        if (prompt == nullptr) {
            prompt = HudWorkManager::Create(kPromptId, GetPriority() + 2, -1);
            if (prompt != nullptr) {
                prompt->SetPartPattern(11, kGalleryPromptPattern, 4, 1, 0);
                prompt->SetPartPattern(21, kGalleryPromptPattern, 3, 1, 0);
                prompt->OnInputModeChanged(HudInputDevice);
            }
        }
        fade = fade + kFadeStep > 1.0f ? 1.0f : fade + kFadeStep;
    } else if (textPlayer != nullptr || helpWindow != nullptr || prompt != nullptr) {
        fade -= kFadeStep;
        if (fade < 0.01f) {
            fade = 0.0f;
            HudTextPlayer::Kill(textPlayer);
            textPlayer = nullptr;
            textEntry = -1;
            HudCloseHeld(helpWindow);
            HudCloseHeld(prompt);
            return;
        }
    }
    if (helpWindow != nullptr)
        helpWindow->SetAlpha(fade);
    if (prompt != nullptr)
        prompt->SetAlpha(fade);
    HudTextPlayer::SetAlpha(textPlayer, fade);
}

void cGalleryGridPanel::Update()
{
    cHudWork::Update();
    if (kind == 3 && slideshowPrompt == nullptr) {
        slideshowPrompt = HudWorkManager::Create(kPromptId, 110, -1);
        if (slideshowPrompt != nullptr) {
            slideshowPrompt->SetPartPattern(21, kGalleryPromptPattern, 7, 1, 0);
            slideshowPrompt->OnInputModeChanged(HudInputDevice);
            slideshowPrompt->SetPartVisible(10, 0, 1);
            slideshowPrompt->SetPartVisible(11, 0, 1);
        }
    }
    cInput in;
    int turning = 0;
    {
        std::lock_guard<std::mutex> hold(lock);
        in = input;
        turning = phase1;
    }
    previousEntry = entry;
    entry = in.page >= 0 && in.cell >= 0 ? in.page * GalleryGrid::kCells + in.cell : 0;
    if (in.page != seen.page && in.detail == 0 && (in.page < seen.page || seen.page != -1)) {
        const int arrow = in.page < seen.page ? kPrevArrow : kNextArrow;
        PlayPart(arrow, kStop, 1);
        PlayPart(arrow, kPlay, 1);
        PlaySe(kPageCue);
    } else if (in.detail != 0 && entry != previousEntry) {
        const int arrow = entry < previousEntry ? kPrevArrow : kNextArrow;
        PlayPart(arrow, kStop, 1);
        PlayPart(arrow, kPlay, 1);
        PlaySe(kPageCue);
    }
    seen = in;
    if (turning == 0)
        DrawPage(in);
    StepTurn(in);
    StepDetail(in);
    if (kind == 3) {
        for (int part : {kTurnPart, kPrevArrow, kNextArrow, 100, 2})
            SetPartVisible(part, 0, 1);
        SetPartAlpha(2, GetPartAlpha(kFirstPicturePart) / 255.0f);
    }
}
