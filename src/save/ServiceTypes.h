#pragma once
// The service request layer's shared types: request handles (kind in the
// top byte, a per-kind counter below), the result codes, the file and
// container descriptors the callers own.

#include <cstdint>

using ServiceHandle = std::uint32_t;

enum eServiceKind : std::uint32_t {
    kServiceKindUnsupported = 1,
    kServiceKindContainer = 2,
    kServiceKindContainerCallback = 3,
    kServiceKindFile = 4,
    kServiceKindContainerTask = 5,
    kServiceKindFileSet = 6,
};

// Results of a finished request (0 only as a status); the check callbacks'
// own answers (5 for another user's record) pass through.
enum eServiceResult : std::int32_t {
    kServiceRunning = 0,
    kServiceSuccess = 1,
    kServiceFailure = 2,
    kServiceNotFound = 3,
    kServiceCorrupt = 4,
    kServiceOtherUser = 5,
    kServiceUnknownHandle = 7,
};

// Bit 31 of a record's status word: the request failed.
constexpr std::uint32_t kServiceFailedBit = 0x80000000u;

constexpr std::uint32_t ServiceHandleKind(ServiceHandle handle)
{
    return handle >> 24;
}

struct ServiceFileDesc;
// 1 accepts the data; any other answer becomes the request's result.
using ServiceCheckCallback = std::int32_t (*)(ServiceFileDesc* desc);

// Owned by the caller until the request that uses it is released.
struct ServiceFileDesc {
    static constexpr int kNameSize = 16;
    char name[kNameSize]; // zero-terminated ("data00", "system_data")
    void* data;           // what a write writes, the buffer a read fills (a failed read may leave part of the file)
    std::uint32_t size;   // bytes to write; a read's capacity, then the file's length
    std::int32_t result;  // of the last file request on the descriptor
    ServiceCheckCallback check;
};

// Copied whole into the requests that take one; nothing reads its fields.
struct ServiceContainerDesc {
    std::uint32_t word0;
    char16_t displayName[128];
    char16_t contentName[46];
    std::uint32_t declaredSize;
    std::uint32_t word;
};
