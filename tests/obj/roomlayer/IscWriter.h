#pragma once
// Writes "isc" camera trigger images for the room layer tests and the fuzz
// seeds.

#include "fixtures/ByteWriter.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace isc_test {

using fixtures::Bytes;

struct IscRecord {
    std::uint32_t volumes = 0, switchList = 0, thirdList = 0, flags = 0;
    std::vector<std::uint32_t> roomIds;
    std::uint32_t idCountOverride = 0xFFFFFFFF;
};

// An "isc" image: header, records, then one volume list per record at
// `volumeBase` (count 1, three words, offset 20 to a 12-byte "volume").
inline Bytes BuildIsc(std::vector<IscRecord> records)
{
    Bytes out;
    fixtures::PutLE(out, 0, 4);
    fixtures::PutLE(out, 12, 4);
    fixtures::PutLE(out, records.size(), 4);
    const std::uint32_t volumeBase = static_cast<std::uint32_t>(12 + 64 * records.size());
    for (std::size_t r = 0; r < records.size(); ++r) {
        IscRecord& rec = records[r];
        if (rec.volumes == 0)
            rec.volumes = volumeBase + static_cast<std::uint32_t>(r) * 32;
        fixtures::PutLE(out, rec.volumes, 4);
        fixtures::PutLE(out, rec.switchList, 4);
        fixtures::PutLE(out, rec.thirdList, 4);
        fixtures::PutLE(out, rec.flags, 4);
        fixtures::PutLE(out, rec.idCountOverride != 0xFFFFFFFF ? rec.idCountOverride : rec.roomIds.size(), 4);
        for (int i = 0; i < 9; ++i)
            fixtures::PutLE(out, i < static_cast<int>(rec.roomIds.size()) ? rec.roomIds[i] : 0, 4);
        fixtures::PutLE(out, 0, 8);
    }
    for (std::size_t r = 0; r < records.size(); ++r) {
        fixtures::PutLE(out, 1, 4);
        fixtures::PutLE(out, 0, 12);
        fixtures::PutLE(out, 20, 4);
        // The volume: a point x, y, z whose distance test is done by the hook.
        float v[3] = {static_cast<float>(r), 0, 0};
        for (float f : v) {
            std::uint32_t w;
            std::memcpy(&w, &f, 4);
            fixtures::PutLE(out, w, 4);
        }
    }
    return out;
}

} // namespace isc_test
