#pragma once
// A search of one folder's entries by a name pattern ("folder\*.tmp";
// "\" or "/" separate, "*" and "?" match, letter case ignored). Lists the
// folders (".", ".." among them) and the regular files, a link as the file
// it names; a link to a folder is not listed, so walks never loop.

#include <cstddef>
#include <cstdint>
#include <dirent.h>

namespace Hw {

class cDirSearch {
public:
    static constexpr std::size_t kPatternSize = 4096; // the system's longest path
    static constexpr std::size_t kNameSize = 256;
    static constexpr std::uint32_t kDirectory = 0x10;
    static constexpr std::uint32_t kNormal = 0x80;

    cDirSearch() = default;
    ~cDirSearch() { Close(); }
    cDirSearch(const cDirSearch&) = delete;
    cDirSearch& operator=(const cDirSearch&) = delete;

    // 0 while a search is open, for a pattern that does not fit and for a
    // folder that cannot be listed; 1 when the search started, with the
    // first match as the current entry, or when nothing matched (then no
    // entry is valid and no search stays open). A pattern ending in a
    // separator gets "*".
    int Begin(const char* pattern);
    // The next match; 0 (valid cleared) when there is none, or when no
    // search is open.
    int Next();
    // Closes the search and begins again with the stored pattern.
    int Restart();
    void Close();

    // The current entry's name ("" / null when there is none).
    void GetName(char* buffer, std::size_t size) const;
    const char* Name() const;
    std::uint32_t SizeLow() const;
    std::uint64_t Size() const;
    int IsValid() const { return valid_; }
    int IsFile() const { return valid_ && (attributes_ & kDirectory) == 0 ? 1 : 0; }
    int IsDirectory() const { return valid_ && (attributes_ & kDirectory) != 0 ? 1 : 0; }
    int NameIs(const char* text) const;
    int IsDot() const { return NameIs("."); }
    int IsDotDot() const { return NameIs(".."); }

private:
    int Find();

    char pattern_[kPatternSize] = {};
    std::size_t nameAt_ = 0; // where the name pattern starts in pattern_
    std::uint32_t attributes_ = 0;
    std::uint64_t size_ = 0;
    char name_[kNameSize] = {};
    DIR* handle_ = nullptr;
    int valid_ = 0;
};

} // namespace Hw
