#pragma once
// Save data and online ranking. Stand-in: no save folder, no ranking; the
// save state machine is always idle and no stored options exist.

#include <cstdint>

int RankingStartup();
void RankingPump();
void RankingShutdown();
int SaveFolderSetup();
// 1 when the operation started, 0 when busy.
int SaveStart(int operation);
int SaveStartStep19();
int SaveIsIdle();
void SavePump();
void SaveEnd();

// The stored display settings (14 words) and the option word next to them;
// false when none are stored.
bool SystemSaveOptions(std::int32_t (&display)[14], std::int32_t& optionWord);
