/*
 * Holds an intro screen, a result screen and a condition text, each through a pointer that is
 * polled or refreshed. The two screen holders open a screen with a cue, answer questions about its
 * end, and request that end on Close. The message holder takes one request at a time, and its
 * Frame keeps a text player alive for it, making a new one when the old was lost or a restart was
 * asked for.
 */
#include "ui/hud/cHudArenaHolders.h"

#include "sound/SoundApi.h"
#include "ui/MessPlayerHud.h"
#include "ui/hud/HudPositionSlot.h"
#include "ui/hud/cHudPlayerGauge.h"
#include "ui/element/cHudWork.h"
#include "ui/screen/HudScreenFacade.h"
#include "ui/screen/cHudScreen.h"
#include "ui/screen/cHudScreenTitle100.h"

namespace {

constexpr char kArenaHolderBank[] = "rb00";
constexpr int kRuleTrack = 0, kEndTrack = 3;

} // namespace

void cHudArenaIntroHolder::Open()
{
    screen = HudSystem::OpenScreen(kScreenId);
    SoundPlaySe(kArenaHolderBank, kOpenCue);
    open = 1;
}

void cHudArenaIntroHolder::SetRule(int value)
{
    // The rule outlives Close, so a value set between two openings is used by the next.
    if (open == 0)
        rule = value;
}

int cHudArenaIntroHolder::IsFinished() const
{
    // A screen that could not be opened has nothing to wait for.
    if (open == 0 || screen == nullptr)
        return 1;
    // Both conditions are needed: the element on track 3 must be gone and the screen itself dead.
    return screen->GetTrackWork(kEndTrack) == nullptr && screen->IsDead() != 0 ? 1 : 0;
}

void cHudArenaIntroHolder::Close()
{
    if (screen != nullptr)
        screen->RequestEnd();
    screen = nullptr;
    open = 0;
    // Clearing both words lets the rule cue play again in the next opening.
    soundPlayed = 0;
    ruleShown = 0;
}

void cHudArenaIntroHolder::Finish()
{
    // With no screen, or one of another class, the cast gives null and nothing happens.
    if (auto* title = dynamic_cast<cHudScreenTitle100*>(screen))
        title->SetRequest(1);
}

void cHudArenaIntroHolder::Frame()
{
    if (open == 0 || screen == nullptr)
        return;
    // The rule cue plays once per opening, on the first Frame after ruleShown is set.
    if (ruleShown != 0 && soundPlayed == 0) {
        soundPlayed = 1;
        SoundPlaySe(kArenaHolderBank, kRuleCue);
    }
    if (cHudWork* w = screen->GetTrackWork(kRuleTrack)) {
        // The cells are written on every Frame while the track has an element, so it shows the
        // rule whenever it appears.
        for (int part : kRuleParts)
            w->SetPartCell(part, rule, 1, 0);
    }
}

void cHudArenaResultHolder::Open()
{
    if (open != 0)
        return;
    screen = HudSystem::OpenScreen(kScreenId);
    SoundPlaySe(kArenaHolderBank, kOpenCue);
    open = 1;
}

int cHudArenaResultHolder::IsScreenFinished() const
{
    // Without a screen this and the two polls below answer 0.
    return screen != nullptr && screen->IsDead() != 0 ? 1 : 0;
}

int cHudArenaResultHolder::HasTrack3Element() const
{
    return screen != nullptr && screen->GetTrackWork(kEndTrack) != nullptr ? 1 : 0;
}

int cHudArenaResultHolder::IsPastFrame(float frame) const
{
    return screen != nullptr && screen->GetFrame() > frame ? 1 : 0;
}

void cHudArenaResultHolder::Close()
{
    if (screen != nullptr)
        screen->RequestEnd();
    screen = nullptr;
    open = 0;
}

std::uint32_t cHudArenaMessage::MessageOf(int k)
{
    // Kind 8 gives the first message plus 7, while 0 and 9 both fall back to the first.
    const int index = k >= 1 && k <= 8 ? k - 1 : 0;
    return kFirstMessage + static_cast<std::uint32_t>(index);
}

void cHudArenaMessage::PlaceOf(int hudStyle, int magicUnits, int* x, int* y)
{
    *x = 96;
    *y = 187;
    // Outside style 1 the text moves down as the units grow: 8 units leave y at 187, 9 give 197
    // and 17 give 209.
    if (hudStyle != 1) {
        if (magicUnits > 8)
            *y += 10;
        if (magicUnits > 16)
            *y += 12;
    }
}

void cHudArenaMessage::Request(int k)
{
    // The first request holds until Close. DropPlayer relies on this, as it knows its own text by
    // the current kind.
    if (requested != 0)
        return;
    requested = 1;
    kind = k;
}

// A pool player given back (its text ended or a pool reset) may already
// play another's text: only one still on the message is killed.
void cHudArenaMessage::DropPlayer()
{
    if (player != nullptr && MessPlayerManager::HudMessage(player) == MessageOf(kind))
        MessPlayerManager::Kill(player);
    player = nullptr;
}

void cHudArenaMessage::Close()
{
    DropPlayer();
    requested = 0;
    restart = 0;
}

void cHudArenaMessage::Frame()
{
    if (requested == 0)
        return;
    // A player now showing another message was taken over, so DropPlayer only lets go of it and a
    // new one is made below in the same call.
    if (restart != 0 || (player != nullptr && MessPlayerManager::HudMessage(player) != MessageOf(kind))) {
        DropPlayer();
        restart = 0;
    }
    if (player == nullptr) {
        const auto& source = cHudPlayerGauge::GetSource();
        const int magic = source.magicUnits != nullptr ? source.magicUnits() : 0;
        int x = 0, y = 0;
        PlaceOf(HudStyleWord(), magic, &x, &y);
        player = MessPlayerManager::PlayAtFull(MessageOf(kind), x, y, 0, 1, 1, kSlot);
        // requested stays set, so the next Frame tries again.
        if (player == nullptr)
            return;
        player->SetDisplayMask(kMask);
        player->SetColours(kColour[0], kColour[1], kColour[2]);
        player->SetBaseColour(kBaseColour[0], kBaseColour[1], kBaseColour[2]);
    }
    player->SetDisplayMask(kMask);
    player->SetVisible(1);
}
