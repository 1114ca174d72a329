/*
 * Fills the input layer's hook table with answers about the main player and works out the hand and
 * foot prompt states behind them. Each player hook looks the player up again when it is called, so
 * no pointer is kept between calls. Without a player the hooks that return a value answer 0. In
 * the calls that take it, which 0 means hand and any other value means foot.
 */
#include "player/PlayerInputHooks.h"

#include "hw/input/InputGameHooks.h"
#include "player/pl0000.h"
#include "state/GameProgress.h"

#include <cstring>

namespace {

constexpr std::uint32_t kPromptBlockHand = 1u << 0;
constexpr std::uint32_t kPromptBlockFoot = 1u << 1;

} // namespace

int PlayerPromptCondition(const pl0000& p, int which)
{
    // Both must hold: with a control block of 2 the foot prompt is closed, while the hand prompt
    // still depends on its own limit alone.
    if (which == 0)
        return (p.mControlBlock & kPromptBlockHand) == 0 && p.challenge.IsHandLimitReached() == 0 ? 1 : 0;
    return (p.mControlBlock & kPromptBlockFoot) == 0 && p.challenge.IsFootLimitReached() == 0 ? 1 : 0;
}

int PlayerPromptTest(const pl0000& p, int which)
{
    if (which == 0)
        return p.frame.catchWindow != 0 || p.frame.markedMoveFrame != 0 ? 1 : 0;
    return p.frame.footCatchWindow != 0 ? 1 : 0;
}

int PlayerPromptTestA()
{
    const pl0000* p = MainPlayer();
    return p != nullptr ? PlayerPromptTest(*p, 0) : 0;
}

int PlayerPromptTestB()
{
    const pl0000* p = MainPlayer();
    return p != nullptr ? PlayerPromptTest(*p, 1) : 0;
}

int PlayerPromptCounter(const pl0000& p, int which)
{
    return which == 0 ? p.windows.mHandPressWindow : p.windows.mFootPressWindow;
}

void PlayerFillInputHooks(cInputGameHooks& hooks)
{
    // Keyboard bindings reach the player through the scheme's pad masks.
    hooks.actionButtons = cGameProgress::GetActionButtons;
    hooks.playerExists = [] { return MainPlayer() != nullptr ? 1 : 0; };
    hooks.playerHitPoints = [] {
        const pl0000* p = MainPlayer();
        return p != nullptr ? static_cast<int>(p->hp) : 0;
    };
    // The target goes out as its serial, not as a pointer; 0 stands for no player as well as for
    // no target.
    hooks.playerTarget = []() -> std::uint32_t {
        const pl0000* p = MainPlayer();
        return p != nullptr && p->mLockTarget != nullptr ? p->mLockTarget->serial : 0;
    };
    hooks.playerCondition = [](int which) {
        const pl0000* p = MainPlayer();
        return p != nullptr ? PlayerPromptCondition(*p, which) : 0;
    };
    // The offered holds (prompt kind 11): the finisher windows of the
    // running action and the buffered presses.
    hooks.playerTest = [](int which) { return which == 0 ? PlayerPromptTestA() : PlayerPromptTestB(); };
    hooks.playerCounter = [](int which) {
        const pl0000* p = MainPlayer();
        return p != nullptr ? PlayerPromptCounter(*p, which) : 0;
    };
    // Without a player the caller's array is left as it was, so it needs a usable value
    // beforehand.
    hooks.playerMatrix = [](float out[16]) {
        if (pl0000* p = MainPlayer())
            std::memcpy(out, &p->Root().world, sizeof(float) * 16);
    };
}
