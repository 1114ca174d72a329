/*
 * Builds the input of the filter tests in memory: filter banks, region banks, a legacy bank and
 * packs. The banks put their tables first and the data after them, so offsets are worked out
 * before the data is written, and the loop that writes the data must keep the order of the loop
 * that wrote the offsets. InRange reads the same two floats that RegionBankBytes stores as a
 * volume.
 */
#pragma once
// Small filter banks, region banks and room packs for the filter tests.

#include "fixtures/ByteWriter.h"
#include "fixtures/DatWriter.h"
#include "platform/math/D3DXMath.h"
#include "render/filter/FilterBank.h"
#include "render/filter/cFilterParam.h"
#include "render/filter/cToneMapTexture.h"

#include <cstring>
#include <utility>
#include <vector>

namespace filtertest {

using fixtures::Bytes;

inline cFilterParam Defaults()
{
    cFilterParam p;
    p.SetDefaults();
    return p;
}

// "fls" bank: header, {key, offset} entries, then the records.
inline Bytes FilterBankBytes(const std::vector<std::pair<std::uint32_t, cFilterParam>>& sets)
{
    Bytes out;
    fixtures::PutLE(out, FilterBank::kTagFls, 4);
    fixtures::PutLE(out, sets.size(), 4);
    // Offsets count from the start of the bank: with two sets the first record lies at 8 + 16 =
    // 24.
    const std::size_t first = 8 + 8 * sets.size();
    for (std::size_t i = 0; i < sets.size(); ++i) {
        fixtures::PutLE(out, sets[i].first, 4);
        fixtures::PutLE(out, first + i * sizeof(cFilterParam), 4);
    }
    for (const auto& s : sets) {
        const auto* p = reinterpret_cast<const std::uint8_t*>(&s.second);
        out.insert(out.end(), p, p + sizeof(cFilterParam));
    }
    return out;
}

// One region entry; the volume is the x range [x0, x1] (see InRange).
struct Region {
    float x0, x1;
    std::uint16_t flagNumber = FilterBank::kAlwaysEnabled;
    std::uint16_t roomKey = 0;
    std::uint16_t setKey = 0;
    std::uint16_t fadeIn = 0;
    std::uint16_t fadeOut = 0;
    std::uint32_t positionMode = 0;
};

inline Bytes RegionBankBytes(const std::vector<Region>& regions)
{
    Bytes out;
    fixtures::PutLE(out, 0x00414C46, 4);
    fixtures::PutLE(out, regions.size(), 4);
    fixtures::PutLE(out, 0, 8);
    const std::size_t volumes = 16 + 96 * regions.size();
    for (std::size_t i = 0; i < regions.size(); ++i) {
        const Region& r = regions[i];
        const std::size_t at = 16 + 96 * i;
        // This offset counts from the entry itself, not from the bank. With two regions the
        // volumes start at 208, so entry 0 at 16 stores 192 and entry 1 at 112 stores 216 - 112 =
        // 104.
        fixtures::PutLE(out, volumes + 8 * i - at, 4);
        fixtures::PutLE(out, r.flagNumber, 2);
        fixtures::PutLE(out, 0, 2);
        fixtures::PutLE(out, r.roomKey, 2);
        fixtures::PutLE(out, r.setKey, 2);
        fixtures::PutLE(out, r.fadeIn, 2);
        fixtures::PutLE(out, r.fadeOut, 2);
        fixtures::PutLE(out, 0, 4);
        fixtures::PutLE(out, r.positionMode, 4);
        // Pads the 24 bytes written so far to the 96 that the offsets assume.
        fixtures::PutLE(out, 0, 72);
    }
    for (const Region& r : regions) {
        std::uint32_t a, b;
        // Copies the bits of the floats, since passing them to PutLE as numbers would lose the
        // fraction.
        std::memcpy(&a, &r.x0, 4);
        std::memcpy(&b, &r.x1, 4);
        fixtures::PutLE(out, a, 4);
        fixtures::PutLE(out, b, 4);
    }
    return out;
}

// Test volume: two floats, the x range.
inline bool InRange(const void* volume, std::size_t size, const D3DXVECTOR4& point)
{
    if (size < 8) {
        return false;
    }
    float r[2];
    std::memcpy(r, volume, sizeof r);
    // Both ends count as inside, and y and z play no part.
    return point.x >= r[0] && point.x <= r[1];
}

// Legacy "fld" bank of one record, key 0, with the exposure key set.
inline Bytes LegacyBank(float threshold)
{
    Bytes fld;
    fixtures::PutLE(fld, 0x00444C46, 4);
    fixtures::PutLE(fld, 1, 4);
    fixtures::PutLE(fld, 0, 4);
    fixtures::PutLE(fld, 16, 4);
    // The record stays zero except for the threshold written next.
    fld.resize(16 + 1328, 0);
    std::memcpy(&fld[16 + 1132], &threshold, 4); // exposure key
    return fld;
}

// A 256 x 1 tone-map texture that keeps nothing.
class NullTexture : public cToneMapTexture {
public:
    int Width() const override { return 256; }
    int Height() const override { return 1; }
    // 256 texels of 4 bytes.
    std::size_t Pitch() const override { return 1024; }
    bool WriteRow(int, const void*, std::size_t) override { return true; }
    bool Upload() override { return true; }
};

inline Bytes Pack(std::vector<fixtures::DatMember> members) { return fixtures::BuildDat(members); }

} // namespace filtertest
