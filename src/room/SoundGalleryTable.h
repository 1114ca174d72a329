#pragma once
// The sound gallery's list: one row per list entry {music track, title
// message, list index, second message}; row n holds list index n.

#include <cstdint>

struct SoundGalleryRow {
    std::int32_t track;
    std::int32_t titleMessage;
    std::int32_t listIndex;
    std::int32_t secondMessage;
};

namespace SoundGalleryTable {

constexpr int kRows = 127;

const SoundGalleryRow* Rows();
// The track of the first row with the index, -1 when none has it.
int TrackOf(int index);
// Tests stand their own rows in (count rows; null restores the table).
void SetRowsForTest(const SoundGalleryRow* rows, int count);

} // namespace SoundGalleryTable
