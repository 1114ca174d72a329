/*
 * Reads a keyed table in place: Attach keeps pointers into the caller's bytes, and each lookup
 * decodes little-endian words from them, so the bytes must outlive the view.
 */
#include "ui/layout/IdSectionView.h"

#include "file/archive/ByteLoad.h"
#include "ui/layout/IddFormat.h"

void IdSectionView::Attach(const std::uint8_t* section)
{
    if (section == nullptr)
        return;
    table_ = section;
    records_ = section + Idd::kTableRecordsAt;
}

std::uint32_t IdSectionView::Count() const
{
    return table_ != nullptr ? ByteLoad::LE32(table_ + Idd::kTableCountAt) : 0;
}

std::uint32_t IdSectionView::Key(std::uint32_t i) const
{
    // No range check here: i must be below Count(), which is 0 until a table is attached.
    return ByteLoad::LE32(records_ + Idd::kTableRecordSize * i);
}

const std::uint8_t* IdSectionView::Item(std::uint32_t i) const
{
    // The offset sits 4 bytes into the record but counts from the table's start, not from the
    // record.
    return table_ + ByteLoad::LE32(records_ + Idd::kTableRecordSize * i + 4);
}

const std::uint8_t* IdSectionView::Find(std::uint16_t key) const
{
    const std::uint32_t count = Count();
    for (std::uint32_t i = 0; i < count; ++i)
        if (Key(i) == key)
            return Item(i);
    return nullptr;
}

void IdSectionViewFirst::Attach(const std::uint8_t* section)
{
    if (section == nullptr)
        return;
    // The base goes first because Count and Item read the pointers it sets.
    IdSectionView::Attach(section);
    if (Count() > 0) {
        firstItem_ = Item(0);
        firstRecords_ = firstItem_ + Idd::kPatternRecordsAt;
    } else {
        firstItem_ = firstRecords_ = nullptr;
    }
}
