#pragma once
// Save data and online ranking. The save folder and the service layer are
// real; the rest is a stand-in: no ranking, the save state machine is
// always idle and no stored options exist.

#include <cstddef>
#include <cstdint>

int RankingStartup();
void RankingPump();
void RankingShutdown();
// The save folder "<data home>/Zorvanela/save/" made (mode 0700), cleared
// of unfinished replacements ("*.tmp") and handed to the service layer
// (empty: saving off, without a data home or when the path does not fit),
// the storage declared and the achievements reset; 0 at the first failure.
int SaveFolderSetup();
// "<data home>/<name>/" into the buffer; 0 (buffer emptied) when there is
// no data home or the path does not fit, never a cut path.
int SaveFolderPath(char* buffer, std::size_t size, const char* name);
// The folder SaveFolderSetup handed over ("" before, and with saving off).
const char* SaveFolder();
// 1 when the operation started, 0 when busy. The stand-in runs none: it
// keeps what was asked (SaveLastRequest) and stays idle.
int SaveStart(int operation, int requestKind = 0, int storageMode = 0);
struct cSaveRequest {
    int operation = -1;
    int requestKind = 0;
    int storageMode = 0;
};
const cSaveRequest& SaveLastRequest();
int SaveStartStep19();
int SaveIsIdle();
void SavePump();
void SaveEnd();

// The stored display settings (14 words) and the option word next to them;
// false when none are stored.
bool SystemSaveOptions(std::int32_t (&display)[14], std::int32_t& optionWord);
