/*
 * Loads one message file through the file manager, into a heap or room resource picked from its
 * number. Request stores a handle, the queries read through it and Release gives it back; a handle
 * of 0 means idle.
 */
#include "event/EventMessageFile.h"

#include "file/FileManager.h"
#include "hw/memory/HwHeapLayout.h"
#include "scene/StageFlow.h"
#include "ui/mess/MessPath.h"

#include <algorithm>
#include <iterator>

namespace {

constexpr int kToHeap160[] = {2, 7, 9, 16, 18, 19, 20, 21, 98, 142, 161, 169, 171};
constexpr int kToHeap180Top[] = {50, 60, 111, 114, 115, 127, 162};
constexpr int kToRoomResource[] = {51, 136, 137, 138, 139, 140, 141};
constexpr int kMessageRoomResource = -11;

template <std::size_t N>
bool Listed(const int (&list)[N], int n)
{
    return std::find(std::begin(list), std::end(list), n) != std::end(list);
}

} // namespace

Hw::cHeap* EventMessageFile::LoadArea(int fileNumber, int* requestArg)
{
    *requestArg = 0;
    // The three lists share no number, so the order of the tests does not matter. Number 60 gives
    // the object heap with argument 1; number 61 is in no list and gives the same heap with
    // argument 0.
    if (Listed(kToHeap160, fileNumber))
        return Hw::GetGameHeap(Hw::kHeapScroll);
    if (Listed(kToHeap180Top, fileNumber)) {
        *requestArg = 1;
        return Hw::GetGameHeap(Hw::kHeapObject);
    }
    if (Listed(kToRoomResource, fileNumber)) {
        *requestArg = 1;
        return StageFlow::FindRoomResource(kMessageRoomResource);
    }
    return Hw::GetGameHeap(Hw::kHeapObject);
}

void EventMessageFile::Request(int skip, int fileNumber)
{
    char path[kPathSize];
    if (skip != 0 || BuildMesPath(path, sizeof path, kMessageKind, fileNumber) == 0)
        return;
    int arg = 0;
    Hw::cHeap* area = LoadArea(fileNumber, &arg);
    // Overwrites the handle, so an earlier request has to be released first or its reference is
    // lost.
    request_ = FileManager::Request(kFileClassOther, path, area, kFileRefPlain, arg);
}

int EventMessageFile::IsLoaded() const
{
    return request_ == 0 || FileManager::IsDone(request_) ? 1 : 0;
}

void* EventMessageFile::GetData() const
{
    return request_ != 0 && FileManager::IsLoaded(request_) ? FileManager::GetData(request_) : nullptr;
}

std::size_t EventMessageFile::GetSize() const
{
    std::uint32_t size = 0;
    if (request_ != 0 && FileManager::IsLoaded(request_))
        FileManager::GetData(request_, &size);
    return size;
}

void EventMessageFile::Release()
{
    if (request_ != 0)
        FileManager::ReleaseRef(request_, kFileRefPlain);
    // Zeroed so that a second Release does nothing.
    request_ = 0;
}
