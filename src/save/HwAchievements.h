#pragma once
// The user, statistics and achievement services over the platform client:
// the current user's statistics requested once and stored after unlocks,
// achievements set by name (each once a run), their queries, the logged-on
// state and the overlay on a user's statistics page. Main thread only; the
// user arguments are ignored (one user).

#include <cstdint>

namespace Hw {
class cHeap;
}

constexpr std::size_t kServiceHeapSize = 0x4000;

// The service heap (a child of the parent, when one is given; 0 when it
// cannot be made), the statistics object bound and this run's unlocks
// forgotten; 1.
int PlatformServicesStartup(Hw::cHeap* parent);
// The statistics step: requests the statistics once the user is valid,
// then stores them after unlocks.
void PlatformServicesUpdate();
void PlatformServicesShutdown();
// This run's unlocks and the pending store forgotten; 1.
int AchievementTableReset();
// The overlay interface taken while the client runs (else none); 1.
int OverlayInterfaceStartup();
void OverlayInterfaceShutdown();

// The name of achievement 1..50, only when the client holds the same name
// at its position; null otherwise.
const char* AchievementName(int n);
// Sets achievement n unless it was set in this run; before the statistics
// arrive it counts as set without reaching the client.
void AchievementUnlock(int user, int n);
// 1 when the client reports achievement n achieved (0 before the
// statistics arrive).
int AchievementIsUnlocked(int user, int n);
// 1 once achievement n was handed to the client in this run.
int AchievementIsMarked(int n);
// Bit n - 1 for every n AchievementIsMarked answers 1.
std::uint64_t AchievementMarkedEntries();
// 1 while the statistics await their store.
int AchievementStorePending();
// The store asked for at the next step, as an unlock does; 1.
int AchievementPendingSet();
void AchievementPendingClear();
int IsUserOnline(int user);
int IsUserLoggedOn(int user, int n);
void ShowUserStatsOverlay(std::uint32_t userIdLow, std::uint32_t userIdHigh);
