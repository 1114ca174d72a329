// Chapter records as the save menu's slot rows read them: any bytes and
// any length summarised, every value within its pattern's cells and
// digits; and ranking name bytes within the name pattern.

#include "ui/element/RankingRow.h"
#include "ui/menu/cRankingRow.h"
#include "ui/menu/cSaveSlotRow.h"

#include <cstdint>
#include <cstdlib>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    // An exact copy, so a read past the end is seen.
    const std::vector<std::uint8_t> record(data, data + size);
    const cSaveSlotRow::cSummary s = cSaveSlotRow::Summarise(record.data(), record.size());
    if (s.hours < 0 || s.hours > 99 || s.minutes < 0 || s.minutes > 59 || s.seconds < 0 || s.seconds > 59)
        std::abort();
    if (s.chapterCell < 0 || s.chapterCell >= cSaveSlotRow::kChapterCells || s.markCell < 0 ||
        s.markCell >= cSaveSlotRow::kMarkCells || s.altMarkCell < 0 || s.altMarkCell > 2)
        std::abort();
    if (s.count < 0 || s.count > cSaveSlotRow::kCountCap || s.countShift < 0.0f || s.countShift > 240.0f)
        std::abort();
    for (std::size_t i = 0; i < size && i < cRankingRow::kNameBytes; ++i) {
        const int cell = RankingRow::NameCell(static_cast<char>(data[i]));
        if (cell < 0 || cell > 101)
            std::abort();
    }
    return 0;
}
