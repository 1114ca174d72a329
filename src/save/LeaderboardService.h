#pragma once
// The leaderboard reader and the score uploader of the online layer. The
// local client offers no leaderboards: a read request runs until the next
// step and ends with kRequestUnavailable and no rows; the service is
// offline, so uploads are refused. Tests may switch the service online.

#include <cstdint>

// A board record as the ranking screens name it.
struct cBoardRecord {
    std::uint32_t id = 0; // 0 names no board
    std::uint32_t words[3] = {};
};

namespace Leaderboards {

constexpr std::uint32_t kBoardCount = 0x100;

int Startup();
void Step();
void Shutdown();
// Kinds 0 top, 1 range, 2 around the user. 0 while a read runs or for a
// board record that names no board; the rows go to `result`.
int Request(int kind, const cBoardRecord& board, int start, int count, void* result, std::uint32_t resultSize);
int IsReading();
void Cancel();
std::int32_t Status();

// Refused (0) below difficulty 2, for chapter -1, offline, or while an
// upload runs.
int Upload(int difficulty, int chapter);
int IsUploading();
int IsOnline();
void SetOnlineForTest(bool on);

} // namespace Leaderboards
