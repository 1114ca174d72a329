// Save files as the storage layer hands them over: the input checked as a
// chapter record and as a system record, then taken as an enumeration would
// take it into a chapter slot; every slot's accessors, and a valid slot's
// record copied to the pending load and applied to the progress record.

#include "hw/memory/HwHeapOs.h"
#include "save/ChapterData.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveRecord.h"
#include "state/GameProgress.h"

#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <vector>

namespace {

Hw::cHeapSystem gHeap;

std::int32_t Check(ServiceCheckCallback check, const std::uint8_t* data, std::size_t size, std::size_t capacity)
{
    // The storage layer fills at most the buffer and reports the file's length.
    std::vector<std::uint8_t> buffer(capacity, 0);
    std::memcpy(buffer.data(), data, std::min(size, capacity));
    const std::vector<std::uint8_t> before = buffer;
    ServiceFileDesc desc{};
    desc.data = buffer.data();
    desc.size = static_cast<std::uint32_t>(size);
    const std::int32_t result = check(&desc);
    if (buffer != before)
        std::abort(); // a validator changed its data
    return result;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    if (!gHeap.Create(8u << 20) || !ChapterData::Allocate(&gHeap))
        std::abort();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::int32_t chapter = Check(ValidateChapterRecord, data, size, kChapterRecordSize);
    const std::int32_t system = Check(ValidateSystemRecord, data, size, kSystemRecordSize);
    if ((chapter != 1 && chapter != 4) || (system != 1 && system != 4 && system != 5))
        std::abort();
    if (chapter == 1) {
        // An accepted record carries the header its bytes give.
        std::vector<std::uint8_t> copy(data, data + size);
        SaveRecordHeader(copy.data());
        if (!std::equal(copy.begin(), copy.end(), data))
            std::abort();
    }

    cGameProgress::Clear();
    ChapterData::SetupSlots();
    const int slot = static_cast<int>(size % ChapterData::kSlots);
    ServiceFileDesc* desc = ChapterData::SlotDescriptor(slot);
    std::memcpy(desc->data, data, std::min(size, kChapterRecordSize));
    desc->size = static_cast<std::uint32_t>(size);
    desc->result = ValidateChapterRecord(desc);
    ChapterData::ApplyEnumerationResult(size & 1 ? 1 : 4);

    volatile std::uint32_t sink = 0;
    for (int i = -1; i <= ChapterData::kSlots; ++i) {
        sink = sink + ChapterData::GetSlotStatus(i);
        if (const std::uint8_t* record = ChapterData::GetSlotRecord(i))
            sink = sink + record[0] + record[kChapterRecordSize - 1];
        if (ChapterData::CopySlotToPendingLoad(i)) {
            ApplyPendingLoad();
            sink = sink + static_cast<std::uint32_t>(GetStartRoom());
            sink = sink + static_cast<std::uint32_t>(cGameProgress::GetMaxSelectableDifficulty());
            sink = sink + static_cast<std::uint32_t>(cGameProgress::StageAreaIndex());
        }
    }
    (void)sink;
    return 0;
}
