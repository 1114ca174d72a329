/*
 * Derives the scene mode from flag word 2 and keeps the activity of time channel 6 in one atomic
 * int; the timer functions and the channel's Update and End do nothing.
 */
#include "scene/GameServices.h"

#include "hw/app/GameFlags.h"

#include <atomic>

namespace {
constexpr int kAppWord = 2;
constexpr std::uint32_t kMode3 = 0x4000;
constexpr std::uint32_t kMode5 = 0x10000;
std::atomic<int> gChannel6Active{0};
} // namespace

int SceneManager::GetSceneMode()
{
    const std::uint32_t word = GameFlags::Get(kAppWord);
    // Tested first, so with both bits set the mode is 3; with neither it is 4.
    if (word & kMode3)
        return 3;
    if (word & kMode5)
        return 5;
    return 4;
}

void GameTimers::Init() {}
void GameTimers::Update() {}
void GameTimers::End() {}

void TimeChannel6Ctrl::Init()
{
    gChannel6Active = 0;
}
void TimeChannel6Ctrl::Update() {}
void TimeChannel6Ctrl::End() {}
int TimeChannel6Ctrl::IsActive()
{
    return gChannel6Active.load();
}
void TimeChannel6Ctrl::SetActive(int active)
{
    gChannel6Active = active;
}
