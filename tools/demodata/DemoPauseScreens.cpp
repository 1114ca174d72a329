#include "demodata/DemoPauseScreens.h"

#include "fixtures/HtlWriter.h"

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

} // namespace demodata
