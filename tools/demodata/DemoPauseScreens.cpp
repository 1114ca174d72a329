#include "demodata/DemoPauseScreens.h"

#include "fixtures/ByteWriter.h"
#include "fixtures/HtlWriter.h"
#include "render/filter/FilterBank.h"
#include "render/filter/cFilterParam.h"

#include <string>

namespace demodata {

std::vector<fixtures::DatMember> DemoPauseTimelines()
{
    fixtures::HtlSpec s;
    s.endFrame = kDemoPauseScreenFrames;
    fixtures::HtlTrackSpec t;
    t.id = 1;
    t.control = 1;
    t.keys = {{1, 1, 0, kDemoPauseScreenFrames + 1}};
    s.tracks = {t};
    const fixtures::Bytes timeline = fixtures::BuildHtl(s);
    std::vector<fixtures::DatMember> members;
    for (const char* name : {"subscr080", "subscr085", "subscr086", "subscr087", "subscr088", "subscr089"})
        members.push_back({std::string(name) + ".htl", "htl", timeline});
    return members;
}

std::vector<fixtures::DatMember> DemoPauseFilterMembers()
{
    cFilterParam dim;
    dim.SetDefaults();
    dim.materialColor.r *= kDemoPauseDimming;
    dim.materialColor.g *= kDemoPauseDimming;
    dim.materialColor.b *= kDemoPauseDimming;
    // The bank: its header, one {key, offset} entry, the record.
    fixtures::Bytes bank;
    fixtures::PutLE(bank, FilterBank::kTagFls, 4);
    fixtures::PutLE(bank, 1, 4);
    fixtures::PutLE(bank, kDemoPauseFilterSet, 4);
    fixtures::PutLE(bank, FilterBank::kHeaderSize + FilterBank::kEntrySize, 4);
    const auto* record = reinterpret_cast<const std::uint8_t*>(&dim);
    bank.insert(bank.end(), record, record + sizeof dim);
    return {{"menu.fls", "fls", bank}};
}

} // namespace demodata
