#pragma once
// The title's screens and elements over the stand-in elements (UiStandIn.h):
// the start-variant and difficulty screens and the message stack; the
// online ranking element's id (the browser itself is ui/menu/RankingBoard.h).
// Each query of a null element answers as a finished, uncancelled one with
// the default result. The achievement list and detail are the collection
// screens (subscr050, subscr051); the staff roll (kStaffRollElement) is a
// plain element of the title's layout.

#include "ui/UiStandIn.h"
#include "ui/element/cHudMessageStack.h"

#include <cstdint>

namespace FrontIds {
constexpr unsigned kStartVariantBoth = 0xa0001000;
constexpr unsigned kStartVariantFirst = 0xa0002000;
constexpr unsigned kStartVariantSecond = 0xa0003000;
constexpr unsigned kDifficultyScreen = 0x101000;
constexpr unsigned kRankingElement = 0x50500998;
constexpr unsigned kAchievementList = 0x60050000;
constexpr unsigned kAchievementDetail = 0x60051000;
constexpr unsigned kStaffRollElement = 0xa0200030;
constexpr int kFrontPriority = 255;
} // namespace FrontIds

namespace HudSystem {
// The front end's screens and elements (the HUD's own OpenScreen and
// CreateWork make the in-game ones): null when it cannot be made.
cUiStandIn* OpenFrontScreen(unsigned id);
cUiStandIn* CreateFrontWork(unsigned id, int priority);
void CloseFrontWork(cUiStandIn* element);
} // namespace HudSystem

namespace StartVariantScreen {
// Nonzero once an item was confirmed or the screen was cancelled.
int Step(cUiStandIn* screen);
int IsCancelled(const cUiStandIn* screen);
// The item's value: 0xa0001000 item 1 -> 0, item 2 -> 31, else 15;
// 0xa0002000 item 1 -> 15, else 0; 0xa0003000 item 1 -> 31, else 0.
int GetResult(const cUiStandIn* screen);
} // namespace StartVariantScreen

namespace DifficultyScreen {
constexpr int kDefaultDifficulty = 2;
int Step(cUiStandIn* screen);
int IsCancelled(const cUiStandIn* screen);
// The chosen difficulty (0-4); unscripted the middle one, 2.
int GetResult(const cUiStandIn* screen);
// The chapter menu's use: the screen locked to difficulty 2 (chapter 19);
// Update is Step; the difficulty: the current one when cancelled, 2 when
// locked, else the chosen one.
void FixNormal(cUiStandIn* screen);
int IsFixed(const cUiStandIn* screen);
int Update(cUiStandIn* screen);
int GetDifficulty(const cUiStandIn* screen, int current);
} // namespace DifficultyScreen

class cHudScreen;

namespace AchievementListScreen {
// The list's achievement form: its first page (the achievements) alone,
// without the page switch.
void ResetKind(cHudScreen* list);
// One step of the list: the entry under the cursor (0 for no list).
int Step(cHudScreen* list);
} // namespace AchievementListScreen

namespace AchievementDetailScreen {
// The entry on the detail screen: its picture cell, its unlocked mark and
// its number.
void Show(cHudScreen* detail, int index);
} // namespace AchievementDetailScreen

// Message ids: kind in the top nibble, file in bits 16-27, index below.
constexpr std::uint32_t MessageId(int kind, int file, int index)
{
    return (static_cast<std::uint32_t>(kind) << 28) | ((static_cast<std::uint32_t>(file) & 0xfff) << 16) |
           (static_cast<std::uint32_t>(index) & 0xffff);
}

