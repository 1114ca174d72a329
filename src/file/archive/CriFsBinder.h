#pragma once
// Binder of the archive library: handles into which archives are bound, each
// bind polled by its id until complete, then asked for files by path or id.

#include "file/archive/CriFsIo.h"

#include <cstddef>
#include <cstdint>

using CriFsBinderId = std::uint32_t;

struct CriFsBinderObj;
using CriFsBinderHn = CriFsBinderObj*;

enum eCriFsBinderStatus {
    kBinderNone = 0,
    kBinderBinding = 1,
    kBinderComplete = 2,
    kBinderUnbinding = 3,
    kBinderRemoved = 4,
    kBinderError = 6,
};

// Where a found file lies: the open file of its container (null for a plain
// file), the container's path, the position in it and both sizes.
struct CriFsBinderFileInfo {
    CriFsFileHn fileHandle;
    const char* path;
    std::int64_t offset;
    std::int64_t readSize;
    std::int64_t extractSize;
    CriFsBinderId binderId;
    std::uint32_t codec;
};

// What a bind holds: its binder (the handle files are found through), kind,
// status, path, the bound file's size (file binds, -1 until complete) and
// the content count (archive binds, 0 until complete).
enum eCriFsBindType { kBindTypeFile = 1, kBindTypeCpk = 2 };
struct CriFsBinderInfo {
    CriFsBinderHn binder;
    int type;
    int status;
    const char* path;
    std::int64_t fileSize;
    std::uint32_t contents;
};

using CriFsBinderAllocate = void* (*)(void* object, std::uint32_t size);
using CriFsBinderFree = void (*)(void* object, void* memory);

// Bytes the module needs for count nodes with path buffers of maxPath.
std::size_t criFsBinder_GetWorkSize(int count, int maxPath);
int criFsBinder_Initialize(int count, int maxPath, void* work, std::size_t workSize);
void criFsBinder_Finalize();
int criFsBinder_SetUserHeap(CriFsBinderAllocate allocate, CriFsBinderFree free, void* object);
// Limits of handles and binds alive at once.
void criFsBinder_SetLimits(int maxHandles, int maxBinds);

int criFsBinder_Create(CriFsBinderHn* out);
int criFsBinder_Destroy(CriFsBinderHn binder);

int CriFsBinder_GetWorkSizeBindCpk(CriFsBinderHn source, const char* path, std::int32_t* out);
int criFsBinder_BindCpk(CriFsBinderHn binder, CriFsBinderHn source, const char* path, void* work,
                        std::int32_t workSize, CriFsBinderId* outId);
// Binds one file (found through source first, else on the devices): it is
// opened at once (status complete, or error when it cannot be) and stays
// open until unbind. A file bind needs no work area.
int criFsBinder_BindFile(CriFsBinderHn binder, CriFsBinderHn source, const char* path, void* work,
                         std::int32_t workSize, CriFsBinderId* outId);
// 0, or -2 with "E2008071670" for an id that is not bound.
int criFsBinder_GetBinderIdInfo(CriFsBinderId id, CriFsBinderInfo* out);
// Bytes of one binder handle.
std::size_t criFsBinder_GetHandleSize();
int criFsBinder_Unbind(CriFsBinderId id);
int criFsBinder_UnbindAsync(CriFsBinderId id);
int criFsBinder_GetStatus(CriFsBinderId id, int* out);
int criFsBinder_GetBinder(CriFsBinderId id, CriFsBinderHn* out);

int criFsBinder_Find(CriFsBinderHn binder, const char* path, CriFsBinderFileInfo* outInfo, int* outFound);
int criFsBinder_FindById(CriFsBinderHn binder, std::int32_t id, CriFsBinderFileInfo* outInfo, int* outFound);
int criFsBinder_GetFileSize(CriFsBinderHn binder, const char* path, std::int64_t* out);
int criFsBinder_GetLastIoError(CriFsBinderId id, int* out);
// True when the handle holds no bind at all.
bool criFsBinder_IsEmpty(CriFsBinderHn binder);

int criFsBinder_GetWorkSizeForIdAccessTable(CriFsBinderId id, std::int32_t step, std::int32_t* out);
int criFsBinder_CreateIdAccessTable(CriFsBinderId id, std::int32_t step, void* work, std::int32_t workSize);
