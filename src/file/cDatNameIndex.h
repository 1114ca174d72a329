#pragma once
// Open-addressed index from a pack's member names to the first member of
// each name, built once from the pack's checked name table. It keeps member
// numbers only, never pointers into the pack: whoever owns the pack's bytes
// owns the index and clears it when the bytes go.

#include <cstddef>
#include <cstdint>
#include <memory>

class cDatPack;

class cDatNameIndex {
public:
    // Packs with more members are left to the scan: the index would cost
    // more memory than the look-ups are worth.
    static constexpr std::uint32_t kMaxMembers = 1u << 16;

    // Indexes the pack's names. When the index cannot be made (too many
    // members, no memory), look-ups scan the pack instead.
    void Build(const cDatPack& pack);
    void Clear();
    bool Built() const { return built_; }
    // Exactly pack.IndexByName(name), for the pack the index was built from.
    int Find(const cDatPack& pack, const char* name) const;
    // The hash the index files names under (FNV-1a over the bytes).
    static std::uint32_t Hash(const void* name, std::size_t length);

private:
    struct cSlot {
        std::uint32_t hash;
        std::uint32_t member; // member number + 1; 0 is a free slot
    };

    std::unique_ptr<cSlot[]> slots_;
    std::uint32_t mask_ = 0;
    bool built_ = false;
};
