/*
 * Walks one folder with readdir and stops at each entry that fits the pattern, keeping a copy of
 * its name, kind and size as the current entry. Begin splits the stored pattern into folder and
 * name parts, opens the folder and fetches the first match; Next fetches the others through the
 * same Find. The getters answer from the copy and give empty results while valid_ is 0. A search
 * that has started must be closed before Begin accepts another pattern.
 */
#include "file/cDirSearch.h"

#include "hw/debug/HwDebug.h"

#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <fnmatch.h>
#include <strings.h>
#include <sys/stat.h>

namespace Hw {

namespace {

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

} // namespace

int cDirSearch::Begin(const char* pattern)
{
    if (handle_ != nullptr || pattern == nullptr)
        return 0;
    // Restart passes pattern_ itself, which is already converted and split, so the copy is
    // skipped.
    if (pattern != pattern_) {
        const std::size_t length = std::strlen(pattern);
        const bool star = length > 0 && IsSeparator(pattern[length - 1]);
        if (length + (star ? 1 : 0) >= sizeof pattern_)
            return 0;
        for (std::size_t i = 0; i < length; ++i)
            pattern_[i] = pattern[i] == '\\' ? '/' : pattern[i];
        pattern_[length] = '\0';
        if (star)
            std::strcat(pattern_, "*");
        const char* slash = std::strrchr(pattern_, '/');
        nameAt_ = slash != nullptr ? static_cast<std::size_t>(slash - pattern_) + 1 : 0;
    }
    valid_ = 0;
    // The folder part, cut off in place: none is the working folder.
    const char kept = pattern_[nameAt_];
    pattern_[nameAt_] = '\0';
    handle_ = opendir(nameAt_ > 0 ? pattern_ : ".");
    pattern_[nameAt_] = kept;
    if (handle_ == nullptr)
        return 0;
    // Closing at once lets the caller Begin again without a Close of its own.
    if (!Find())
        Close();
    return 1;
}

int cDirSearch::Next()
{
    if (handle_ == nullptr) {
        HwDebugPrint("初期化されていない検索オブジェクトを実行しました。");
        return 0;
    }
    // Running out of matches does not close the folder; Close or Restart still has to.
    return Find();
}

int cDirSearch::Restart()
{
    // Begin refuses while a folder is open, so this must come first. Close leaves pattern_
    // untouched.
    Close();
    return Begin(pattern_);
}

void cDirSearch::Close()
{
    if (handle_ != nullptr)
        closedir(handle_);
    handle_ = nullptr;
    valid_ = 0;
}

// Reads on to the next entry that matches and is a folder or a regular
// file (a link counts as the file it names, never as a folder).
int cDirSearch::Find()
{
    valid_ = 0;
    const char* wanted = pattern_ + nameAt_;
    const int fd = dirfd(handle_);
    while (const dirent* e = readdir(handle_)) {
        // Without FNM_PERIOD a "*" also matches names with a leading dot. Names that would not fit
        // name_ with the terminator are passed over, which the strcpy below relies on.
        if (fnmatch(wanted, e->d_name, FNM_CASEFOLD) != 0 || std::strlen(e->d_name) >= sizeof name_)
            continue;
        struct statx sx {};
        if (e->d_type == DT_DIR) {
            attributes_ = kDirectory;
            size_ = 0;
        } else if (statx(fd, e->d_name, AT_SYMLINK_NOFOLLOW | AT_STATX_DONT_SYNC, STATX_TYPE | STATX_SIZE, &sx) != 0) {
            // Reached when d_type did not say folder, as on file systems that report no type.
            // Names are resolved against the open folder's descriptor, so no path has to be put
            // together.
            continue;
        } else if (S_ISDIR(sx.stx_mode)) {
            attributes_ = kDirectory;
            size_ = 0;
        } else {
            // The first statx described the link itself; this one follows it. A dangling link
            // fails here, and a link to a folder fails the regular-file test below.
            if (S_ISLNK(sx.stx_mode) && statx(fd, e->d_name, AT_STATX_DONT_SYNC, STATX_TYPE | STATX_SIZE, &sx) != 0)
                continue;
            if (!S_ISREG(sx.stx_mode))
                continue;
            attributes_ = kNormal;
            size_ = sx.stx_size;
        }
        std::strcpy(name_, e->d_name);
        valid_ = 1;
        return 1;
    }
    return 0;
}

void cDirSearch::GetName(char* buffer, std::size_t size) const
{
    if (buffer != nullptr && size > 0)
        std::snprintf(buffer, size, "%s", valid_ ? name_ : "");
}

const char* cDirSearch::Name() const
{
    return valid_ ? name_ : nullptr;
}

std::uint32_t cDirSearch::SizeLow() const
{
    // Only the low 32 bits: a file of 5 GiB reports 1073741824.
    return valid_ ? static_cast<std::uint32_t>(size_) : 0;
}

std::uint64_t cDirSearch::Size() const
{
    return valid_ ? size_ : 0;
}

int cDirSearch::NameIs(const char* text) const
{
    return valid_ && text != nullptr && strcasecmp(name_, text) == 0 ? 1 : 0;
}

} // namespace Hw
