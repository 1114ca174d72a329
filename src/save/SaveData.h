#pragma once
// Save data and online ranking: their start-up, frame and shut-down steps,
// the save folder, and the display settings the system data carries.

#include <cstddef>
#include <cstdint>

// The ranking glue: the service chains, the ranking requests, the view and
// the score upload; RankingPump once a frame before the application phase.
int RankingInit();
void RankingPump();
void RankingGlueShutdown();
// A chapter's result handed to the score upload (ScoreUpload::Start, on
// the default heap); 0 when refused.
int UploadRankingScore(int difficulty, int chapter);
// The save folder "<data home>/Zorvanela/save/" made (mode 0700), cleared
// of unfinished replacements ("*.tmp") and handed to the service layer
// (empty: saving off, without a data home or when the path does not fit),
// the storage-state handler given, the storage declared, the save front
// and its sequencer set up (the progress record at its defaults) and the
// achievements reset; 0 at the first failure.
int SaveFolderSetup();
// "<data home>/<name>/" into the buffer; 0 (buffer emptied) when there is
// no data home or the path does not fit, never a cut path.
int SaveFolderPath(char* buffer, std::size_t size, const char* name);
// The folder SaveFolderSetup handed over ("" before, and with saving off).
const char* SaveFolder();
// 1 when the save folder is set (saving is on).
int IsSaveFolderSet();
// Shut-down: the save I/O thread's queued work finished, the chapter slots'
// blocks given back.
void SaveEnd();

// The display settings (14 words) and the option word the system part of
// the progress record holds; false when none are stored (a layout version
// other than ours).
bool SystemSaveOptions(std::int32_t (&display)[14], std::int32_t& optionWord);
// Stores them there, with our layout version.
void StoreSystemSaveOptions(const std::int32_t (&display)[14], std::int32_t optionWord);
