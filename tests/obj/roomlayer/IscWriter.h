#pragma once
// "isc" camera trigger images for the room layer tests and the fuzz seeds,
// through the fixture writer: each record's volume set holds one 12-byte
// "volume", the point (record number, 0, 0), whose test is the test's hook.

#include "fixtures/IscWriter.h"

#include <cstdint>
#include <cstring>
#include <vector>

namespace isc_test {

using fixtures::Bytes;

struct IscRecord {
    // Nonzero: written in place of the real offsets (the lists are absent
    // otherwise).
    std::uint32_t volumes = 0, switchList = 0, thirdList = 0, flags = 0;
    std::vector<std::uint32_t> roomIds;
    std::uint32_t idCountOverride = 0xFFFFFFFF;
};

inline Bytes PointVolume(float x)
{
    const float v[3] = {x, 0, 0};
    Bytes out(sizeof v);
    std::memcpy(out.data(), v, sizeof v);
    return out;
}

inline Bytes BuildIsc(const std::vector<IscRecord>& records)
{
    std::vector<fixtures::IscTriggerSpec> triggers;
    for (std::size_t r = 0; r < records.size(); ++r) {
        const IscRecord& rec = records[r];
        fixtures::IscTriggerSpec t;
        t.rawVolumes = {PointVolume(static_cast<float>(r))};
        t.volumesOffset = rec.volumes;
        t.onListOffset = rec.switchList;
        t.offListOffset = rec.thirdList;
        t.flags = rec.flags;
        t.roomIds = rec.roomIds;
        t.idCountOverride = rec.idCountOverride;
        triggers.push_back(t);
    }
    return fixtures::BuildIsc(triggers);
}

} // namespace isc_test
