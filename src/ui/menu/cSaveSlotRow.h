#pragma once
// One row of the save and load screens' slot list (element 0xb0000099, an
// entry without a layout whose visual 0xb0000003 holds the row parts): a
// chapter slot's number and, from its chapter record, the chapter, the two
// marks, the count and the play time; an empty or a new slot shows its
// placeholder parts instead. Redrawn every frame from the stored values: a
// row keeps the summary of its record, never the record itself, which the
// catalogue's next scan refills from the save thread.

#include "ui/element/cHudListEntry.h"

#include <cstddef>
#include <cstdint>

class cSaveSlotRow : public cHudListEntry {
public:
    static constexpr std::uint32_t kId = 0xb0000099u, kVisualId = 0xb0000003u;
    enum eRowState : int { kEmpty = 0, kUsed = 1, kNew = 2 };
    // Byte offsets of the fields a row reads in a chapter record.
    static constexpr std::size_t kPlayTimeAt = 52, kChapterAt = 56, kMarkAt = 64, kAltMarkAt = 61220,
                                 kCountAt = 61268;
    static constexpr std::int32_t kCountCap = 99999999;
    static constexpr int kChapterCells = 20, kMarkCells = 8;

    // What a row shows of a record; every value already within its
    // pattern's cells or digits.
    struct cSummary {
        std::int32_t hours = 0, minutes = 0, seconds = 0;
        std::int32_t chapterCell = 19;
        std::int32_t altMarkCell = 0;
        std::int32_t markCell = 5;
        std::int32_t count = 0;
        // x of part 200: the count's digits right-aligned.
        float countShift = 240.0f;
    };
    // The summary of size bytes of record (a short record reads its missing
    // words as 0).
    static cSummary Summarise(const std::uint8_t* record, std::size_t size);
    static void SplitPlayTime(std::int32_t frames, std::int32_t* hours, std::int32_t* minutes, std::int32_t* seconds);
    static float CountShift(std::int32_t count);
    static int ChapterCell(std::int32_t chapter);
    static int MarkCell(std::int32_t mark);
    static int AltMarkCell(std::int32_t mark);

    int Start() override;
    void Update() override;

    void SetSlot(int slot, const std::uint8_t* record, std::size_t size, int isNew);
    void SetRecord(const std::uint8_t* record, std::size_t size);
    // Onto the visual when the row has one; the row state either way.
    void Render();
    int GetSlot() const { return slot; }
    int GetRowState() const { return rowState; }
    int HasRecord() const { return hasRecord; }
    const cSummary& GetSummary() const { return summary; }

private:
    static void ShowDataParts(cHudWork* layout, int visible);

    std::int32_t slot = 0;
    std::int32_t hasRecord = 0;
    cSummary summary;
    std::int32_t isNew = 0;
    std::int32_t rowState = kEmpty;
};
