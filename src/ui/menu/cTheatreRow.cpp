/*
 * Keeps one text player in step with a list row. Update calls Draw each frame once data is
 * present, and Draw restarts the text only when something visible changed. The row holds the
 * player by raw pointer and kills it before replacing it, when the row is hidden and on close.
 */
#include "ui/menu/cTheatreRow.h"

#include "ui/element/HudTextPlayer.h"

int cTheatreRow::Start()
{
    const int r = cHudListItem::Start();
    player = nullptr;
    title = 0;
    value = -1;
    hasData = 0;
    drawnCurrent = -1;
    drawnAt = D3DXVECTOR4(0.0f, 0.0f, 0.0f, 0.0f);
    return r;
}

void cTheatreRow::OnClose()
{
    cHudListItem::OnClose();
    HudTextPlayer::Kill(player);
    player = nullptr;
}

void cTheatreRow::Update()
{
    cHudListItem::Update();
    if (hasData != 0)
        Draw(title, value);
}

void cTheatreRow::Draw(std::uint32_t t, std::int32_t v)
{
    const int slot = GetIndex();
    const int shown = slot != 0 && slot != 8 && GetPartAlpha(kAlphaPart) >= 128.0f;
    const int current = IsFocused() != 0 ? 1 : 0;
    const D3DXVECTOR4 at = *GetPartPosition(kTitlePart);
    // The comparison has to come before the members are overwritten below.
    const int changed = hasData == 0 || t != title || v != value || current != drawnCurrent || at.x != drawnAt.x ||
                        at.y != drawnAt.y;
    title = t;
    value = v;
    hasData = 1;
    if (shown == 0) {
        HudTextPlayer::Kill(player);
        player = nullptr;
        return;
    }
    // A row that was hidden has no player, so it starts its text again even when nothing else
    // changed.
    if (changed == 0 && player != nullptr)
        return;
    HudTextPlayer::Kill(player);
    drawnCurrent = current;
    drawnAt = at;
    player = HudTextPlayer::PlayAt(title, static_cast<int>(at.x), static_cast<int>(at.y), 0, 0, GetPriority() + 1,
                                   -1);
    HudTextPlayer::SetRowColour(player, current);
}
