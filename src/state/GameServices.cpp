/*
 * Picks a worker count from two bits of one GameFlags word and gives the game timers empty start,
 * step and end calls.
 */
#include "state/GameServices.h"

#include "hw/app/GameFlags.h"

namespace {
constexpr int kAppWord = 2;
constexpr std::uint32_t kMode3 = 0x4000;
constexpr std::uint32_t kMode5 = 0x10000;
} // namespace

int SceneManager::GetSceneMode()
{
    const std::uint32_t word = GameFlags::Get(kAppWord);
    // Tested first, so 3 wins when both bits are set.
    if (word & kMode3)
        return 3;
    if (word & kMode5)
        return 5;
    return 4;
}

void GameTimers::Init() {}
void GameTimers::Update() {}
void GameTimers::End() {}

