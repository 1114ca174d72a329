/*
 * Drives one loader through opening, reading and closing a single file. The file is registered
 * first, RequestOpen starts an empty load that keeps it open, and each Read then loads from the
 * same registered target. These calls return before their load is done; ExecuteServer polls the
 * loader and moves the state on, so it must keep running until a close has ended. A loader error
 * goes through the same closing steps, with errorSeen_ deciding the final state.
 */
#include "file/archive/CriFsStmIoObj.h"

#include "file/archive/CriFsReport.h"

#include <new>

namespace {

constexpr int kStreamPriority = 2;
constexpr std::uintptr_t kObjectAlign = alignof(CriFsStmIoObj);

} // namespace

std::size_t CriFsStmIoObj::GetWorkSize()
{
    return sizeof(CriFsStmIoObj) + kObjectAlign - 1;
}

CriFsStmIoObj* CriFsStmIoObj::Create(void* memory, std::size_t size)
{
    if (memory == nullptr || size < GetWorkSize()) {
        CriFsReport("E08121829F:Failed to create CriFsStmIoObj.");
        return nullptr;
    }
    CriFsLoaderHn loader = nullptr;
    if (criFsLoader_Create(&loader) != 0 || loader == nullptr) {
        CriFsReport("E08121829F:Failed to create CriFsStmIoObj.");
        return nullptr;
    }
    criFsLoader_SetPriority(loader, kStreamPriority);
    // Rounds up to the next aligned address; GetWorkSize's extra kObjectAlign - 1 bytes cover the
    // worst case. With an alignment of 8, 0x1003 becomes 0x1008.
    const auto at = (reinterpret_cast<std::uintptr_t>(memory) + kObjectAlign - 1) / kObjectAlign * kObjectAlign;
    auto* object = new (reinterpret_cast<void*>(at)) CriFsStmIoObj();
    object->loader_ = loader;
    return object;
}

void CriFsStmIoObj::Destroy()
{
    if (loader_ != nullptr)
        criFsLoader_Destroy(loader_);
    loader_ = nullptr;
    state_ = kClosed;
    registered_ = kept_ = closeIssued_ = false;
    this->~CriFsStmIoObj();
}

int CriFsStmIoObj::OpenFile(CriFsBinderHn binder, const char* path)
{
    if (state_ != kClosed) {
        CriFsReport("E09011612F:File is already opened or some error occurred.");
        return 0;
    }
    if (path == nullptr || criFsLoader_RegisterFile(loader_, binder, path) != 0) {
        CriFsReport("E09011609F:Failed to register file. (path:%s)", path != nullptr ? path : "");
        return 0;
    }
    // The state stays kClosed; this flag is what lets RequestOpen proceed.
    registered_ = true;
    return 1;
}

int CriFsStmIoObj::OpenFileById(CriFsBinderHn binder, std::int32_t id)
{
    if (state_ != kClosed) {
        CriFsReport("E09031607F:File is already opened or some error occurred.");
        return 0;
    }
    if (id < 0) {
        CriFsReport("E09031608F:Specified id(%d) is invalid.", id);
        return 0;
    }
    if (criFsLoader_RegisterFileById(loader_, binder, id) != 0) {
        CriFsReport("E09031609F:Failed to register file. (id:%d)", id);
        return 0;
    }
    registered_ = true;
    return 1;
}

int CriFsStmIoObj::RequestOpen()
{
    if (state_ != kClosed || !registered_) {
        CriFsReport("E09011614F:File is already opened or some error occurred.");
        return 0;
    }
    errorSeen_ = false;
    criFsLoader_SetCloseAfterLoad(loader_, false);
    if (criFsLoader_LoadRegisteredFile(loader_, 0, 0, nullptr, 0) != 0) {
        state_ = kError;
        return 0;
    }
    // Set when the load starts, not when it completes, so a Close during opening still issues the
    // closing load.
    kept_ = true;
    state_ = kOpening;
    return 1;
}

int CriFsStmIoObj::Read(std::int64_t offset, std::int64_t size, void* buffer, std::int64_t bufferSize, int priority)
{
    if (state_ != kOpen)
        return 0;
    criFsLoader_SetPriority(loader_, priority);
    if (criFsLoader_LoadRegisteredFile(loader_, offset, size, buffer, bufferSize) != 0) {
        // Makes the close end in kError instead of kClosed; the owner must then call Close to
        // reuse the object.
        errorSeen_ = true;
        StartClose();
        return 0;
    }
    state_ = kReading;
    return 1;
}

int CriFsStmIoObj::LoaderStatus() const
{
    // Preset to error, so a query that fails without writing a status counts as a failed load.
    int status = kLoaderError;
    criFsLoader_GetStatus(loader_, &status);
    return status;
}

void CriFsStmIoObj::StartClose()
{
    criFsLoader_Stop(loader_);
    closeIssued_ = false;
    state_ = kClosing;
}

void CriFsStmIoObj::ExecuteServer()
{
    // Sampled once, so one call makes at most one state change.
    const int status = LoaderStatus();
    switch (state_) {
    // A stopped loader is an error while opening, but returns a reading object to kOpen.
    case kOpening:
    case kReading:
        if (status == kLoaderComplete)
            state_ = kOpen;
        else if (status == kLoaderError) {
            errorSeen_ = true;
            StartClose();
        } else if (status == kLoaderStop)
            state_ = state_ == kOpening ? kError : kOpen;
        break;
    case kOpen:
        if (status == kLoaderError) {
            errorSeen_ = true;
            StartClose();
        }
        break;
    case kClosing:
        // The stop may still be taking effect, so the closing load waits until the loader is no
        // longer loading.
        if (status == kLoaderLoading)
            break;
        if (kept_ && !closeIssued_) {
            // The kept file closes with a zero-length load.
            criFsLoader_SetCloseAfterLoad(loader_, true);
            // Once issued, the object stays in kClosing; closeIssued_ keeps the next call from
            // issuing a second load and lets it finish.
            closeIssued_ = criFsLoader_LoadRegisteredFile(loader_, 0, 0, nullptr, 0) == 0;
            if (closeIssued_)
                break;
        }
        kept_ = false;
        closeIssued_ = false;
        registered_ = false;
        state_ = errorSeen_ ? kError : kClosed;
        break;
    default:
        break;
    }
}

void CriFsStmIoObj::Close()
{
    if (state_ == kOpening || state_ == kOpen || state_ == kReading) {
        StartClose();
    } else if (state_ == kError) {
        // No polling here: the object is closed at once, and its file must be registered again
        // before RequestOpen.
        criFsLoader_Stop(loader_);
        registered_ = kept_ = closeIssued_ = errorSeen_ = false;
        state_ = kClosed;
    }
}

std::int64_t CriFsStmIoObj::GetFileSize()
{
    std::int64_t size = -1;
    if (state_ != kOpen || criFsLoader_GetFileSize(loader_, &size) != 0) {
        CriFsReport("E09012005F:Can not get file size now.");
        return -1;
    }
    return size;
}

std::int64_t CriFsStmIoObj::GetReadSize()
{
    std::int64_t size = 0;
    // A failed query reads as zero bytes.
    return criFsLoader_GetLoadSize(loader_, &size) == 0 ? size : 0;
}
