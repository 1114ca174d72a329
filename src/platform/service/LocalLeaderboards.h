#pragma once
// The local client's leaderboards "LB_001" to "LB_236", kept in one text
// file ("leaderboards.txt") beside the service store and replaced
// atomically after every change. A board holds at most one entry per user,
// best first (score descending, equal scores in the order they were
// uploaded), and at most kMaxEntries.
//
// The file's first line is kHeader; then one line an entry:
//   entry <board name> <user id, hex> <score> <n> <n detail words> <attachment hex, or ->
// Lines that do not read so are dropped (with one message for all of
// them). A file with another first line, or one that cannot be read, leaves
// the boards empty and is never written over.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace Platform {

class LocalLeaderboards {
public:
    static constexpr const char* kFileName = "leaderboards.txt";
    static constexpr const char* kHeader = "zorvane-leaderboards 1";
    static constexpr int kBoards = 236;
    static constexpr int kMaxDetails = 64;
    static constexpr std::size_t kMaxAttachment = 1536;
    static constexpr std::size_t kMaxEntries = 1000;
    // Longest file read (a full set of boards stays well below).
    static constexpr std::size_t kMaxFileSize = std::size_t{64} << 20;

    struct cEntry {
        std::uint64_t user = 0;
        std::int32_t score = 0;
        std::vector<std::int32_t> details;
        std::vector<std::uint8_t> attachment; // empty: none
        std::uint64_t order = 0;              // upload order of equal scores
    };
    struct cUpload {
        bool stored = false;  // the board holds the entry now
        bool changed = false; // the entry's score changed
        int rank = 0;         // 1-based, 0 when none
        int previousRank = 0;
    };

    // Reads the file (none: empty boards); writable unless the file could
    // not be read or has another first line.
    void Open(const std::string& path);
    void Close();
    bool IsOpen() const { return open_; }
    bool IsWritable() const { return writable_; }

    // Replaces the boards with what the text says; false (boards empty) for
    // a text whose first line is not kHeader. Dropped lines are counted.
    bool Load(const char* text, std::size_t size);
    int DroppedLines() const { return dropped_; }
    // The text Load reads back to the same boards.
    std::string Text() const;

    // 1 to 236 for "LB_001" to "LB_236", 0 for any other name.
    static int BoardIndex(const char* name);
    // Board 1 to 236 in rank order; empty for any other number.
    const std::vector<cEntry>& Board(int board) const;
    // The user's 1-based rank on the board, 0 without an entry.
    int RankOf(int board, std::uint64_t user) const;

    // Stores the user's score (kForceUpdate replaces the entry, kKeepBest
    // only a lower score) with at most kMaxDetails detail words, and saves.
    // Nothing is stored for a bad board, a bad count or a failed save.
    cUpload Upload(int board, std::uint64_t user, int method, std::int32_t score, const std::int32_t* details,
                   int count);
    // The bytes (1 to kMaxAttachment) become the attachment of the user's
    // entry, and saves; false without an entry or when the save fails.
    bool Attach(int board, std::uint64_t user, const std::uint8_t* data, std::size_t size);

    const std::string& LastError() const { return lastError_; }

private:
    bool Save();
    void Insert(int board, cEntry entry);

    std::string path_;
    bool open_ = false;
    bool writable_ = false;
    int dropped_ = 0;
    std::uint64_t nextOrder_ = 0;
    std::vector<cEntry> boards_[kBoards + 1]; // 0 unused
    std::string lastError_;
};

} // namespace Platform
