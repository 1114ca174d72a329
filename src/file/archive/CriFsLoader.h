#pragma once
// Loader of the archive library: loads one file, or part of one, into a
// caller's buffer on the device threads. The caller starts a load and polls
// the status; CRILAYLA entries are decompressed in place on the decode device.

#include "file/archive/CriFsDevice.h"

#include <atomic>
#include <cstdint>

struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

enum eCriFsLoaderStatus { kLoaderStop = 0, kLoaderLoading = 1, kLoaderComplete = 2, kLoaderError = 3 };

// Error kinds of a core in its error state.
enum eCriFsLoadError { kLoadNotFound = 1, kLoadOpenFailed = 2, kLoadReadFailed = 3, kLoadCrc = 5, kLoadDecode = 6 };

// The I/O state machine of one loader; stepped on a device thread only.
struct CriFsLoaderCore {
    enum eState { kIdle, kOpen, kRead, kReadDone, kCrcCheck, kDecompress, kComplete, kError };

    int state;
    int errorKind;
    const CriFsIoInterface* io;
    CriFsFileHn file;
    bool ownsFile, closeAfterLoad, checkExists, decompress, exactSize, inFlight;
    CrilaylaDecoder* decoder;
    const char* path;
    std::int64_t position, size, bufferSize, extracted, chunk, fileSize;
    std::atomic<std::int64_t> loaded;
    std::uint8_t* buffer;
    int ioResult;
    std::atomic<int> stopRequest;
};

struct CriFsLoaderObj;
using CriFsLoaderHn = CriFsLoaderObj*;
using CriFsLoaderCallback = void (*)(void* argument, CriFsLoaderHn loader);

// Module start and end, from the library start-up; pools of both kinds laid
// over the given block.
std::size_t criFsLoader_GetWorkSize(int userLoaders, int internalLoaders, int maxPath);
int criFsLoader_Initialize(int userLoaders, int internalLoaders, int maxPath, void* work, std::size_t workSize);
void criFsLoader_Finalize();
bool criFsLoader_IsInitialized();
int criFsLoader_GetMaxPath();

int criFsLoader_Create(CriFsLoaderHn* out);
int criFsLoader_CreateInternal(CriFsLoaderHn* out);
int criFsLoader_Destroy(CriFsLoaderHn loader);
int criFsLoader_SetPriority(CriFsLoaderHn loader, int priority);
int criFsLoader_SetCloseAfterLoad(CriFsLoaderHn loader, bool flag);
int criFsLoader_SetCheckExists(CriFsLoaderHn loader, bool flag);
int criFsLoader_SetCallback(CriFsLoaderHn loader, CriFsLoaderCallback callback, void* argument);
int criFsLoader_Load(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path, std::int64_t offset,
                     std::int64_t size, void* buffer, std::int64_t bufferSize);
int criFsLoader_LoadById(CriFsLoaderHn loader, CriFsBinderHn binder, std::int32_t id, std::int64_t offset,
                         std::int64_t size, void* buffer, std::int64_t bufferSize);
// Set the target without loading; a later LoadRegisteredFile loads it.
int criFsLoader_RegisterFile(CriFsLoaderHn loader, CriFsBinderHn binder, const char* path);
int criFsLoader_RegisterFileById(CriFsLoaderHn loader, CriFsBinderHn binder, std::int32_t id);
int criFsLoader_LoadRegisteredFile(CriFsLoaderHn loader, std::int64_t offset, std::int64_t size, void* buffer,
                                   std::int64_t bufferSize);
int criFsLoader_LoadWithHandle(CriFsLoaderHn loader, CriFsFileHn file, const char* path, std::int64_t offset,
                               std::int64_t size, void* buffer, std::int64_t bufferSize);
int criFsLoader_GetStatus(CriFsLoaderHn loader, int* out);
// True while a loader of either pool is still loading.
bool criFsLoader_AnyLoading();
int criFsLoader_Stop(CriFsLoaderHn loader);
int criFsLoader_GetLoadSize(CriFsLoaderHn loader, std::int64_t* out);
int criFsLoader_GetFileSize(CriFsLoaderHn loader, std::int64_t* out);
int criFsLoader_GetFileHandle(CriFsLoaderHn loader, CriFsFileHn* out);
int criFsLoader_GetIoError(CriFsLoaderHn loader, int* out);
