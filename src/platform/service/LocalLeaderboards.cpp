#include "platform/service/LocalLeaderboards.h"

#include "platform/os/AtomicFile.h"
#include "platform/os/Log.h"
#include "platform/service/ServiceInterfaces.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>

namespace Platform {

namespace {

constexpr std::string_view kEntryTag = "entry";
constexpr std::string_view kNoAttachment = "-";
constexpr std::size_t kMaxTokens = 6 + LocalLeaderboards::kMaxDetails;

bool IsLineBlank(char c)
{
    return c == ' ' || c == '\t' || c == '\r' || c == '\v' || c == '\f';
}

// The line's blank-separated words; false past kMaxTokens.
bool Split(std::string_view line, std::string_view* tokens, std::size_t* count)
{
    *count = 0;
    std::size_t i = 0;
    while (i < line.size()) {
        while (i < line.size() && IsLineBlank(line[i]))
            ++i;
        if (i == line.size())
            break;
        const std::size_t start = i;
        while (i < line.size() && !IsLineBlank(line[i]))
            ++i;
        if (*count == kMaxTokens)
            return false;
        tokens[(*count)++] = line.substr(start, i - start);
    }
    return true;
}

template <class T>
bool ParseNumber(std::string_view s, T* out, int base = 10)
{
    if (s.empty() || s.front() == '+')
        return false;
    const auto [end, error] = std::from_chars(s.data(), s.data() + s.size(), *out, base);
    return error == std::errc() && end == s.data() + s.size();
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool ParseAttachment(std::string_view s, std::vector<std::uint8_t>* out)
{
    out->clear();
    if (s == kNoAttachment)
        return true;
    if (s.empty() || s.size() % 2 != 0 || s.size() / 2 > LocalLeaderboards::kMaxAttachment)
        return false;
    out->reserve(s.size() / 2);
    for (std::size_t i = 0; i < s.size(); i += 2) {
        const int hi = HexValue(s[i]), lo = HexValue(s[i + 1]);
        if (hi < 0 || lo < 0)
            return false;
        out->push_back(static_cast<std::uint8_t>(hi << 4 | lo));
    }
    return true;
}

// One entry line into its board number and entry; false when it does not
// read as one.
bool ParseEntry(std::string_view line, int* board, LocalLeaderboards::cEntry* e)
{
    std::string_view t[kMaxTokens];
    std::size_t n = 0;
    if (!Split(line, t, &n) || n < 6 || t[0] != kEntryTag)
        return false;
    const std::string name(t[1]);
    *board = LocalLeaderboards::BoardIndex(name.c_str());
    int details = 0;
    if (*board == 0 || t[2].size() > 16 || !ParseNumber(t[2], &e->user, 16) || e->user == 0 ||
        !ParseNumber(t[3], &e->score) || !ParseNumber(t[4], &details) || details < 0 ||
        details > LocalLeaderboards::kMaxDetails || n != 6 + static_cast<std::size_t>(details))
        return false;
    e->details.resize(static_cast<std::size_t>(details));
    for (int i = 0; i < details; ++i)
        if (!ParseNumber(t[5 + i], &e->details[static_cast<std::size_t>(i)]))
            return false;
    return ParseAttachment(t[n - 1], &e->attachment);
}

// Best first; equal scores in upload order.
bool Before(const LocalLeaderboards::cEntry& a, const LocalLeaderboards::cEntry& b)
{
    return a.score != b.score ? a.score > b.score : a.order < b.order;
}

void* AllocBoardText(std::size_t size)
{
    return std::malloc(size);
}

} // namespace

int LocalLeaderboards::BoardIndex(const char* name)
{
    if (name == nullptr || std::strncmp(name, "LB_", 3) != 0 || std::strlen(name) != 6)
        return 0;
    int index = 0;
    if (!ParseNumber(std::string_view(name + 3, 3), &index) || index < 1 || index > kBoards)
        return 0;
    return index;
}

bool LocalLeaderboards::Load(const char* text, std::size_t size)
{
    for (std::vector<cEntry>& b : boards_)
        b.clear();
    dropped_ = 0;
    nextOrder_ = 0;
    const std::string_view all(text != nullptr ? text : "", text != nullptr ? size : 0);
    std::size_t at = 0;
    bool first = true;
    while (at < all.size()) {
        std::size_t stop = all.find('\n', at);
        if (stop == std::string_view::npos)
            stop = all.size();
        std::string_view line = all.substr(at, stop - at);
        at = stop + 1;
        while (!line.empty() && IsLineBlank(line.back()))
            line.remove_suffix(1);
        if (first) {
            first = false;
            if (line != kHeader) {
                LogPrint("[Service] %s: the first line is not \"%s\": no leaderboards", kFileName, kHeader);
                return false;
            }
            continue;
        }
        if (std::all_of(line.begin(), line.end(), IsLineBlank))
            continue;
        int board = 0;
        cEntry e;
        if (!ParseEntry(line, &board, &e)) {
            ++dropped_;
            continue;
        }
        e.order = nextOrder_++;
        boards_[board].push_back(std::move(e));
    }
    // A second line of a user on a board is dropped: the first one holds.
    for (std::vector<cEntry>& b : boards_) {
        std::stable_sort(b.begin(), b.end(), [](const cEntry& x, const cEntry& y) { return x.user < y.user; });
        const auto end = std::unique(b.begin(), b.end(), [](const cEntry& x, const cEntry& y) { return x.user == y.user; });
        dropped_ += static_cast<int>(b.end() - end);
        b.erase(end, b.end());
        std::sort(b.begin(), b.end(), Before);
        if (b.size() > kMaxEntries) {
            dropped_ += static_cast<int>(b.size() - kMaxEntries);
            b.resize(kMaxEntries);
        }
    }
    if (dropped_ > 0)
        LogPrint("[Service] %s: %d bad lines dropped", kFileName, dropped_);
    return true;
}

std::string LocalLeaderboards::Text() const
{
    std::string text = std::string(kHeader) + '\n';
    char word[48];
    for (int board = 1; board <= kBoards; ++board) {
        for (const cEntry& e : boards_[board]) {
            std::snprintf(word, sizeof word, "entry LB_%03d %016llx %d %zu", board,
                          static_cast<unsigned long long>(e.user), e.score, e.details.size());
            text += word;
            for (std::int32_t d : e.details) {
                std::snprintf(word, sizeof word, " %d", d);
                text += word;
            }
            text += ' ';
            if (e.attachment.empty())
                text += kNoAttachment;
            for (std::uint8_t b : e.attachment) {
                std::snprintf(word, sizeof word, "%02x", b);
                text += word;
            }
            text += '\n';
        }
    }
    return text;
}

void LocalLeaderboards::Open(const std::string& path)
{
    Close();
    path_ = path;
    open_ = true;
    FileReadResult read;
    const int error = ReadFile(path_.c_str(), kMaxFileSize + 1, AllocBoardText, std::free, &read);
    if (error == ENOENT) {
        writable_ = true;
        return;
    }
    if (error != 0 || read.length > kMaxFileSize) {
        lastError_ = "cannot read " + path_ + ": " + (error != 0 ? std::strerror(error) : "too large");
        LogPrint("[Service] %s: no leaderboards", lastError_.c_str());
        std::free(read.buffer);
        return;
    }
    writable_ = read.bytes == 0 || Load(static_cast<const char*>(read.buffer), read.bytes);
    std::free(read.buffer);
}

void LocalLeaderboards::Close()
{
    for (std::vector<cEntry>& b : boards_)
        b.clear();
    path_.clear();
    open_ = false;
    writable_ = false;
    dropped_ = 0;
    nextOrder_ = 0;
}

const std::vector<LocalLeaderboards::cEntry>& LocalLeaderboards::Board(int board) const
{
    static const std::vector<cEntry> kNone;
    return board >= 1 && board <= kBoards ? boards_[board] : kNone;
}

int LocalLeaderboards::RankOf(int board, std::uint64_t user) const
{
    const std::vector<cEntry>& b = Board(board);
    const auto it = std::find_if(b.begin(), b.end(), [user](const cEntry& e) { return e.user == user; });
    return it != b.end() ? static_cast<int>(it - b.begin()) + 1 : 0;
}

void LocalLeaderboards::Insert(int board, cEntry entry)
{
    std::vector<cEntry>& b = boards_[board];
    b.insert(std::upper_bound(b.begin(), b.end(), entry, Before), std::move(entry));
    if (b.size() > kMaxEntries)
        b.resize(kMaxEntries);
}

LocalLeaderboards::cUpload LocalLeaderboards::Upload(int board, std::uint64_t user, int method, std::int32_t score,
                                                     const std::int32_t* details, int count)
{
    cUpload r;
    if (board < 1 || board > kBoards || user == 0 || count < 0 || count > kMaxDetails || (count > 0 && details == nullptr))
        return r;
    std::vector<cEntry>& b = boards_[board];
    r.previousRank = RankOf(board, user);
    if (r.previousRank != 0 && method == ServiceUserStats::kKeepBest && b[r.previousRank - 1].score >= score) {
        r.stored = true;
        r.rank = r.previousRank;
        return r;
    }
    const std::vector<cEntry> before = b;
    r.changed = r.previousRank == 0 || b[r.previousRank - 1].score != score;
    if (r.previousRank != 0)
        b.erase(b.begin() + (r.previousRank - 1));
    cEntry e;
    e.user = user;
    e.score = score;
    e.details.assign(details, details + count);
    e.order = nextOrder_++;
    Insert(board, std::move(e));
    r.rank = RankOf(board, user);
    if (r.rank == 0 || !Save()) {
        b = before;
        return cUpload{false, false, 0, r.previousRank};
    }
    r.stored = true;
    return r;
}

bool LocalLeaderboards::Attach(int board, std::uint64_t user, const std::uint8_t* data, std::size_t size)
{
    const int rank = RankOf(board, user);
    if (rank == 0 || data == nullptr || size == 0 || size > kMaxAttachment)
        return false;
    std::vector<std::uint8_t>& attachment = boards_[board][static_cast<std::size_t>(rank - 1)].attachment;
    std::vector<std::uint8_t> before(data, data + size);
    attachment.swap(before);
    if (Save())
        return true;
    attachment.swap(before);
    return false;
}

// A crash leaves either the old or the new file.
bool LocalLeaderboards::Save()
{
    if (!open_ || !writable_) {
        lastError_ = open_ ? path_ + " is not written over" : "the leaderboards are closed";
        return false;
    }
    const std::string text = Text();
    if (const int error = ReplaceFile(path_.c_str(), text.data(), text.size())) {
        lastError_ = "cannot write " + path_ + ": " + std::strerror(error);
        return false;
    }
    return true;
}

} // namespace Platform
