/*
 * Scans a folder tree once into fixed arrays of folders, files and names, then answers path
 * queries from those arrays alone. Build allocates the arrays from the given heap and lets
 * ScanDirectory fill them recursively, with StoreName packing the names into one pool. Find,
 * GetSize and GetDiskPath all resolve their path through Walk, which compares without regard to
 * case. A build either completes or is torn down whole, so queries never see a partial tree from a
 * failed scan.
 */
#include "file/cDvdFst.h"

#include "file/cDirSearch.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeap.h"
#include "platform/os/Clock.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <string>
#include <strings.h>
#include <vector>

namespace {

constexpr std::size_t kTableAlignment = 32;
constexpr std::size_t kOsPathSize = 4096;
// The most folders a path may pass through in a look-up; it also sizes the chain array in
// GetDiskPath.
constexpr int kMaxDepth = 64;
constexpr std::uint64_t kFourGiB = 1ull << 32;

// Left out at every level, files and folders alike, in any case. cDirSearch lists "." and "..",
// and following them would make the scan recurse without getting anywhere.
const char* const kSkippedNames[] = {".", "..", ".svn", "room"};

bool IsSkipped(const char* name)
{
    for (const char* skipped : kSkippedNames) {
        if (strcasecmp(name, skipped) == 0)
            return true;
    }
    return false;
}

bool IsSeparator(char c)
{
    return c == '\\' || c == '/';
}

// Copy of one search result, needed because the search overwrites its current entry on each step.
struct cEntry {
    std::string name;
    bool folder;
    std::uint64_t size;
};

} // namespace

namespace Hw {

// A single path buffer shared by all levels of the recursion: each level appends a folder name and
// cuts it off again, which spares 4096 bytes of stack per level.
struct cDvdFst::cScan {
    char path[kOsPathSize];
};

void cDvdFst::SetLimits(int dirNodes, int fileItems, std::size_t namePool)
{
    // The limits size the arrays at the next Build; negative counts become 0.
    nodeLimit_ = dirNodes > 0 ? dirNodes : 0;
    fileLimit_ = fileItems > 0 ? fileItems : 0;
    poolSize_ = namePool;
}

const char* cDvdFst::StoreName(const char* name, std::size_t length, bool folder)
{
    // Folder names get a trailing "\" that Walk uses as their end mark. Folder "snd" takes 5 bytes
    // with the terminator, file "a.bin" takes 6.
    const std::size_t need = length + (folder ? 1 : 0) + 1;
    // poolUsed_ grows only after this test has passed, so the subtraction does not wrap during a
    // build.
    if (poolSize_ - poolUsed_ < need)
        return nullptr;
    char* at = pool_ + poolUsed_;
    std::memcpy(at, name, length);
    if (folder)
        at[length++] = '\\';
    at[length] = '\0';
    poolUsed_ += need;
    return at;
}

// Scans one folder (its OS path in scan.path[0, pathLength), ending in "/")
// into node: entries in byte order of their names, so that of two names that
// differ only in case the same one always wins; links to folders are not
// followed. 0 when a listing fails or a limit is exceeded.
int cDvdFst::ScanDirectory(cScan& scan, cDirNode* node, std::size_t pathLength)
{
    std::vector<cEntry> entries;
    {
        // The block closes the folder before the recursion below starts, so only one directory
        // handle is open at a time however deep the tree is.
        cDirSearch search;
        // The path ends in "/", which Begin completes with "*" to list everything.
        if (!search.Begin(scan.path)) {
            HwDebugPrint("Hw:cDvdFst %s を開けません (errno %d)", scan.path, errno);
            return 0;
        }
        entries.reserve(64);
        for (bool more = search.IsValid(); more; more = search.Next() != 0) {
            if (!IsSkipped(search.Name()))
                entries.push_back({search.Name(), search.IsDirectory() != 0, search.Size()});
        }
    }
    // Walk takes the first name that matches, so this order settles clashes: "Data" sorts before
    // "data" and is the one found.
    std::sort(entries.begin(), entries.end(), [](const cEntry& a, const cEntry& b) { return a.name < b.name; });

    // Points at the link to fill next, so folders are appended in sorted order with no special
    // case for the first.
    cDirNode** lastChild = &node->firstChild;
    cFileItem* lastFile = nullptr;
    for (const cEntry& e : entries) {
        if (e.folder) {
            if (nodeUsed_ >= nodeLimit_) {
                HwDebugPrint("Hw:cDvdFst フォルダ数が上限 %d を超えました", nodeLimit_);
                return 0;
            }
            // The arrays never grow or move during a build, so pointers to nodes and items stay
            // good until Destroy.
            cDirNode* child = &nodes_[nodeUsed_++];
            *child = {};
            child->name = StoreName(e.name.data(), e.name.size(), true);
            // The name plus its "/": "data/" has length 5, and adding "snd" gives 9 for
            // "data/snd/". The test below leaves room for the terminator.
            const std::size_t childLength = pathLength + e.name.size() + 1;
            if (child->name == nullptr || childLength >= sizeof scan.path) {
                HwDebugPrint("Hw:cDvdFst 名前領域が足りません (%s)", e.name.c_str());
                return 0;
            }
            std::memcpy(scan.path + pathLength, e.name.data(), e.name.size());
            scan.path[childLength - 1] = '/';
            scan.path[childLength] = '\0';
            const int ok = ScanDirectory(scan, child, childLength);
            // Cuts the path back to this folder, so that the next subfolder is appended in the
            // right place.
            scan.path[pathLength] = '\0';
            if (!ok)
                return 0;
            *lastChild = child;
            lastChild = &child->next;
        } else {
            if (fileUsed_ >= fileLimit_) {
                HwDebugPrint("Hw:cDvdFst ファイル数が上限 %d を超えました", fileLimit_);
                return 0;
            }
            cFileItem* item = &files_[fileUsed_++];
            *item = {};
            if (!item->SetName(StoreName(e.name.data(), e.name.size(), false))) {
                HwDebugPrint("Hw:cDvdFst 名前領域が足りません (%s)", e.name.c_str());
                return 0;
            }
            // The cast drops the upper half of a large size, so the flag must go with it: a 5 GiB
            // file stores 1 GiB and is marked kTooLarge. The total still counts the full size.
            item->SetValue(static_cast<std::uint32_t>(e.size));
            item->flags = e.size >= kFourGiB ? kTooLarge : 0;
            totalSize_ += e.size;
            if (lastFile != nullptr)
                lastFile->SetNext(item);
            else
                node->firstFile = item;
            lastFile = item;
        }
    }
    return 1;
}

int cDvdFst::Build(const char* dataPath, cHeap* heap)
{
    // Frees an earlier table and zeroes the use counters, from which the scan takes its next free
    // slots.
    Destroy();
    const std::int64_t start = Platform::GetTicks();
    // Every failure goes through here, so nodes_ ends up null and IsBuilt reports false.
    auto fail = [this] {
        HwDebugPrint("Hw:cDvdFst ファイルサイズテーブルの作成に失敗しました");
        Destroy();
        return 0;
    };
    if (dataPath == nullptr || heap == nullptr)
        return fail();

    // At least one element is requested even with a limit of 0, as a null array counts as a failed
    // allocation. The memory is not cleared here; the scan resets each element when it takes it.
    nodes_ = static_cast<cDirNode*>(
        heap->Alloc(sizeof(cDirNode) * std::max(nodeLimit_, 1), kTableAlignment, kAllocNormal));
    files_ = static_cast<cFileItem*>(
        heap->Alloc(sizeof(cFileItem) * std::max(fileLimit_, 1), kTableAlignment, kAllocNormal));
    pool_ = static_cast<char*>(heap->Alloc(std::max<std::size_t>(poolSize_, 1), kTableAlignment, kAllocNormal));
    if (nodes_ == nullptr || files_ == nullptr || pool_ == nullptr)
        return fail();

    // The OS path of the root: "\" becomes "/" here and only here.
    cScan scan;
    std::size_t length = std::strlen(dataPath);
    // The 2 covers a separator that may be added and the terminator.
    if (length == 0 || length + 2 > sizeof scan.path)
        return fail();
    for (std::size_t i = 0; i < length; ++i)
        scan.path[i] = dataPath[i] == '\\' ? '/' : dataPath[i];
    if (scan.path[length - 1] != '/')
        scan.path[length++] = '/';
    scan.path[length] = '\0';

    root_ = {};
    // Trailing separators are trimmed because StoreName adds its own: "data\" is stored as
    // "data\", not with two. The root's name uses pool space but plays no part in look-ups.
    std::string rootName(dataPath);
    while (!rootName.empty() && IsSeparator(rootName.back()))
        rootName.pop_back();
    root_.name = StoreName(rootName.data(), rootName.size(), true);
    if (root_.name == nullptr || !ScanDirectory(scan, &root_, length))
        return fail();

    const double seconds = double(Platform::GetTicks() - start) / double(Platform::kTicksPerSecond);
    char line[128];
    std::snprintf(line, sizeof line, "Hw:cDvdFst ファイルサイズテーブル作成(%.4f秒 %.2fGbyte)", seconds,
                  double(totalSize_) / double(1ull << 30));
    HwDebugNotice(line);
    return 1;
}

void cDvdFst::Destroy()
{
    // Items returned by Find, and their names, lie in these blocks and must not be used after
    // this.
    Free(nodes_);
    Free(files_);
    Free(pool_);
    nodes_ = nullptr;
    files_ = nullptr;
    pool_ = nullptr;
    root_ = {};
    nodeUsed_ = fileUsed_ = 0;
    poolUsed_ = 0;
    totalSize_ = 0;
}

// Follows path from the root: chain[0..depth) gets the folders passed.
const cDvdFst::cFileItem* cDvdFst::Walk(const char* path, const cDirNode** chain, int* depth, int maxDepth) const
{
    if (!IsBuilt() || path == nullptr)
        return nullptr;
    const cDirNode* node = &root_;
    int passed = 0;
    const char* p = path;
    // One path part per round: "snd\bgm\a.bin" descends through snd and bgm, then looks for a.bin
    // among the files of bgm, with passed at 2.
    for (;;) {
        const char* end = p;
        while (*end != '\0' && !IsSeparator(*end))
            ++end;
        const std::size_t length = static_cast<std::size_t>(end - p);
        // An empty part matches nothing, which rules out an empty path, a leading or doubled
        // separator and a trailing one.
        if (length == 0)
            return nullptr;
        // The last part is compared with files only, so the path of a folder is not found.
        if (*end == '\0') {
            for (const cFileItem* f = node->firstFile; f != nullptr; f = f->NextFile()) {
                if (strncasecmp(f->Name(), p, length) == 0 && f->Name()[length] == '\0') {
                    if (depth != nullptr)
                        *depth = passed;
                    return f;
                }
            }
            return nullptr;
        }
        const cDirNode* child = node->firstChild;
        // The "\" test makes the match cover the whole name: "sn" agrees with the first two
        // letters of "snd\" but is followed by "d".
        while (child != nullptr && !(strncasecmp(child->name, p, length) == 0 && child->name[length] == '\\'))
            child = child->next;
        // Tested before chain is written, so a caller's array of maxDepth entries is never
        // overrun.
        if (child == nullptr || passed >= maxDepth)
            return nullptr;
        if (chain != nullptr)
            chain[passed] = child;
        ++passed;
        node = child;
        p = end + 1;
    }
}

const cDvdFst::cFileItem* cDvdFst::Find(const char* path) const
{
    return Walk(path, nullptr, nullptr, kMaxDepth);
}

std::uint32_t cDvdFst::GetSize(const char* path) const
{
    // An empty file also gives 0, so a test for existence has to use Find.
    const cFileItem* item = Find(path);
    if (item == nullptr)
        return 0;
    if (item->flags & kTooLarge) {
        HwDebugPrint("Hw:cDvdFst %s は 4GB 以上なので読めません", path);
        return 0;
    }
    return item->Value();
}

int cDvdFst::GetDiskPath(const char* path, char* dst, std::size_t dstSize) const
{
    const cDirNode* chain[kMaxDepth];
    int depth = 0;
    // The chain holds the folders as the disk spells them, which the path given by the caller may
    // not. If the file is not found, dst is left as it was.
    const cFileItem* item = Walk(path, chain, &depth, kMaxDepth);
    if (item == nullptr || dst == nullptr || dstSize == 0)
        return 0;
    std::size_t used = 0;
    auto append = [&](const char* text, std::size_t length) {
        // Demands one byte more than the text, so there is room for the terminator at the end:
        // "snd/a.b" has 7 characters and just fits into 8 bytes.
        if (dstSize - used <= length)
            return false;
        std::memcpy(dst + used, text, length);
        used += length;
        return true;
    };
    for (int i = 0; i < depth; ++i) {
        // One less than the stored length drops the "\", and a "/" is written in its place.
        const std::size_t length = std::strlen(chain[i]->name) - 1;
        if (!append(chain[i]->name, length) || !append("/", 1)) {
            // Empties dst, so that a cut-off path cannot be taken for a real one.
            dst[0] = '\0';
            return 0;
        }
    }
    if (!append(item->Name(), std::strlen(item->Name()))) {
        dst[0] = '\0';
        return 0;
    }
    dst[used] = '\0';
    return 1;
}

} // namespace Hw
