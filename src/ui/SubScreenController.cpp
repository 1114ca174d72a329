/*
 * Keeps the sub-screen's open state in three places: a game flag, the sound state and an atomic.
 * Static initialisation hands IsClosed to the sound system as its query.
 */
#include "ui/SubScreenController.h"

#include "hw/app/GameFlags.h"
#include "sound/SoundSceneCalls.h"
#include "sound/bgm/SoundState.h"

#include <atomic>

namespace SubScreenController {
namespace {
std::atomic<int> gClosed{1};
} // namespace

void Open()
{
    GameFlags::SetBits(kFlagWord, kOpenBit);
    SoundState::SubScreenEnter();
    // Stored last with release: a thread that reads 0 through IsClosed also sees the two changes
    // above.
    gClosed.store(0, std::memory_order_release);
}

void Close()
{
    SoundState::SubScreenLeave();
    GameFlags::ClearBits(kFlagWord, kOpenBit);
    gClosed.store(1, std::memory_order_release);
}

int IsClosed() { return gClosed.load(std::memory_order_acquire); }

} // namespace SubScreenController

namespace {

// The sound system's question (sound/SoundSceneCalls.h).
[[maybe_unused]] const bool gSoundSubScreen = (SoundSceneCalls().subScreenClosed = SubScreenController::IsClosed, true);

} // namespace
