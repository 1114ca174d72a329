/*
 * Keeps one numbered event's pack in a single slot from request to release. RequestEvent claims
 * the slot, IsLoaded is polled and itself reads the arrived block into data_, GetData hands data_
 * out, and Release frees the slot. These calls match kind and number against the slot through
 * Holds.
 */
#include "event/EventFileSource.h"

#include "file/FileManager.h"
#include "file/FileSystem.h"
#include "hw/debug/HwDebug.h"
#include "hw/memory/HwHeapLayout.h"
#include "scene/MovieFront.h"

#include <cstdio>

void EventFileSource::PackName(char* out, std::size_t size, int number)
{
    // The mask keeps two hex digits, so number 0x105 names the same pack as 0x05.
    std::snprintf(out, size, "event\\ev%02x.dat", number & 0xff);
}

int EventFileSource::ProbeFile(int kind, int number)
{
    if (kind != 0)
        return kFileNone;
    char name[kNameSize];
    PackName(name, sizeof name, number);
    if (Hw::FileExists(name))
        return kFileData;
    MovieEventName(name, sizeof name, number);
    if (Hw::FileExists(name))
        return kFileMovie;
    MovieDummyName(name, sizeof name);
    return Hw::FileExists(name) ? kFilePlaceholder : kFileNone;
}

int EventFileSource::RequestEvent(int kind, int number)
{
    // Asking again for the held event succeeds without a second request; a different event is
    // refused until Release.
    if (Holds(kind, number))
        return 1;
    if (busy_ || kind != 0)
        return 0;
    char name[kNameSize];
    PackName(name, sizeof name, number);
    request_ = FileManager::Request(kFileClassOther, name, Hw::GetGameHeap(Hw::kHeapObject), kFileRefEvent, 0);
    if (request_ == 0)
        return 0;
    busy_ = true;
    read_ = false;
    kind_ = kind;
    number_ = number;
    // EventData::Read leaves its readers as they were on a refusal, so they are emptied here; a
    // refused pack then shows no data of the event before.
    data_.Clear();
    data_.SetIdentity(kind, number);
    return 1;
}

int EventFileSource::IsLoaded(int kind, int number)
{
    if (!Holds(kind, number))
        return 0;
    if (read_)
        return 1;
    if (FileManager::IsLoaded(request_)) {
        std::uint32_t size = 0;
        auto* block = static_cast<std::uint8_t*>(FileManager::GetData(request_, &size));
        if (!data_.Read(block, size))
            HwDebugPrint("[EventFileSource] event %02x: its pack is refused; it plays without data", number);
        // Set after a refusal too, so a caller that waits gets its 1 and the block is read only
        // once.
        read_ = true;
    } else if (FileManager::HasFailed(request_)) {
        HwDebugPrint("[EventFileSource] event %02x: its pack did not load; it plays without data", number);
        read_ = true;
    }
    return read_ ? 1 : 0;
}

EventData* EventFileSource::GetData(int kind, int number) { return Holds(kind, number) ? &data_ : nullptr; }

void EventFileSource::Release(int kind, int number)
{
    if (!Holds(kind, number))
        return;
    FileManager::ReleaseRef(request_, kFileRefEvent);
    data_.Clear();
    busy_ = read_ = false;
    request_ = 0;
}

int EventFileSource::IsSlotBusy(int kind, int number) { return Holds(kind, number) ? 1 : 0; }
