#pragma once
// Views of the keyed tables inside a bound layout file: {word, count,
// count x {u32 key, u32 offset from the table}}. Attached to tables the
// bind check has walked, so they read without checks of their own.

#include <cstdint>

class IdSectionView {
public:
    virtual ~IdSectionView() = default;
    // Records the table and its first record; null leaves the view as it is.
    virtual void Attach(const std::uint8_t* section);

    bool IsAttached() const { return table_ != nullptr; }
    const std::uint8_t* Table() const { return table_; }
    const std::uint8_t* Records() const { return records_; }
    // 0 for a view not attached.
    std::uint32_t Count() const;
    std::uint32_t Key(std::uint32_t i) const;
    const std::uint8_t* Item(std::uint32_t i) const;
    // The item of the first record whose key equals the 16-bit key, widened
    // without sign (keys above 0xffff are never found); null when none.
    const std::uint8_t* Find(std::uint16_t key) const;

protected:
    const std::uint8_t* table_ = nullptr;
    const std::uint8_t* records_ = nullptr;
};

// The pattern table's view: also its first item (the pattern list) and that
// item's records.
class IdSectionViewFirst : public IdSectionView {
public:
    void Attach(const std::uint8_t* section) override;
    // Null while the table has no record.
    const std::uint8_t* FirstItem() const { return firstItem_; }
    const std::uint8_t* FirstRecords() const { return firstRecords_; }

private:
    const std::uint8_t* firstItem_ = nullptr;
    const std::uint8_t* firstRecords_ = nullptr;
};
