/*
 * Maps the slot calls of the save and load screens onto two owners: requests that take several
 * frames go to the sequencer, while slot contents and results are read from the chapter data. The
 * catalogue has to be open before slot states can be read.
 */
#include "save/SaveSlotServices.h"

#include "save/ChapterData.h"
#include "save/ProgressSnapshot.h"
#include "save/SaveSequencer.h"

namespace {
// What the screens asked for, kept apart from what the chapter data really holds; SaveHasFault
// reports the case where the two differ.
int gCatalogueOpen = 0;
} // namespace

int SaveStartScan(int save)
{
    return RequestEnumerateChapters(save);
}

int SaveStartWrite(int slot)
{
    return RequestSaveChapter(slot);
}

int SaveStartDelete(int save, int slot)
{
    return RequestDeleteChapter(save, slot);
}

int SaveStartSetup(int kind)
{
    // Type 0, the first start, is refused here.
    return kind == 1 || kind == 2 ? RequestStartupCheck(kind) : 0;
}

void SaveFinishWrite() {}

int SaveGetSlotState(int slot)
{
    if (slot < 0 || slot >= ChapterData::kSlots || ChapterData::IsAllocated() == 0)
        return -1;
    return static_cast<int>(ChapterData::GetSlotStatus(slot));
}

const std::uint8_t* SaveGetSlotRecord(int slot)
{
    return ChapterData::GetSlotRecord(slot);
}

std::size_t SaveSlotRecordSize()
{
    return kChapterRecordSize;
}

int SaveGetStatusWord()
{
    return ChapterData::GetResult() == ChapterData::kResultCorrupt ? 2 : 0;
}

int SaveHasFault()
{
    return gCatalogueOpen != 0 && ChapterData::IsAllocated() == 0 ? 1 : 0;
}

int SaveApplySlotRecord(int slot)
{
    // The live progress is touched only after the copy into the pending load succeeded.
    if (ChapterData::CopySlotToPendingLoad(slot) == 0)
        return 0;
    ApplyPendingLoad();
    return 1;
}

int SaveOpenCatalogue(Hw::cHeap* heap)
{
    const int opened = ChapterData::Allocate(heap);
    if (opened != 0)
        gCatalogueOpen = 1;
    return opened;
}

void SaveCloseCatalogue()
{
    ChapterData::Free();
    gCatalogueOpen = 0;
}
