/*
 * Draws one track row as message texts that follow the row's layout parts, and frames the row
 * while its track plays. Update calls DrawTexts with the stored data on each frame after the
 * first; DrawTexts compares that with what was last drawn and recreates the texts only on a
 * difference, while their alpha is set on each visible call. The text players and the highlight
 * are separate objects held by the row, so OnClose has to end them.
 */
#include "ui/menu/cJukeboxRow.h"

#include "ui/element/HudTextPlayer.h"
#include "ui/element/HudWorkManager.h"
#include "ui/layout/cIdWorkBase.h"
#include "ui/menu/JukeboxTrackTable.h"

int cJukeboxRow::Start()
{
    const int r = cHudListItem::Start();
    namePlayer = subtitlePlayer = nullptr;
    highlight = nullptr;
    drawnAt = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    name = subtitle = 0;
    track = 0;
    index = -1;
    hasData = 0;
    // -1 equals neither focus state, so the first DrawTexts call counts as a change.
    drawnCurrent = -1;
    // With no earlier slot known, the first placement causes no nudge.
    lastSlot = -1;
    nudgeUp = nudgeDown = nudgeFrames = 0;
    frameDelay = 1;
    fadeWasPlaying = 0;
    redraws = 0;
    return r;
}

void cJukeboxRow::KillPlayers()
{
    HudTextPlayer::Kill(namePlayer);
    HudTextPlayer::Kill(subtitlePlayer);
    // Clearing the pointers is also what makes DrawTexts notice that the texts are gone and draw
    // them again.
    namePlayer = subtitlePlayer = nullptr;
}

void cJukeboxRow::OnClose()
{
    cHudListItem::OnClose();
    KillPlayers();
    HudCloseHeld(highlight);
}

void cJukeboxRow::Update()
{
    cHudListItem::Update();
    // The first update after Start runs just the base step.
    if (frameDelay > 0) {
        --frameDelay;
        return;
    }
    if (IsFocused() == 0) {
        PlayPart(kSelectPart, kStop, 1);
        PlayPart(kSelectPart, kPause, 1);
    }
    if (hasData != 0)
        DrawTexts(name, track, subtitle, index);
    // Part alpha runs to 255 but SetPartAlpha is given a fraction: 51 becomes 0.2.
    if (highlight != nullptr)
        highlight->SetPartAlpha(kFramePart, GetPartAlpha(kAlphaPart) / 255.0f);
}

void cJukeboxRow::DrawTexts(const cJukeboxTrack& e)
{
    DrawTexts(e.name, e.track, e.subtitle, e.index);
}

void cJukeboxRow::DrawTexts(std::uint32_t n, std::int32_t t, std::uint32_t s, std::int32_t i)
{
    // The row part's alpha as the layout step left it (0..255).
    const float alpha = GetPartAlpha(kAlphaPart) / 255.0f;
    const int current = IsFocused() != 0 ? 1 : 0;
    const int fadePlaying = IsPartPlaying(kFadePart, HudTrackBits::kAll);
    const D3DXVECTOR4 at = *GetPartPosition(kFramePart);
    int redraw = hasData == 0 || n != name || t != track || s != subtitle || i != index;
    // The end of the fade forces one more redraw.
    redraw |= fadeWasPlaying != 0 && fadePlaying == 0;
    // A missing subtitle counts on the focused row alone; other rows never have one and would be
    // redrawn on each call.
    redraw |= namePlayer == nullptr || (current != 0 && subtitlePlayer == nullptr);
    redraw |= current != drawnCurrent;
    redraw |= at.x != drawnAt.x || at.y != drawnAt.y;
    if (current != drawnCurrent) {
        if (current == 0)
            PlayPart(kFadePart, kStop, 1);
        PlayPart(kFadePart, current != 0 ? kPlay : kPause, 1);
    }
    // This is read again after the PlayPart calls, so a fade started just now is remembered for
    // the next call.
    fadeWasPlaying = IsPartPlaying(kFadePart, HudTrackBits::kAll);
    // A slot change nudges the texts against the move for a few frames.
    const int slot = GetIndex();
    // Going from slot 4 to 3 sets nudgeUp, which adds 24 to the text's y; the opposite move
    // subtracts 24.
    if (lastSlot != -1 && slot != lastSlot) {
        nudgeUp = slot < lastSlot ? 1 : 0;
        nudgeDown = slot > lastSlot ? 1 : 0;
        nudgeFrames = kNudgeFrames;
    }
    lastSlot = slot;
    // The count drops in the call that sets it, so 4 gives three calls with the offset and the
    // fourth clears it. The offset shows only in calls that redraw.
    if (nudgeFrames > 0 && --nudgeFrames == 0)
        nudgeUp = nudgeDown = 0;
    // An invisible row holds no players; the missing name player then forces a redraw once alpha
    // is above 0.
    if (alpha <= 0.0f) {
        KillPlayers();
        return;
    }
    if (redraw != 0) {
        // The old players go first, which also removes the subtitle of a row that has lost focus.
        KillPlayers();
        name = n;
        track = t;
        subtitle = s;
        index = i;
        hasData = 1;
        drawnAt = at;
        drawnCurrent = current;
        ++redraws;
        const int nudge = nudgeUp != 0 ? kNudge : (nudgeDown != 0 ? -kNudge : 0);
        const D3DXVECTOR4* namePos = GetPartPosition(kNamePart);
        namePlayer = HudTextPlayer::PlayAt(name, static_cast<int>(namePos->x), static_cast<int>(namePos->y) + nudge,
                                           0, 0, GetPriority() + kTextPriority, -1);
        HudTextPlayer::SetRowColour(namePlayer, current);
        if (current != 0) {
            const D3DXVECTOR4* subPos = GetPartPosition(kSubtitlePart);
            subtitlePlayer = HudTextPlayer::PlayAt(subtitle, static_cast<int>(subPos->x),
                                                   static_cast<int>(subPos->y) + nudge, 0, 1,
                                                   GetPriority() + kTextPriority, -1);
            HudTextPlayer::SetRowColour(subtitlePlayer, current);
        }
    }
    HudTextPlayer::SetAlpha(namePlayer, alpha);
    if (subtitlePlayer != nullptr) {
        const float length = GetPartEndFrame(kFadePart, 0);
        // The subtitle follows the fade's progress: frame 5 of 20 at row alpha 1 gives 0.25. A
        // fade without length shows it at the full row alpha.
        const float f = length > 0.0f ? GetPartTrackFrame(kFadePart, HudTrackBits::kAll) / length : 1.0f;
        HudTextPlayer::SetAlpha(subtitlePlayer, f * alpha);
    }
}

void cJukeboxRow::SetPlaying(int isPlaying, int paused)
{
    if (isPlaying == 0) {
        HudCloseHeld(highlight);
        return;
    }
    // The highlight is created on first need and reused; each further call places it again,
    // whereas Update changes just its alpha.
    if (highlight == nullptr)
        highlight = HudWorkManager::Create(kHighlightId, 255, -1);
    if (highlight == nullptr)
        return;
    const D3DXVECTOR4 at = *GetPartPosition(kFramePart);
    highlight->SetPartPosition(kFramePart, at);
    const D3DXVECTOR4 own = *GetPartCurrentScale(kFramePart);
    const D3DXVECTOR4 size = highlight->GetPartBaseScale(kFramePart);
    // The scale is relative to the highlight's own base size: a row width of 300 over a base of
    // 150 gives 2. A base of 0 takes the row's value undivided.
    highlight->SetPartScale(kFramePart, D3DXVECTOR4(size.x != 0.0f ? own.x / size.x : own.x,
                                                    size.y != 0.0f ? own.y / size.y : own.y, own.z, own.w));
    highlight->SetPartVisible(kPlayingPart, paused == 0 ? 1 : 0, 1);
    highlight->SetPartVisible(kPausedPart, paused != 0 ? 1 : 0, 1);
}
