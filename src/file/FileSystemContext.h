#pragma once
// State the file API and the archive slots share: the runtime, the loose-file
// table, the heaps and the data path. Internal to the file library.

#include "file/ArchiveRuntime.h"
#include "file/cDvdFst.h"
#include "hw/memory/HwHeapVariable.h"

#include <atomic>
#include <cstddef>
#include <cstdint>

namespace Hw {

struct cFileSystemContext {
    static constexpr std::size_t kDataPathSize = 1024;

    cArchiveRuntime* runtime = nullptr; // null: the library-backed one
    cDvdFst fst;
    cHeap* heap = nullptr;
    cHeapVariable libraryHeap;
    bool libraryStarted = false;
    char dataPath[kDataPathSize] = {};

    // Counted up after every change of what a name resolves to (the loose
    // table built or let go, a slot bound or freed, the localisation set):
    // the stamp of GetFileSourcesStamp.
    std::atomic<std::uint32_t> sourcesChanged{1};

    cArchiveRuntime& Runtime() { return runtime != nullptr ? *runtime : *GetLibraryArchiveRuntime(); }
    // After the change, never before: a reader takes the stamp first.
    void NoteSourcesChanged() { sourcesChanged.fetch_add(1, std::memory_order_acq_rel); }
};

cFileSystemContext& FileSystemContext();

} // namespace Hw
