/*
 * Shows help messages one at a time and remembers those underneath. Push replaces the top message,
 * PushKeep covers it, and Pop ends it and starts the covered one again from its stored id and
 * placement. The state is a single file-wide object, shared by all callers. An id of 0 marks an
 * empty level.
 */
#include "ui/element/cHudMessageStack.h"

#include "ui/element/HudKeyGlyphTable.h"
#include "ui/element/HudTextPlayer.h"

#include <algorithm>

namespace {

struct cMessageStackState {
    std::uint32_t leading[5] = {};
    std::uint32_t ids[cHudMessageStack::kLevels] = {};
    std::int32_t placements[cHudMessageStack::kLevels] = {};
    std::int32_t depth = 0;
};

cMessageStackState gMessageStack;

enum ePlacementStart { kAtPoint, kShared, kCentred, kExtra };

// The how field decides which others count: flagB and value are read for kCentred and kExtra, not
// for kAtPoint or kShared.
struct cPlacement {
    int x, y;
    ePlacementStart how;
    int flagB;
    int alpha;
    int value; // the player's further value (row 11)
};

// x, y in screen space, or centre-relative for kCentred (converted).
constexpr cPlacement kHelpPlacements[cHudMessageStack::kPlacements] = {
    {640, 582, kAtPoint, 1, 255, 0}, {640, 440, kAtPoint, 1, 255, 0}, {920, 110, kShared, 0, 255, 0},
    {640, 350, kAtPoint, 1, 255, 0}, {380, 150, kShared, 0, 255, 0}, {-543, -15, kCentred, 0, 250, 0},
    {27, -15, kCentred, 0, 250, 0},  {950, 100, kShared, 0, 255, 0}, {435, 405, kExtra, 0, 255, 0},
    {640, 550, kAtPoint, 1, 255, 0}, {640, 360, kAtPoint, 1, 255, 0}, {690, 520, kExtra, 1, 255, 200},
    {-40, 30, kCentred, 0, 255, 0},
};

constexpr int kFirstLimit = 0x2000;
constexpr int kSecondLimit = 0x400;

int TopLevel()
{
    // Depths 0 and 1 both map to level 0, so the index is valid even when nothing has been kept.
    return std::max(gMessageStack.depth - 1, 0);
}

void KillLevel(int level)
{
    if (gMessageStack.ids[level] != 0)
        HudTextPlayer::KillByMessage(gMessageStack.ids[level]);
}

} // namespace

void cHudMessageStack::Reset()
{
    // Forgets the messages without ending their players; Clear is the one that kills them.
    gMessageStack = cMessageStackState{};
}

cMessPlayerHud* cHudMessageStack::StartPlayer(std::uint32_t messageId, int placement)
{
    if (placement < 0 || placement >= kPlacements)
        return nullptr;
    const cPlacement& p = kHelpPlacements[placement];
    switch (p.how) {
    case kAtPoint:
        return HudTextPlayer::Start(messageId, p.x, p.y, 1, 1, 0, p.alpha);
    case kShared:
        return HudTextPlayer::StartShared(messageId, p.x, p.y, 1, 0, HudControllerType != 0 ? 12 : 11, p.alpha);
    case kCentred:
    case kExtra: {
        // Centre-relative y points up: (-543, -15) becomes x = 97, y = 375.
        const int x = p.how == kCentred ? p.x + 640 : p.x;
        const int y = p.how == kCentred ? 360 - p.y : p.y;
        cMessPlayerHud* player = HudTextPlayer::Start(messageId, x, y, 1, p.flagB, 0, p.alpha);
        HudTextPlayer::SetLimits(player, kFirstLimit, kSecondLimit, p.value);
        return player;
    }
    }
    return nullptr;
}

cMessPlayerHud* cHudMessageStack::Push(std::uint32_t messageId, int placement)
{
    const int top = TopLevel();
    // The message is already on top and is left running, so null here does not mean a failure.
    if (gMessageStack.ids[top] == messageId)
        return nullptr;
    KillLevel(top);
    cMessPlayerHud* player = StartPlayer(messageId, placement);
    // Depth does not change. A message pushed at depth 0 is therefore overwritten by the next
    // PushKeep, which also writes level 0.
    gMessageStack.ids[top] = messageId;
    gMessageStack.placements[top] = placement;
    return player;
}

cMessPlayerHud* cHudMessageStack::PushKeep(std::uint32_t messageId, int placement)
{
    if (gMessageStack.ids[TopLevel()] == messageId)
        return nullptr;
    // A full stack replaces its top instead of growing, and the caller gets null although a player
    // may have started.
    if (gMessageStack.depth >= kMaxDepth) {
        Push(messageId, placement);
        return nullptr;
    }
    // Ends the player but keeps the id and placement on their level, which is what Pop needs to
    // start it again.
    KillLevel(TopLevel());
    cMessPlayerHud* player = StartPlayer(messageId, placement);
    gMessageStack.ids[gMessageStack.depth] = messageId;
    gMessageStack.placements[gMessageStack.depth] = placement;
    ++gMessageStack.depth;
    return player;
}

cMessPlayerHud* cHudMessageStack::Pop()
{
    // From depth 2 this ends level 1 and restarts level 0. At depth 0 it still ends level 0, where
    // Push may have put a message.
    gMessageStack.depth = std::max(gMessageStack.depth - 1, 0);
    const int level = gMessageStack.depth;
    KillLevel(level);
    gMessageStack.ids[level] = 0;
    const int top = TopLevel();
    if (gMessageStack.ids[top] == 0)
        return nullptr;
    return StartPlayer(gMessageStack.ids[top], gMessageStack.placements[top]);
}

void cHudMessageStack::Clear()
{
    // Goes through all levels rather than up to depth, which also catches a message pushed at
    // depth 0.
    for (int i = 0; i < kLevels; ++i) {
        KillLevel(i);
        gMessageStack.ids[i] = 0;
    }
    gMessageStack.depth = 0;
}

int cHudMessageStack::GetDepth()
{
    return gMessageStack.depth;
}

std::uint32_t cHudMessageStack::Top()
{
    return gMessageStack.ids[TopLevel()];
}

std::uint32_t cHudMessageStack::GetLevel(int level)
{
    return level >= 0 && level < kLevels ? gMessageStack.ids[level] : 0;
}
