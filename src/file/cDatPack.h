#pragma once
// View of a ".dat" pack in memory: member data, sizes, names and extensions.
// The view owns nothing; every table and member is checked against the
// pack's size before use.

#include <cstddef>
#include <cstdint>

class cDatPack {
public:
    cDatPack() = default;
    cDatPack(const void* pack, std::uint32_t size) { Set(pack, size); }

    const void* Set(const void* pack, std::uint32_t size);
    const void* Pack() const { return pack_; }
    std::uint32_t PackSize() const { return size_; }

    int Count() const;
    void* GetData(int i) const;
    std::uint32_t GetSize(int i) const;
    int IndexByExt(const char* ext, int n) const;
    int IndexByName(const char* name) const;
    void* FindByExt(const char* ext, int n) const;
    // An empty name gives the pack itself.
    void* FindByName(const char* name, std::uint32_t* outSize = nullptr) const;
    std::uint32_t SizeByExt(const char* ext, int n) const;
    std::uint32_t SizeByName(const char* name) const;
    // Copies the name of the member whose data starts at pointer; 0 when none.
    int NameOf(char* dst, std::size_t dstSize, const void* pointer) const;
    // Member i's data and its size, as FindByName gives them; null (size 0)
    // when the member is missing or lies outside the pack.
    void* MemberAt(int i, std::uint32_t* outSize) const;
    // The checked name table: count entries of entrySize bytes, one a
    // member; null when the pack has none or its tables are invalid.
    const std::uint8_t* NameTable(std::uint32_t* count, std::uint32_t* entrySize) const;
    // True when a table entry holds key (keyLength bytes) and its terminator
    // inside its entrySize bytes: the one rule of every name look-up.
    static bool EntryEquals(const std::uint8_t* entry, std::size_t entrySize, const char* key, std::size_t keyLength);

    static constexpr std::uint32_t kHeaderSize = 24;
    static constexpr std::uint32_t kExtEntrySize = 4;

private:
    struct cTables {
        std::uint32_t count;
        std::uint32_t offsets, exts, names, nameSize, sizes;
    };
    // False (with a message) when the header or a table lies outside the pack.
    bool Tables(cTables* out) const;
    // Member i of the checked tables and its size (0 without a size table).
    void* Member(const cTables& t, int i, std::uint32_t* outSize) const;
    const std::uint8_t* Bytes() const { return static_cast<const std::uint8_t*>(pack_); }

    const void* pack_ = nullptr;
    std::uint32_t size_ = 0;
};
