#pragma once
// A stream file object: one file kept open on a user-pool loader
// (priority 2) and read piece by piece. The owner registers the file, asks
// for it to be opened, reads, and advances the object once a frame with
// ExecuteServer; closing lets the loader go idle, then closes the kept file.
// Lives in memory the caller provides (GetWorkSize bytes).

#include "file/archive/CriFsLoader.h"

#include <cstddef>
#include <cstdint>

class CriFsStmIoObj {
public:
    enum eState { kClosed = 0, kOpening = 1, kOpen = 2, kReading = 3, kClosing = 4, kError = 5 };

    static std::size_t GetWorkSize();
    // Null (reported) when the memory is null or small, or no loader is free.
    static CriFsStmIoObj* Create(void* memory, std::size_t size);
    // Destroys the loader (the kept file closes with it).
    void Destroy();

    // Register the file (closed objects only); 1 or 0 (reported).
    int OpenFile(CriFsBinderHn binder, const char* path);
    int OpenFileById(CriFsBinderHn binder, std::int32_t id);
    // A zero-length load that opens the registered file and keeps it open:
    // opening, or error when it cannot start. Closed objects only.
    int RequestOpen();
    // A load of the registered file at offset: reading, or (closing and)
    // error when it cannot start. Open objects only.
    int Read(std::int64_t offset, std::int64_t size, void* buffer, std::int64_t bufferSize, int priority);
    // Advances opening and reading to open, closing to closed (or error);
    // a loader error closes an open or reading object.
    void ExecuteServer();
    // Opening, open or reading: the loader stopped, closing. Error: closed.
    void Close();

    int GetState() const { return state_; }
    // The file's size while open, else -1 (reported).
    std::int64_t GetFileSize();
    // Bytes the last read brought in.
    std::int64_t GetReadSize();

private:
    CriFsStmIoObj() = default;
    int LoaderStatus() const;
    void StartClose();

    CriFsLoaderHn loader_ = nullptr;
    int state_ = kClosed;
    bool registered_ = false;
    bool kept_ = false;          // the loader holds the file open
    bool closeIssued_ = false;   // the closing load is on its way
    bool errorSeen_ = false;
};
