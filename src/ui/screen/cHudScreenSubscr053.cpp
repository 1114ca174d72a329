/*
 * Shows one entry at a time and plays its description in the overlay player, which it shares with
 * other owners. Between frames the screen keeps just the message number, not the player. ShowEntry
 * starts a text, Update fades it in and numbers its pages, and OnEnd removes it.
 */
#include "ui/screen/cHudScreenSubscr053.h"

#include "scene/MessFileSync.h"
#include "ui/MessPlayerHud.h"
#include "ui/element/cHudWork.h"

#include <algorithm>

namespace {

// Null for message 0 or when the overlay now plays another message, so a caller does not fade or
// kill someone else's text.
cMessPlayerHud* TextOf(std::uint32_t message)
{
    cMessPlayerHud* p = message != 0 ? MessPlayerManager::OverlayPlayer() : nullptr;
    return p != nullptr && MessPlayerManager::HudMessage(p) == message ? p : nullptr;
}

} // namespace

void cHudScreenSubscr053::OnStart()
{
    entry_ = -1;
    text_ = 0;
    alpha_ = 0.0f;
}

void cHudScreenSubscr053::OnEnd()
{
    KillText();
}

void cHudScreenSubscr053::KillText()
{
    // Only while the overlay still shows our text.
    if (TextOf(text_) != nullptr)
        MessPlayerManager::KillOverlay(static_cast<std::uint32_t>(MessPlayerManager::kNoMessage));
    text_ = 0;
}

void cHudScreenSubscr053::ShowEntry(int entry, int count)
{
    // Must come before text_ takes the new message, or the old text could no longer be matched and
    // killed.
    KillText();
    entry_ = entry >= 0 && entry < count ? entry : -1;
    alpha_ = 0.0f;
    if (cHudWork* work = GetTrackWork(kTrack)) {
        work->SetPartVisible(kNumberPanelPart, entry_ >= 0 ? 1 : 0, 1);
        if (entry_ >= 0) {
            for (int part : kPictureParts)
                work->SetPartCell(part, entry_, 1, 0);
            work->ShowNumber(static_cast<std::uint32_t>(entry_ + 1), 1, kNumberPart);
            work->ShowNumber(static_cast<std::uint32_t>(count), 1, kCountPart);
        }
    }
    if (entry_ < 0)
        return;
    text_ = EntryText(entry_);
    if (cMessPlayerHud* p = MessPlayerManager::PlayOverlay(text_, kTextX, kTextY, 1, 1, 0, kTextPriority))
        p->SetAlpha(0.0f);
    else
        text_ = 0;
}

void cHudScreenSubscr053::Update()
{
    cHudScreen::Update();
    cMessPlayerHud* p = TextOf(text_);
    if (p == nullptr)
        return;
    if (alpha_ < 1.0f) {
        // Steps of 1/30; the clamp lands on exactly 1.0, which ends the SetAlpha calls.
        alpha_ = std::min(1.0f, alpha_ + 1.0f / kFadeFrames);
        p->SetAlpha(alpha_);
    }
    const int pages = p->GetPageCount();
    if (pages < 2)
        return;
    if (cHudWork* work = GetTrackWork(kTrack)) {
        work->ShowNumber(static_cast<std::uint32_t>(pages), 1, kPageCountPart);
        work->ShowNumber(static_cast<std::uint32_t>(p->GetPageNumber() + 1), 1, kPagePart);
    }
}
