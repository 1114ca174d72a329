/*
 * Implements the bonus game's panels: item info, number panels, a paged message and an exchange
 * offer. They create child elements or a text player when opened and give them up in OnClose,
 * while callers push items, prices and values in between. Text is not attached to an element: its
 * screen position is computed from part 990 at the moment the player starts. Numbers are raised to
 * at least 0 before they are shown.
 */
#include "ui/hud/cHudBonusPanels.h"

#include "ui/element/HudIconCell.h"
#include "ui/element/HudTextPlayer.h"
#include "ui/hud/HudCueLog.h"

#include <algorithm>
#include <cmath>

namespace {

// Either function may be null; the message then takes 0 for the page count or the page number.
cHudBonusMessage::cPages gBonusPages;

// Part 990 of the element in screen space (x + 640, 360 - y).
void BonusTextAt(cHudWork* w, int* x, int* y)
{
    // The base position stands in when the part has no centred one. HUD point (-100, 60) becomes
    // pixel (540, 300); fractions are cut off.
    const D3DXVECTOR4* p = w->GetPartCentredPosition(990);
    const D3DXVECTOR4 at = p != nullptr ? *p : w->GetPartBasePosition(990);
    *x = static_cast<int>(at.x + 640.0f);
    *y = static_cast<int>(360.0f - at.y);
}

// A negative number cast straight to unsigned would show as a huge value.
std::uint32_t NonNegative(int n)
{
    return static_cast<std::uint32_t>(std::max(n, 0));
}

} // namespace

// ---- item info

void cHudBonusItemInfo::OnOpen()
{
    window = CreateChild(kWindowId, kWindowPriority);
}

void cHudBonusItemInfo::OnClose()
{
    HudTextPlayer::Kill(player);
    player = nullptr;
    HudCloseHeld(window);
}

void cHudBonusItemInfo::SetItem(int item, std::uint32_t messageId)
{
    SetPartCell(100, HudIconCellOf(item), 1, 0);
    // The shop calls this every frame, so the text is restarted only when the message changes or
    // no player is held; the icon is set each time.
    if (messageId == message && player != nullptr)
        return;
    message = messageId;
    // The old player must be killed before its pointer is overwritten, or it could no longer be
    // stopped from here.
    HudTextPlayer::Kill(player);
    int x = 0, y = 0;
    if (window != nullptr)
        BonusTextAt(window, &x, &y);
    // One above the window, or above this panel when the window could not be made, so the text
    // lies over its background.
    const int priority = (window != nullptr ? window->GetPriority() : GetPriority()) + 1;
    player = HudTextPlayer::PlayAt(messageId, x, y, 1, 1, priority, -1);
}

void cHudBonusItemInfo::SetActive(int on)
{
    // Only the text and its window are switched; they stay alive, and the panel's own parts are
    // unaffected.
    HudTextPlayer::SetAlpha(player, on != 0 ? 1.0f : 0.0f);
    if (window != nullptr)
        window->SetAlpha(on != 0 ? 1.0f : 0.0f);
}

void cHudBonusItemInfo::PlaySelection(int on)
{
    if (on != 0) {
        PlayPart(300, kPlay, 1);
    } else {
        PlayPart(300, kStop, 1);
        PlayPart(300, kPause, 1);
    }
}

// ---- value and tally

void cHudBonusNumbers::OnOpen()
{
    caption = CreateChild(kCaptionId, GetPriority());
    if (caption != nullptr) {
        caption->PlayAll(kPlay);
        caption->SetPriorityOffset(1);
    }
    keyHint = CreateChild(kKeyHintId, GetPriority());
    if (keyHint != nullptr)
        keyHint->SetPriorityOffset(2);
    SetPriorityOffset(2);
    spare = CreateChild(kSpareId, GetPriority());
}

void cHudBonusNumbers::OnClose()
{
    HudCloseHeld(caption);
    HudCloseHeld(keyHint);
    HudCloseHeld(spare);
    HudTextPlayer::Kill(player);
    player = nullptr;
}

void cHudBonusNumbers::Update()
{
    // The text waits for the caption's animation to finish, because its position is read from the
    // caption once and not updated later. Without a caption no text starts.
    if (player == nullptr && caption != nullptr && caption->IsGroupFinished() != 0) {
        int x = 0, y = 0;
        BonusTextAt(caption, &x, &y);
        player = HudTextPlayer::PlayAt(kCaptionText, x, y, 1, 0, GetPriority() + 3, -1);
    }
    cHudBasicWork::Update();
}

void cHudBonusValue::ShowValue(int n)
{
    ShowNumber(NonNegative(n), 0, 12, 11, 10);
    // The second number is the value times 100: the shop's maximum of 999 gives 99900, five digits
    // for the five parts.
    ShowNumber(NonNegative(100 * n), 0, 24, 23, 22, 21, 20);
}

int cHudBonusTally::Scaled(int a, float rate)
{
    // Rounds down, so 7 at a rate of 1.5 gives 10; negative products become 0.
    return std::max(static_cast<int>(std::floor(static_cast<float>(a) * rate)), 0);
}

void cHudBonusTally::ShowPair1(int a, float rate)
{
    ShowNumber(NonNegative(a), 0, 12, 11, 10);
    ShowNumber(NonNegative(Scaled(a, rate)), 0, 24, 23, 22, 21, 20);
}

void cHudBonusTally::ShowPair2(int b, float rate)
{
    ShowNumber(NonNegative(b), 0, 60, 61);
    ShowNumber(NonNegative(Scaled(b, rate)), 0, 16, 15, 14, 13);
}

// ---- message

void cHudBonusMessage::SetPageSource(const cPages& pages)
{
    gBonusPages = pages;
}

void cHudBonusMessage::OnOpen()
{
    int x = 0, y = 0;
    BonusTextAt(this, &x, &y);
    player = HudTextPlayer::PlayAt(kText, x, y, 1, 1, GetPriority() + 3, -1);
    // The player starts at the current window alpha so that it does not flash before Update fades
    // it in.
    HudTextPlayer::SetAlpha(player, windowAlpha);
}

void cHudBonusMessage::OnClose()
{
    HudTextPlayer::Kill(player);
    player = nullptr;
}

void cHudBonusMessage::Update()
{
    cHudBasicWork::Update();
    // A message without a text player counts as finished, so a caller waiting on it is not held
    // up.
    if (player == nullptr)
        finished = 1;
    const int count = gBonusPages.count != nullptr && player != nullptr ? gBonusPages.count(player) : 0;
    const int page = gBonusPages.number != nullptr && player != nullptr ? gBonusPages.number(player) : 0;
    // Pages count from 0, so with three pages the last is page 2. Without page functions the test
    // is 0 == 1, and the trigger cannot finish the message.
    if (player != nullptr && count == page + 1 && (HudMenuTrigger & 0x10u) != 0) {
        // The trigger may come again while the text fades out; the flag keeps the closing cue to
        // one.
        if (finishCuePlayed == 0) {
            finishCuePlayed = 1;
            HudPlayCue(this, kPageCue);
        }
        finished = 1;
    }
    // Runs once for each change of page; reaching the last page also switches part 200 to cell 0.
    if (player != nullptr && page != lastPage) {
        if (count == page + 1)
            SetPartCell(200, 0, 1, 0);
        HudPlayCue(this, kPageCue);
        lastPage = page;
    }
    HudTextPlayer::SetAlpha(player, windowAlpha);
    // Fades in over about 10 frames and out over about 5. The new value reaches the text on the
    // next Update, as SetAlpha comes first.
    windowAlpha = std::clamp(windowAlpha + (finished != 0 ? -0.2f : 0.1f), 0.0f, 1.0f);
    if (page == 2) {
        PlayPart(10, kPlayReverse, 1);
        PlayPart(20, kPlay, 1);
    }
}

void cHudBonusMessage::OnInputModeChanged(int)
{
    // The argument is ignored; the global input device decides between the fixed picture and the
    // looked-up key glyph.
    if (HudInputDevice == 1) {
        SetPartPattern(33, 1, 3, 1, 0);
        ResetPartPosition(30);
    } else {
        cHudKeyGlyph glyph;
        // Reset first, so that a failed lookup does not leave the width of an earlier glyph.
        ResetPartScale(33);
        if (FindKeyGlyph(26, 0, &glyph) != 0) {
            SetPartPattern(33, glyph.pattern, glyph.cell, 1, 0);
            const D3DXVECTOR4 s = GetPartBaseScale(33);
            SetPartScale(33, D3DXVECTOR4(s.x * static_cast<float>(glyph.widthClass), s.y, s.z, s.w));
        }
        const D3DXVECTOR4* w33 = GetPartCurrentScale(33);
        const D3DXVECTOR4* w34 = GetPartCurrentScale(34);
        const D3DXVECTOR4 p200 = GetPartBasePosition(200);
        const D3DXVECTOR4 p30 = GetPartBasePosition(30);
        // Uses the current scales, so it has to follow the glyph's scaling. With x scales of 40
        // and 60, part 30 goes 50 to the left of part 200; its y is kept.
        const float pair = (w33 != nullptr ? w33->x : 0.0f) + (w34 != nullptr ? w34->x : 0.0f);
        SetPartPosition(30, D3DXVECTOR4(p200.x - 0.5f * pair, p30.y, p30.z, p30.w));
    }
    NoteInputDevice(HudInputDevice);
}

// ---- offer

int cHudBonusOffer::Start()
{
    // Only nulls the pointers, so running this after OnOpen would lose the children without
    // closing them.
    caption = itemChild = nullptr;
    PlayAll(kStop);
    PlayAll(kPlay);
    NoteInputDevice(HudInputDevice);
    return 1;
}

void cHudBonusOffer::OnOpen()
{
    caption = CreateChild(kCaptionId, GetPriority());
    if (caption != nullptr) {
        caption->PlayAll(kPlay);
        caption->SetPriorityOffset(1);
    }
    itemChild = CreateChild(kItemId, GetPriority());
    if (itemChild != nullptr)
        itemChild->SetPriorityOffset(2);
    SetPriorityOffset(2);
}

void cHudBonusOffer::OnClose()
{
    HudCloseHeld(caption);
    HudCloseHeld(itemChild);
}

void cHudBonusOffer::SetItem(int item)
{
    // The icons and the price sit on the child made in OnOpen, so calls made before that, or after
    // its creation failed, have no effect.
    if (itemChild == nullptr)
        return;
    const int cell = HudIconCellOf(item);
    itemChild->SetPartCell(300, cell, 1, 0);
    itemChild->SetPartCell(200, cell, 1, 0);
}

void cHudBonusOffer::ShowPrice(int n)
{
    if (itemChild != nullptr)
        itemChild->ShowNumber(NonNegative(n), 0, 12, 11, 10);
}
