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

    static constexpr std::uint32_t kHeaderSize = 24;
    static constexpr std::uint32_t kExtEntrySize = 4;

private:
    struct cTables {
        std::uint32_t count;
        std::uint32_t offsets, exts, names, nameSize, sizes;
    };
    // False (with a message) when the header or a table lies outside the pack.
    bool Tables(cTables* out) const;
    const std::uint8_t* Bytes() const { return static_cast<const std::uint8_t*>(pack_); }

    const void* pack_ = nullptr;
    std::uint32_t size_ = 0;
};
