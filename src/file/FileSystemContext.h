#pragma once
// State the file API and the archive slots share: the runtime, the loose-file
// table, the heaps and the data path. Internal to the file library.

#include "file/ArchiveRuntime.h"
#include "file/cDvdFst.h"
#include "hw/memory/HwHeapVariable.h"

#include <cstddef>

namespace Hw {

struct cFileSystemContext {
    static constexpr std::size_t kDataPathSize = 1024;

    cArchiveRuntime* runtime = nullptr; // null: the library-backed one
    cDvdFst fst;
    cHeap* heap = nullptr;
    cHeapVariable libraryHeap;
    bool libraryStarted = false;
    char dataPath[kDataPathSize] = {};

    cArchiveRuntime& Runtime() { return runtime != nullptr ? *runtime : *GetLibraryArchiveRuntime(); }
};

cFileSystemContext& FileSystemContext();

} // namespace Hw
