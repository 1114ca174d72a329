#pragma once
// File requests (kind 4): one save file read, written or deleted, in the
// platform's remote storage when it holds the file or takes the write, and
// otherwise in the save folder through the save I/O thread. A failure can
// show a message dialog before the request reports its result.

#include "save/SaveIoThread.h"
#include "save/StorageMessages.h"
#include "save/ServiceTypes.h"

struct ServiceFileRequest {
    enum eOperation : std::uint32_t { kRead = 1, kWrite = 2, kDelete = 3 };
    // Flag bits: no message for a missing file / for results 4 and 5.
    static constexpr std::uint32_t kQuietNotFound = 0x1;
    static constexpr std::uint32_t kQuietCorrupt = 0x2;

    std::uint32_t operation = 0;
    ServiceHandle handle = 0;
    std::uint32_t flags = 0;
    std::uint32_t state = 0;
    std::uint32_t status = 0;
    std::int32_t result = 0;
    std::uint32_t bytes = 0;
    int user = 0;
    ServiceHandle container = 0;
    ServiceFileDesc* desc = nullptr;
    std::uint32_t capacity = 0; // the descriptor's size at the start of a read
    const ServiceMessage* message = nullptr;
    std::uint32_t dialog = 0;
    int postDelay = 0; // frames until a dialog that found no room is posted again
    void* readBuffer = nullptr;
    std::uint32_t readLength = 0;
    std::uint32_t local = 0; // 1: the save folder, 0: the remote storage
    bool jobQueued = false;
    cSaveIoJob job;

    std::uint32_t Value() const { return bytes; }
    void Free()
    {
        handle = 0;
        operation = 0;
    }
};

// Each answers the request's handle, or 0 when no record is free.
ServiceHandle ServiceStartFileRead(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags);
ServiceHandle ServiceStartFileWrite(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags);
ServiceHandle ServiceStartFileDelete(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags);
// The save folder only.
ServiceHandle ServiceStartLocalFileRead(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags);
ServiceHandle ServiceStartLocalFileWrite(ServiceFileDesc* desc, ServiceHandle container, std::uint32_t flags);

// Frames a dialog that found the queue full waits before it is posted again.
constexpr int kServiceDialogRetryFrames = 60;
