#pragma once
// Loose-file table: the data folder's directories and files with their sizes,
// scanned once, so that existence and size tests never touch the disk. Game
// paths use "\" and ignore case; the table keeps the names as the disk has
// them, so a read can open the real file whatever case the game wrote.

#include "file/cPathNode.h"

#include <cstddef>
#include <cstdint>

namespace Hw {

class cHeap;

class cDvdFst {
public:
    // Name, next file and the low 32 bits of the size on disk.
    struct cFileItem : cPathNode {
        std::uint32_t flags = 0; // kTooLarge
        const cFileItem* NextFile() const { return static_cast<const cFileItem*>(Next()); }
    };
    struct cDirNode {
        const char* name; // folder name followed by "\"
        cDirNode* next;
        cDirNode* firstChild;
        cFileItem* firstFile;
    };
    static constexpr std::uint32_t kTooLarge = 1; // 4 GiB or more: never read

    static constexpr int kDefaultDirNodeLimit = 128;
    static constexpr int kDefaultFileItemLimit = 12000;
    static constexpr std::size_t kDefaultNamePoolSize = 96000;

    cDvdFst() = default;
    ~cDvdFst() { Destroy(); }
    cDvdFst(const cDvdFst&) = delete;
    cDvdFst& operator=(const cDvdFst&) = delete;

    void SetLimits(int dirNodes, int fileItems, std::size_t namePool);
    // 1 when the whole tree under dataPath fits the limits.
    int Build(const char* dataPath, Hw::cHeap* heap);
    void Destroy();

    // Paths are relative to the data folder, "\" (or "/") separated, any case.
    const cFileItem* Find(const char* path) const;
    // Size, or 0 when there is no such file or it is too large to read.
    std::uint32_t GetSize(const char* path) const;
    std::uint64_t GetTotalSize() const { return totalSize_; }
    // The on-disk relative name of a file, "/" separated; 0 when it is not in
    // the table or the name does not fit.
    int GetDiskPath(const char* path, char* dst, std::size_t dstSize) const;
    bool IsBuilt() const { return nodes_ != nullptr; }
    int GetFileCount() const { return fileUsed_; }
    int GetDirCount() const { return nodeUsed_; }

private:
    struct cScan;
    const cFileItem* Walk(const char* path, const cDirNode** chain, int* depth, int maxDepth) const;
    int ScanDirectory(cScan& scan, cDirNode* node, std::size_t pathLength);
    const char* StoreName(const char* name, std::size_t length, bool folder);

    cDirNode root_ = {};
    cDirNode* nodes_ = nullptr;
    cFileItem* files_ = nullptr;
    char* pool_ = nullptr;
    int nodeLimit_ = kDefaultDirNodeLimit;
    int fileLimit_ = kDefaultFileItemLimit;
    std::size_t poolSize_ = kDefaultNamePoolSize;
    int nodeUsed_ = 0;
    int fileUsed_ = 0;
    std::size_t poolUsed_ = 0;
    std::uint64_t totalSize_ = 0;
};

} // namespace Hw
